#pragma once

#include "wipe/wipe_failure.h"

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

// Destroys the regular file at `path`, used byte for byte as given.
//
// The directory part of the path is opened once; every later step goes
// through that directory and the last name, so renaming or replacing a
// directory of the path meanwhile cannot send a step to another file.
//
// Locate: the name must be a regular file itself (not a link, directory,
// FIFO, socket or device) and is opened for writing as it is; only if that
// is refused and the caller owns the file is the owner given read and write
// permission, on the very file that was checked, and the old mode is put
// back should it still fail. Any failure here returns Locate with nothing
// written.
//
// Destroy, in two passes: the file is overwritten in place with the space
// fill for its length, forced to disk, overwritten again where it grew
// meanwhile, and removed if its name still names it; then a new file is
// created under the same name, filled and forced to disk the same way, and
// removed. "No space" after every old byte is covered ends a fill without
// failure. Any failure returns Destroy, and may leave the file, an empty or
// partly filled one, or none under the name. No descriptor stays open on any
// path.
WipeResult WipeFile(const std::string &path, const WipeProgress &progress = {});
WipeResult WipeFile(const std::string &path, const WipeProgress &progress, FileServices &files);

} // namespace purgix
