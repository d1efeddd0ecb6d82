// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/file_services.h"

namespace purgix {

// What decides whether the kernel will let a name be removed.
struct RemovalFacts {
    int directoryAccess = 0; // 0, or why the directory is not writable and searchable
    FileStatus directory;
    FileStatus file;
    uid_t user = 0;               // the effective user
    bool overridesSticky = false; // holds the capability that overrides the sticky rule
};

// Why removing the file would be refused: 0, or the errno the removal would
// meet (EACCES, EPERM, EBUSY, or the directory's own). Judged before
// anything is written, so that a file that cannot be removed is never
// overwritten in vain.
int RemovalRefusal(const RemovalFacts &facts);

} // namespace purgix
