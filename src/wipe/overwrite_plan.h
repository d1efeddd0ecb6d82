// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/file_services.h"

#include <cstdint>
#include <string>
#include <vector>

namespace purgix {

// A stretch of a file, and of its fill stream: [start, end).
struct Region {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool operator==(const Region &) const = default;
};

// What pass 1 overwrites of a file of `length` bytes whose blocks are
// `extents`: every extent, written or unwritten (which read as zeros but
// keep their old bytes on disk), past the end of the file too; the fill's
// tail past the old length goes with the extent that holds the last byte,
// instead of the rest of that byte's block (`blockSize`), which holds no
// data; an empty file gets its line end. True holes stay holes. In order of
// offset, touching stretches joined.
std::vector<Region> RegionsFromExtents(const std::vector<Extent> &extents, std::uint64_t length,
                                       std::uint64_t blockSize);

// The same where the file system cannot list extents, from the stretches
// that seeking for data found (already with the fill's tail): used only if
// they account for every block the file holds (`blocks`, 512-byte units),
// since unwritten blocks read as holes; otherwise the whole fill.
std::vector<Region> RegionsFromData(const std::vector<Region> &data, std::uint64_t length, std::uint64_t blocks);

// Where the old blocks are after the fill, compared with before.
enum class BlocksAfterFill {
    InPlace,  // every old block holds the fill now
    Moved,    // the file system wrote some of the fill elsewhere
    Released, // some old blocks no longer belong to the file at all
};

// Compares the extents before pass 1 with those after its sync: each old
// extent's offsets must still map to the same physical blocks.
BlocksAfterFill CompareExtents(const std::vector<Extent> &before, const std::vector<Extent> &after);

// Why overwriting these extents in place may not reach the old data, in a
// few words for the question's warning ("shared blocks", "inline data" …),
// or empty.
std::string ExtentWarning(const std::vector<Extent> &extents);

} // namespace purgix
