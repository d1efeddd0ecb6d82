// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/free_space_fill.h"

#include "wipe/engine_texts.h"

#include "wipe/blank_fill.h"
#include "wipe/file_extents.h"
#include "wipe/file_services.h"
#include "wipe/wipe_steps.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace purgix {
namespace {

std::string fileName(unsigned number)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%06u", FreeSpaceFilePrefix, number);
    return name;
}

// Whether a write's error means the fill can go no further, though perhaps
// not for want of room: the drive then decides.
bool stopsTheFill(int error)
{
    return error == EDQUOT || error == EPERM || error == EACCES || error == EFBIG || error == EIO;
}

// Writes the marker, then blanks up to FreeSpaceFileBytes or until the
// file system has no room for this file; `filled` is what it took. Returns
// 0, or the errno of a write that failed for another reason (a file-size
// limit among them: the next file would meet it too).
int fillOne(FileServices &files, int fd, FreeSpaceWatch &watch, std::uint64_t &filled, bool throughFuse)
{
    static const std::vector<char> blanks = [] {
        std::vector<char> bytes(std::size_t(1) << 20, ' ');
        std::memcpy(bytes.data(), FreeSpaceMarker, sizeof FreeSpaceMarker - 1);
        return bytes;
    }();
    constexpr std::uint64_t Window = std::uint64_t(16) << 20;
    std::uint64_t &offset = filled;
    offset = 0;
    std::uint64_t settled = 0; // written out and out of the page cache
    // The block shrinks near the end, so that the last few KiB are filled too.
    std::size_t block = blanks.size();
    while (offset < FreeSpaceFileBytes && !watch.cancelled) {
        // The marker only at the file's start; blanks after it.
        const char *from = offset == 0 ? blanks.data() : blanks.data() + sizeof FreeSpaceMarker;
        const std::size_t length = offset == 0 ? block : std::min(block, blanks.size() - sizeof FreeSpaceMarker);
        iovec piece{const_cast<char *>(from), length};
        std::size_t written = 0;
        const int error = files.writeSome(fd, &piece, 1, written);
        // FAT through FUSE (fusefat) says "not permitted" of a write to a
        // file of its own when no cluster is left.
        if (error == ENOSPC || (throughFuse && error == EPERM)) {
            if (block <= 4096)
                break;
            block = std::max<std::size_t>(block / 4, 4096);
            continue;
        }
        if (error != 0)
            return error;
        if (written == 0)
            return EIO;
        const std::uint64_t before = offset;
        offset += written;
        watch.written += written;
        // Each finished 16 MiB goes to the device, and the one before it
        // leaves the page cache once written: the fill piles up no dirty
        // pages. Where the file system cannot, the sync at the end does it.
        if (offset / Window != before / Window) {
            const std::uint64_t window = offset / Window * Window;
            files.startWriteOut(fd, window - Window, Window);
            if (window >= 2 * Window) {
                files.settleWritten(fd, window - 2 * Window, Window);
                settled = window - Window;
            }
        }
    }
    // The file is done: the rest of it leaves the page cache too.
    if (offset > settled)
        files.settleWritten(fd, settled, offset - settled);
    return 0;
}

// Numbers as the kernel's xfs_fs.h declares them.
namespace xfs {
struct GroupGeometry {
    std::uint32_t number = 0, length = 0, freeBlocks = 0, inodes = 0, freeInodes = 0, sick = 0, checked = 0,
                  flags = 0;
    std::uint64_t reserved[12] = {};
};
// struct xfs_ag_geometry, as the ioctl's number declares it.
static_assert(sizeof(GroupGeometry) == 128 && offsetof(GroupGeometry, freeBlocks) == 8
              && offsetof(GroupGeometry, reserved) == 32);
constexpr unsigned long GroupGeometryRequest = _IOWR('X', 61, GroupGeometry);
} // namespace xfs

// The free blocks of each group of the XFS holding `dir`, and the length of
// its first group in blocks (where the others begin); empty when it cannot
// tell.
std::vector<std::uint32_t> xfsGroupsFree(int dir, std::uint64_t &groupBlocks)
{
    std::vector<std::uint32_t> free;
    for (std::uint32_t group = 0; group < 1u << 20; ++group) {
        xfs::GroupGeometry geometry;
        geometry.number = group;
        if (::ioctl(dir, xfs::GroupGeometryRequest, &geometry) != 0)
            break;
        if (group == 0)
            groupBlocks = geometry.length;
        free.push_back(geometry.freeBlocks);
    }
    return free;
}

// Frees every other block of a stretch of the open file, until `blocks`
// are freed or the stretch ends: pieces of one block, smaller than any hole
// worth reaching. Returns the bytes freed.
std::uint64_t punchEveryOtherBlock(int fd, const Extent &stretch, std::uint64_t blockBytes, std::uint64_t &blocks)
{
    std::uint64_t freed = 0;
    for (std::uint64_t at = stretch.logical; at + blockBytes <= stretch.logical + stretch.length && blocks > 0;
         at += 2 * blockBytes) {
        if (::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(at), off_t(blockBytes)) != 0)
            break;
        freed += blockBytes;
        --blocks;
    }
    return freed;
}

} // namespace

FreeSpaceFill::FreeSpaceFill(FileServices &files, int dir, int folder, FreeSpaceWatch &watch, bool throughFuse)
    : m_files(files)
    , m_dir(dir)
    , m_folder(folder)
    , m_watch(watch)
    , m_throughFuse(throughFuse)
{
}

void FreeSpaceFill::fail(int error, const char *step)
{
    if (m_error == 0) {
        m_error = error;
        m_failedStep = step;
    }
}

void FreeSpaceFill::untilFull()
{
    while (going()) {
        const std::string name = fileName(m_nextNumber++);
        int fd = -1;
        if (const int error = m_files.createNewAt(m_folder, name, fd); error != 0) {
            // No room even for a new name: the space is full, or no inode
            // is left; the drive tells which.
            if (error == ENOSPC || error == EDQUOT)
                m_newFileRefused = true;
            else
                fail(error, QT_TRANSLATE_NOOP("purgix::EngineTexts", "making a file to fill"));
            return;
        }
        m_names.push_back(name);
        m_sizes.push_back(0);
        const detail::Descriptor file(m_files, fd);
        std::uint64_t &filled = m_sizes.back();
        if (const int error = fillOne(m_files, fd, m_watch, filled, m_throughFuse); error != 0) {
            if (stopsTheFill(error))
                m_stopError = error;
            else
                fail(error, QT_TRANSLATE_NOOP("purgix::EngineTexts", "filling"));
        } else if (filled == 0) {
            return; // a new file took nothing: no room is left
        } else if (filled < FreeSpaceFileBytes && !m_watch.cancelled) {
            // Out of room for this file, perhaps only because the file
            // system set room aside past its end (XFS does, and hands it
            // back when the file is cut to its length): the next file takes
            // what that frees. Where cutting is not possible, nothing was
            // set aside.
            (void)!::ftruncate(fd, off_t(filled));
        }
    }
}

bool FreeSpaceFill::lastWriteRefused()
{
    const std::string name = fileName(m_nextNumber++);
    int fd = -1;
    if (const int error = m_files.createNewAt(m_folder, name, fd); error != 0)
        return error == ENOSPC;
    m_names.push_back(name);
    m_sizes.push_back(0);
    const detail::Descriptor file(m_files, fd);
    std::vector<char> block(4096, ' ');
    std::memcpy(block.data(), FreeSpaceMarker, sizeof FreeSpaceMarker - 1);
    iovec piece{block.data(), block.size()};
    std::size_t written = 0;
    int error = m_files.writeSome(fd, &piece, 1, written);
    if (error == 0)
        error = m_files.syncData(fd); // room is found out at write-back on some
    return error == ENOSPC || (m_throughFuse && error == EPERM && m_watch.written > 0);
}

bool FreeSpaceFill::forcedToTheDisk()
{
    if (!going() || m_names.empty())
        return false;
    if (const int error = m_files.syncFileSystem(m_folder); error != 0)
        fail(error, QT_TRANSLATE_NOOP("purgix::EngineTexts", "forcing the fill to the disk"));
    return going();
}

// Blocks freed in the current transaction are not handed out again before
// it is committed, so the first files (more than what is kept back) are
// removed, uncommitted, and new ones filled: they can only take what was
// kept back until then.
void FreeSpaceFill::refillExtHoles()
{
    if (!forcedToTheDisk())
        return;
    struct statvfs vfs {};
    const std::uint64_t keptBack = ::fstatvfs(m_dir, &vfs) == 0 ? std::uint64_t(vfs.f_bfree) * vfs.f_frsize : 0;
    const std::uint64_t toRemove = keptBack + 2 * FreeSpaceFileBytes;
    std::size_t removed = 0;
    for (std::uint64_t bytes = 0; removed < m_names.size() && bytes < toRemove && going(); ++removed) {
        if (const int error = m_files.removeAt(m_folder, m_names[removed]); error != 0)
            fail(error, QT_TRANSLATE_NOOP("purgix::EngineTexts", "removing a filled file"));
        bytes += m_sizes[removed];
        m_refilled += m_sizes[removed];
    }
    m_names.erase(m_names.begin(), m_names.begin() + std::ptrdiff_t(removed));
    m_sizes.erase(m_sizes.begin(), m_sizes.begin() + std::ptrdiff_t(removed));
    untilFull();
}

// XFS does not hand out the blocks it keeps back in a group while the
// group's free space is down to them. Group by group, every other block of
// the fill lying there is freed, more than the groups still keep back, and
// filled again at once: the largest free stretches go first, and single
// blocks are the smallest, so what was kept back (the holes among it) is
// taken before them. The file system's own reserve moves to another group
// meanwhile, so every group has three turns.
void FreeSpaceFill::refillXfsHoles()
{
    if (!forcedToTheDisk())
        return;
    struct statvfs vfs {};
    const std::uint64_t blockBytes = ::fstatvfs(m_dir, &vfs) == 0 ? vfs.f_frsize : 0;
    std::uint64_t groupBlocks = 0;
    const std::size_t groups = xfsGroupsFree(m_dir, groupBlocks).size();
    // The first fill's files are the ones punched; the refills stay whole.
    const std::size_t firstRound = m_names.size();
    for (std::size_t step = 0; step < 3 * groups && blockBytes > 0 && going(); ++step) {
        const std::size_t group = step % groups;
        // This group's refill may also take what later groups keep beyond
        // their own share (XFS's reserve for the whole file system lies in
        // some of them): enough is freed for those too.
        const std::vector<std::uint32_t> kept = xfsGroupsFree(m_dir, groupBlocks);
        if (kept.size() != groups)
            return;
        std::uint64_t toFree = XfsRefillBlocks;
        for (std::size_t later = group; later < groups; ++later)
            toFree += kept[later];
        const std::uint64_t groupBytes = groupBlocks * blockBytes;
        bool punched = false;
        for (std::size_t i = 0; i < firstRound && toFree > 0; ++i) {
            const detail::Descriptor file(
                m_files, ::openat(m_folder, m_names[i].c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
            std::vector<Extent> extents;
            if (file.get() < 0 || MapExtents(file.get(), extents, ExtentSync::AsTheyAre) != 0)
                continue;
            for (const Extent &extent : extents) {
                if (extent.physical / groupBytes != group)
                    continue;
                const std::uint64_t freed = punchEveryOtherBlock(file.get(), extent, blockBytes, toFree);
                m_refilled += freed;
                punched = punched || freed > 0;
            }
        }
        if (!punched)
            continue;
        untilFull();
        if (const int error = m_files.syncFileSystem(m_folder); error != 0)
            fail(error, QT_TRANSLATE_NOOP("purgix::EngineTexts", "forcing the fill to the disk"));
    }
}

} // namespace purgix
