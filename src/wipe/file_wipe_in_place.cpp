// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/file_wipe.h"

#include "wipe/file_extents.h"
#include "wipe/file_services.h"

#include <algorithm>

namespace purgix {

using namespace detail;

namespace {

// How often a file that grows while it is overwritten is chased before the
// wipe gives up on it.
constexpr int GrowthRounds = 4;

} // namespace

// Overwrites a file's contents where they lie and checks that the blanks landed there. planRegions
// picks the byte ranges to fill, from the extent map or, where none can be had, from dataRegions;
// overwriteInPlace fills them and leaves m_covered and m_total for chaseGrowth, which fills what
// was appended meanwhile. checkInPlace compares the extents with those planRegions saved in
// m_extentsBefore, so planning must come first.
int FileWipe::dataRegions(int fd, std::uint64_t length, std::vector<Region> &regions)
{
    const std::uint64_t total = FillSize(length);
    // An empty file has no data to find, yet still gets one region, from 0 to the fill size.
    if (length == 0) {
        regions.push_back({0, total});
        return 0;
    }
    for (std::uint64_t from = 0; from < length;) {
        Region region;
        if (int error = m_files.findData(fd, from, region.start, region.end))
            return error;
        // An empty region, or one starting at or past the length, means no data remains: the rest
        // is a hole and is left out.
        if (region.start >= region.end || region.start >= length)
            break;
        // The region reaching the file's end is stretched to the fill size, which also ends the
        // loop.
        if (region.end >= length)
            region.end = total;
        regions.push_back(region);
        from = region.end;
    }
    return 0;
}

int FileWipe::planRegions(int fd, const FileStatus &located, std::vector<Region> &regions)
{
    const int error = m_files.mapExtents(fd, m_extentsBefore);
    // Remembered for checkInPlace, which can compare extents only if they were mapped before the
    // fill.
    m_mapped = error == 0;
    if (m_mapped) {
        regions = RegionsFromExtents(m_extentsBefore, located.size, located.blockSize);
        return 0;
    }
    // Only an error meaning that extents cannot be mapped here leads to the search for data;
    // others fail the wipe.
    if (!CannotMapExtents(error))
        return error;
    std::vector<Region> data;
    if (int seekError = dataRegions(fd, located.size, data))
        return seekError;
    regions = RegionsFromData(data, located.size, located.blocks);
    return 0;
}

WipeResult FileWipe::overwriteInPlace(Descriptor &file, const FileStatus &located, std::uint64_t &written)
{
    tell(WipeStage::Pass1Overwrite);
    const std::uint64_t length = located.size;
    std::vector<Region> regions;
    if (int error = planRegions(file.get(), located, regions))
        return failed(WipeFailure::Destroy, error);
    std::uint64_t total = 0;
    for (const Region &region : regions)
        total += region.end - region.start;

    std::uint64_t covered = length; // every old byte below it is overwritten or a hole
    for (const Region &region : regions) {
        const FillOutcome filled = fill(file.get(), FillRange{length, region.start, region.end, length}, written, total);
        if (filled.error != 0)
            return failed(WipeFailure::Destroy, filled.error);
        written += filled.end - region.start;
        // Starts at the length, so a hole at the end counts as covered and chaseGrowth looks only
        // beyond it.
        covered = std::max(covered, filled.end);
    }
    m_covered = covered;
    m_total = total;
    if (m_deferSyncs)
        return Succeeded;
    if (int error = m_files.syncData(file.get()))
        return failed(WipeFailure::Destroy, error);
    return Succeeded;
}

// Each round fills from the covered end to the new size and syncs at once, even when syncs are
// deferred. Rounds 0 to 3 may fill; a file still longer at round 4 is refused.
WipeResult FileWipe::chaseGrowth(Descriptor &file)
{
    std::uint64_t covered = m_covered;
    const std::uint64_t length = m_located.size;
    const std::uint64_t total = m_total;
    for (int round = 0;; ++round) {
        FileStatus now;
        if (int error = m_files.statOpen(file.get(), now))
            return failed(WipeFailure::Destroy, error);
        if (now.size <= covered)
            break;
        if (round == GrowthRounds)
            return refused(WipeFailure::Destroy, WipeRefusal::FileChanged);
        const FillOutcome filled = fill(file.get(), FillRange{length, covered, now.size}, total, total);
        covered = filled.end;
        if (int error = filled.error != 0 ? filled.error : m_files.syncData(file.get()))
            return failed(WipeFailure::Destroy, error);
    }
    return Succeeded;
}

WipeRefusal FileWipe::checkInPlace(int fd, const FileStatus &located, bool copiesAnnounced)
{
    // Whoever waits to open the file may do so now.
    if (m_leased && m_files.releaseLease(fd))
        return WipeRefusal::FileChanged;
    // Only a shorter file is refused here; a longer one passes.
    FileStatus now;
    if (m_files.statOpen(fd, now) != 0 || now.size < located.size)
        return WipeRefusal::FileChanged;
    if (!m_mapped)
        return WipeRefusal::None;
    std::vector<Extent> after;
    if (m_files.mapExtents(fd, after) != 0)
        return WipeRefusal::FileChanged;
    switch (CompareExtents(m_extentsBefore, after)) {
    case BlocksAfterFill::InPlace: return WipeRefusal::None;
    case BlocksAfterFill::Released: return WipeRefusal::FileChanged;
    // Moved blocks are accepted only if the caller says copies were announced.
    case BlocksAfterFill::Moved: return copiesAnnounced ? WipeRefusal::None : WipeRefusal::FillMisplaced;
    }
    return WipeRefusal::None;
}

} // namespace purgix
