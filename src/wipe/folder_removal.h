// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

namespace purgix {

class FileServices;

// A folder the user put on the list as a whole, as it was when its files
// were found.
struct ChosenFolder {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    // On a file system that renumbers folders once the kernel forgets them,
    // the path and the device tell the folder, not its number.
    bool renumbered = false;
};

// Removes the folder once its files are wiped, if it is empty by then and
// still the folder chosen (not another put under its name, nor a link).
// The folder is reached through its parent, opened once; the removal is
// made durable by syncing the parent. Returns 0, or why it stays:
// ENOTEMPTY when it holds anything, ESTALE when the name no longer names
// the folder chosen, or the error of the step that failed.
int RemoveChosenFolder(const ChosenFolder &folder, FileServices &files);

} // namespace purgix
