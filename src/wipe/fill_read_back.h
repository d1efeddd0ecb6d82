// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/overwrite_plan.h"

#include <cstdint>
#include <vector>

namespace purgix {

class FileServices;

// Reads back `ranges` of the file `fd` is open on, where the fill for a
// file of `length` bytes was written and synced, past the page cache where
// the file system allows it, and compares them with the fill byte for byte.
// Returns 0 with `holds` set (false where any byte differs or the file
// ended early), or the errno of the open or read that failed.
int ReadBackFill(FileServices &files, int fd, std::uint64_t length, const std::vector<Region> &ranges, bool &holds);

} // namespace purgix
