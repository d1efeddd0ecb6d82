// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/wipe_failure.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

namespace purgix {

class FileServices;

// What a caller hears while a file is wiped; either may be left empty.
struct WipeProgress {
    // Each stage, just before it starts.
    std::function<void(WipeStage)> stage;
    // Bytes written so far within the current overwrite pass and the pass's
    // size, every few MiB and at the end of each fill.
    std::function<void(std::uint64_t done, std::uint64_t total)> bytes;
};

// The file a path named when the user chose it: the directory it lay in
// and the file itself, each by device and inode. Holds no descriptor, so a
// list may keep thousands.
struct ChosenFile {
    std::string path;
    // A Locate failure when the path named no regular file then.
    WipeResult located;
    dev_t directoryDevice = 0;
    ino_t directoryInode = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

// Looks `path` up as WipeFile will, writing nothing, and records what it
// names now: what the user is asked about, or puts on a list.
ChosenFile ChooseFile(const std::string &path);
ChosenFile ChooseFile(const std::string &path, FileServices &files);

// Destroys the file the user chose, reached through its path used byte for
// byte as given.
//
// The directory part of the path is opened once; every later step goes
// through that directory and the last name, so renaming or replacing a
// directory of the path meanwhile cannot send a step to another file.
//
// Locate: the directory and the name must still be the ones chosen, the name
// a regular file itself (not a link, directory, FIFO, socket or device), and
// its removal allowed (the directory writable and searchable, the sticky
// rule kept, no mount point). It is opened for writing as it is; only if
// that is refused and the caller owns the file is the owner given read and
// write permission, on the very file that was checked, and the old mode is
// put back should it still fail. Any failure here returns Locate with
// nothing written.
//
// Destroy, in two passes: the data the file holds is overwritten in place
// with the space fill for its length (holes stay holes), forced to disk,
// overwritten again where it grew meanwhile, and removed if its name still
// names it; then a new file is created under the same name, filled with as
// many bytes as pass 1 wrote, forced to disk and removed. Each removal is
// checked on the held descriptor (its file must have lost a link) and made
// durable by syncing the directory. "No space" in pass 1 after every old
// byte is covered, and anywhere in pass 2, ends that fill without failure.
// A failure in pass 2 removes its file of blanks before it is reported. Any
// failure returns Destroy, and may leave the file, or none, under the name.
// No descriptor stays open on any path.
WipeResult WipeFile(const ChosenFile &chosen, const WipeProgress &progress, FileServices &files);

// Chooses the file `path` names now and destroys it.
WipeResult WipeFile(const std::string &path, const WipeProgress &progress = {});
WipeResult WipeFile(const std::string &path, const WipeProgress &progress, FileServices &files);

} // namespace purgix
