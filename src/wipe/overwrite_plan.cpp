// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/overwrite_plan.h"

#include "wipe/blank_fill.h"

#include <linux/fiemap.h>

#include <algorithm>
#include <iterator>

namespace purgix {
namespace {

// Sorts and joins overlapping or touching stretches.
std::vector<Region> joined(std::vector<Region> regions)
{
    // With the starts in order, a region can only meet the last one already in the output, so one
    // pass is enough.
    std::sort(regions.begin(), regions.end(), [](const Region &a, const Region &b) { return a.start < b.start; });
    std::vector<Region> out;
    for (const Region &region : regions) {
        if (region.start >= region.end)
            continue;
        // Touching counts as overlap: [0, 4096) and [4096, 8192) become [0, 8192). The larger end
        // is kept because a region may lie wholly inside the one before it.
        if (!out.empty() && region.start <= out.back().end)
            out.back().end = std::max(out.back().end, region.end);
        else
            out.push_back(region);
    }
    return out;
}

// The block granularity that data regions are judged by: their last one
// ends with the file, not with its block.
constexpr std::uint64_t BlockSlack = 4096;

// Extents whose physical place is not known: nothing to compare them by.
constexpr std::uint32_t PlaceUnknown = FIEMAP_EXTENT_UNKNOWN | FIEMAP_EXTENT_DELALLOC;

} // namespace

std::vector<Region> RegionsFromExtents(const std::vector<Extent> &extents, std::uint64_t length,
                                       std::uint64_t blockSize)
{
    const std::uint64_t total = FillSize(length);
    // A block size of 0 would divide by zero in the rounding below.
    const std::uint64_t unit = std::max<std::uint64_t>(blockSize, 1);
    const std::uint64_t lastBlockEnd = (length + unit - 1) / unit * unit;
    std::vector<Region> regions;
    // Blocks reserved in an empty file are still added by the loop below, where no extent can
    // start before length 0 and take the tail.
    if (length == 0)
        regions.push_back({0, total});
    for (const Extent &extent : extents) {
        Region region{extent.logical, extent.logical + extent.length};
        // For length 5000 and 4096-byte blocks, lastBlockEnd is 8192: an extent ending there is
        // set to end with the fill, while one reaching 16384 keeps at least that end, so blocks
        // reserved past the file are covered too.
        if (region.start < length && region.end >= length)
            region.end = region.end > lastBlockEnd ? std::max(region.end, total) : total;
        regions.push_back(region);
    }
    return joined(std::move(regions));
}

std::vector<Region> RegionsFromData(const std::vector<Region> &data, std::uint64_t length, std::uint64_t blocks)
{
    std::uint64_t found = 0;
    // Both ends are clipped to the old length, since the fill's tail in these regions says nothing
    // about blocks already held.
    for (const Region &region : data)
        found += std::min(region.end, length) - std::min(region.start, length);
    // 5000 bytes found round up to 8192, which accounts for 16 units of 512; a file holding 24 has
    // blocks the seek did not show and gets the whole fill.
    const std::uint64_t accounted = (found + BlockSlack - 1) / BlockSlack * BlockSlack;
    if (blocks * 512 <= accounted && !data.empty())
        return joined(data);
    if (length > 0 && blocks == 0 && data.empty())
        return {}; // no blocks at all: all hole
    return {Region{0, FillSize(length)}};
}

BlocksAfterFill CompareExtents(const std::vector<Extent> &before, const std::vector<Extent> &after)
{
    BlocksAfterFill verdict = BlocksAfterFill::InPlace;
    for (const Extent &old : before) {
        if (old.flags & PlaceUnknown)
            continue;
        std::uint64_t at = old.logical;
        const std::uint64_t end = old.logical + old.length;
        // One old extent may now be spread over several new ones, so each turn checks the part a
        // single holder covers.
        while (at < end) {
            // `after` is in order of offset: the last extent starting at or before `at`.
            auto holder = std::upper_bound(after.begin(), after.end(), at,
                                           [](std::uint64_t offset, const Extent &e) { return offset < e.logical; });
            if (holder == after.begin() || at >= std::prev(holder)->logical + std::prev(holder)->length)
                return BlocksAfterFill::Released;
            --holder;
            // Physical minus logical stays the same along an extent, so one merely split or merged
            // still matches. Moved does not end the search, because a later gap must still turn
            // the verdict into Released.
            if (holder->physical - holder->logical != old.physical - old.logical || (holder->flags & PlaceUnknown))
                verdict = BlocksAfterFill::Moved;
            at = holder->logical + holder->length;
        }
    }
    return verdict;
}

std::string ExtentWarning(const std::vector<Extent> &extents)
{
    // Flags of all extents are pooled, and the first match below names the single reason given.
    std::uint32_t flags = 0;
    for (const Extent &extent : extents)
        flags |= extent.flags;
    if (flags & FIEMAP_EXTENT_SHARED)
        return "shared blocks";
    if (flags & FIEMAP_EXTENT_DATA_INLINE)
        return "inline data";
    if (flags & FIEMAP_EXTENT_DATA_TAIL)
        return "tail-packed data";
    if (flags & FIEMAP_EXTENT_ENCODED)
        return "encoded data";
    if (flags & FIEMAP_EXTENT_DATA_ENCRYPTED)
        return "encrypted data";
    if (flags & FIEMAP_EXTENT_NOT_ALIGNED)
        return "unaligned data";
    return {};
}

} // namespace purgix
