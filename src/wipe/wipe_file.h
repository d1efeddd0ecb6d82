#pragma once

#include "wipe/wipe_failure.h"

#include <filesystem>
#include <functional>

namespace purgix {

class FileServices;

using WipeProgress = std::function<void(WipeStage)>;

// Destroys the regular file at `path`, used byte for byte as given.
//
// Locate: the path must name a regular file itself (not a link, directory,
// FIFO, socket or device); it is made owner read-write so that a read-only
// file is wiped too, and its length is read. Any failure here returns Locate
// with nothing written.
//
// Destroy, in two passes: the file is overwritten in place with the space
// fill for its length, forced to disk and removed; then a new file is created
// under the same name, filled and forced to disk the same way, and removed.
// `progress`, when given, hears of each stage just before it starts. Any
// failure returns Destroy, and may leave no file, or an empty or partly
// filled one, under the path. No descriptor stays open on any path.
WipeFailure WipeFile(const std::filesystem::path &path, const WipeProgress &progress = {});
WipeFailure WipeFile(const std::filesystem::path &path, const WipeProgress &progress, FileServices &files);

} // namespace purgix
