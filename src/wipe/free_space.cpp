// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/free_space.h"

#include "wipe/blank_fill.h"
#include "wipe/file_services.h"
#include "wipe/wipe_steps.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/falloc.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace purgix {
namespace {

// File system numbers, as statfs gives them.
constexpr long Ext = 0xEF53, Xfs = 0x58465342, Btrfs = 0x9123683E, Tmpfs = 0x01021994, Ramfs = 0x858458F6,
               Fuse = 0x65735546, Fat = 0x4D44, Exfat = 0x2011BAB0, Ntfs = 0x5346544E, Overlay = 0x794C7630,
               F2fs = 0xF2F52010;

std::string typeNameOf(long type)
{
    switch (type) {
    case Ext: return "ext4";
    case Xfs: return "XFS";
    case Btrfs: return "Btrfs";
    case Tmpfs: return "tmpfs";
    case Ramfs: return "ramfs";
    case Fuse: return "a FUSE file system (FAT, exFAT, NTFS or another)";
    case Fat: return "FAT";
    case Exfat: return "exFAT";
    case Ntfs: return "NTFS";
    case Overlay: return "an overlay";
    case F2fs: return "F2FS";
    default: return "an unknown file system";
    }
}

std::string fileName(unsigned number)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%06u", FreeSpaceFilePrefix, number);
    return name;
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
        if (error == ENOSPC || error == EDQUOT || (throughFuse && error == EPERM)) {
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

// A Btrfs snapshot deleted moments ago still holds its blocks: its
// cleaner frees them in the background, in its own time. The cleaner is
// woken, and the queue of deleted snapshots waited for until it is empty
// (or the fill is cancelled). Kernels before 6.13 cannot tell the queue;
// there the free space growing is what settleFreeSpace waits for.
namespace btrfs {
struct SubvolumeWait {
    std::uint64_t subvolume = 0;
    std::uint32_t mode = 0;
    std::uint32_t count = 0;
};
constexpr std::uint32_t WaitForOne = 0, PeekFirst = 3;
constexpr unsigned long Sync = _IO(0x94, 8);
constexpr unsigned long SubvolumeSyncWait = _IOW(0x94, 65, SubvolumeWait);
} // namespace btrfs

void waitForDeletedSnapshots(int dir, const FreeSpaceWatch &watch)
{
    struct statfs fs {};
    if (::fstatfs(dir, &fs) != 0 || long(fs.f_type) != Btrfs)
        return;
    ::ioctl(dir, btrfs::Sync); // commits, and wakes the cleaner
    // The queue names the next snapshot to clean; the one being cleaned has
    // already left it, so each one seen is waited for once the queue is empty.
    std::vector<std::uint64_t> seen;
    for (int round = 0; !watch.cancelled; ++round) {
        btrfs::SubvolumeWait peek{0, btrfs::PeekFirst, 0};
        if (::ioctl(dir, btrfs::SubvolumeSyncWait, &peek) != 0)
            return;
        if (peek.subvolume == 0)
            break;
        if (seen.empty() || seen.back() != peek.subvolume)
            seen.push_back(peek.subvolume);
        if (round % 5 == 4)
            ::ioctl(dir, btrfs::Sync);
        ::usleep(200 * 1000);
    }
    for (const std::uint64_t subvolume : seen) {
        btrfs::SubvolumeWait one{subvolume, btrfs::WaitForOne, 0};
        if (!watch.cancelled)
            ::ioctl(dir, btrfs::SubvolumeSyncWait, &one);
    }
}

// Blocks freed in each XFS group beyond what it keeps back, to be filled
// again (32 MiB of 4 KiB blocks).
constexpr std::uint64_t XfsRefillBlocks = 8192;

// XFS keeps free blocks back in each of its allocation groups, from every
// writer, and hands out its largest free stretches first: what it keeps
// back are the small holes, where small removed files lay.
namespace xfs {
struct GroupGeometry {
    std::uint32_t number = 0, length = 0, freeBlocks = 0, inodes = 0, freeInodes = 0, sick = 0, checked = 0,
                  flags = 0;
    std::uint64_t reserved[12] = {};
};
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

// Where the open file's data lies: stretches of the file (where they
// begin in it, where on the device, how long), in bytes.
struct Stretch {
    std::uint64_t inFile = 0, onDevice = 0, length = 0;
};
std::vector<Stretch> whereFileLies(int fd)
{
    constexpr unsigned Batch = 64;
    alignas(fiemap) char buffer[sizeof(fiemap) + Batch * sizeof(fiemap_extent)];
    auto *map = reinterpret_cast<fiemap *>(buffer);
    std::vector<Stretch> stretches;
    for (std::uint64_t from = 0;;) {
        std::memset(buffer, 0, sizeof buffer);
        map->fm_start = from;
        map->fm_length = FIEMAP_MAX_OFFSET - from;
        map->fm_extent_count = Batch;
        if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0 || map->fm_mapped_extents == 0)
            return stretches;
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent &extent = map->fm_extents[i];
            stretches.push_back({extent.fe_logical, extent.fe_physical, extent.fe_length});
            from = extent.fe_logical + extent.fe_length;
            if (extent.fe_flags & FIEMAP_EXTENT_LAST)
                return stretches;
        }
    }
}

// Frees every other block of a stretch of the open file, until `blocks`
// are freed or the stretch ends: pieces of one block, smaller than any hole
// worth reaching. Returns the bytes freed.
std::uint64_t punchEveryOtherBlock(int fd, const Stretch &stretch, std::uint64_t blockBytes, std::uint64_t &blocks)
{
    std::uint64_t freed = 0;
    for (std::uint64_t at = stretch.inFile; at + blockBytes <= stretch.inFile + stretch.length && blocks > 0;
         at += 2 * blockBytes) {
        if (::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(at), off_t(blockBytes)) != 0)
            break;
        freed += blockBytes;
        --blocks;
    }
    return freed;
}

// Space freed moments ago (a file just removed) is released in the
// background by some file systems (XFS frees a removed file's blocks later,
// Btrfs at its next commit): a fill started before that would leave those
// blocks alone. Waits, a few seconds at most, until the free space stops
// growing.
void settleFreeSpace(FileServices &files, int dir)
{
    std::uint64_t last = 0;
    for (int round = 0; round < 25; ++round) {
        files.syncFileSystem(dir);
        struct statvfs vfs {};
        if (::fstatvfs(dir, &vfs) != 0)
            return;
        const std::uint64_t now = std::uint64_t(vfs.f_bfree) * vfs.f_frsize;
        if (round > 0 && now == last)
            return;
        last = now;
        ::usleep(200 * 1000);
    }
}

} // namespace

FreeSpaceLook LookAtFreeSpace(int dir)
{
    FreeSpaceLook look;
    struct statfs fs {};
    struct statvfs vfs {};
    if (::fstatfs(dir, &fs) != 0 || ::fstatvfs(dir, &vfs) != 0) {
        look.error = errno;
        return look;
    }
    look.typeName = typeNameOf(long(fs.f_type));
    const std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    const bool root = ::geteuid() == 0;
    look.freeBytes = std::uint64_t(root ? vfs.f_bfree : vfs.f_bavail) * unit;
    look.reservedBytes = root ? 0 : std::uint64_t(vfs.f_bfree - vfs.f_bavail) * unit;
    if (long(fs.f_type) == Ext)
        look.refillBytes = look.reservedBytes + 2 * FreeSpaceFileBytes;
    if (long(fs.f_type) == Xfs) {
        std::uint64_t groupBlocks = 0;
        look.refillBytes = 2 * xfsGroupsFree(dir, groupBlocks).size() * XfsRefillBlocks * unit;
    }
    if (long(fs.f_type) == Tmpfs || long(fs.f_type) == Ramfs)
        look.refusal = "It is kept in memory (" + look.typeName + "): its free space is no disk's.";
    else if (vfs.f_flag & ST_RDONLY)
        look.refusal = "It is mounted read-only: nothing can be written there.";
    else if (long(fs.f_type) == Overlay)
        look.refusal = "It is an overlay: the fill would go to its upper layer, not to the disks below. "
                       "Wipe the free space of the drive that holds the upper layer instead.";
    return look;
}

FreeSpaceOutcome FillFreeSpace(FileServices &files, int dir, FreeSpaceWatch &watch)
{
    FreeSpaceOutcome outcome;
    const auto fail = [&](int error, const char *step) {
        if (outcome.error == 0) {
            outcome.error = error;
            outcome.failedStep = step;
        }
    };
    waitForDeletedSnapshots(dir, watch);
    settleFreeSpace(files, dir);
    if (::mkdirat(dir, FreeSpaceFolderName, 0700) != 0) {
        fail(errno, "making the folder for the fill");
        return outcome;
    }
    detail::Descriptor folder(files, ::openat(dir, FreeSpaceFolderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0) {
        fail(errno, "opening the folder for the fill");
        ::unlinkat(dir, FreeSpaceFolderName, AT_REMOVEDIR);
        return outcome;
    }
    std::vector<std::string> made;
    struct statfs fs {};
    const bool known = ::fstatfs(dir, &fs) == 0;
    const bool throughFuse = known && long(fs.f_type) == Fuse;
    unsigned nextNumber = 0;
    // Fills new files until a new one takes nothing; their sizes are kept,
    // beside their names.
    std::vector<std::uint64_t> sizes;
    std::uint64_t removedToRefill = 0; // written, then removed to be filled again
    const auto fillUntilFull = [&] {
        while (!watch.cancelled && outcome.error == 0) {
            const std::string name = fileName(nextNumber++);
            int fd = -1;
            if (const int error = files.createNewAt(folder.get(), name, fd); error != 0) {
                // No room even for a new name: the space is full.
                if (!IsOutOfRoom(error))
                    fail(error, "making a file to fill");
                return;
            }
            made.push_back(name);
            sizes.push_back(0);
            const detail::Descriptor file(files, fd);
            std::uint64_t &filled = sizes.back();
            if (const int error = fillOne(files, fd, watch, filled, throughFuse); error != 0) {
                fail(error, "filling");
            } else if (filled == 0) {
                return; // a new file took nothing: no room is left
            } else if (filled < FreeSpaceFileBytes && !watch.cancelled) {
                // Out of room for this file, perhaps only because the file
                // system set room aside past its end (XFS does, and hands it
                // back when the file is cut to its length): the next file
                // takes what that frees. Where cutting is not possible,
                // nothing was set aside.
                (void)!::ftruncate(fd, off_t(filled));
            }
        }
    };
    fillUntilFull();
    // ext4 keeps free blocks back (from every writer some, from all but root
    // 5 %) and fills the largest free stretches first: what it keeps back
    // are the small holes, where small removed files lay. Blocks freed in
    // the current transaction are not handed out again before it is
    // committed, so the first files (more than what is kept back) are
    // removed, uncommitted, and new ones filled: they can only take what was
    // kept back until then.
    if (known && long(fs.f_type) == Ext && !watch.cancelled && outcome.error == 0 && !made.empty()) {
        if (const int error = files.syncFileSystem(folder.get()); error != 0)
            fail(error, "forcing the fill to the disk");
        struct statvfs vfs {};
        const std::uint64_t keptBack = ::fstatvfs(dir, &vfs) == 0 ? std::uint64_t(vfs.f_bfree) * vfs.f_frsize : 0;
        const std::uint64_t toSwap = keptBack + 2 * FreeSpaceFileBytes;
        std::size_t swapped = 0;
        for (; swapped < sizes.size() && removedToRefill < toSwap && outcome.error == 0; ++swapped) {
            if (const int error = files.removeAt(folder.get(), made[swapped]); error != 0)
                fail(error, "removing a filled file");
            removedToRefill += sizes[swapped];
        }
        made.erase(made.begin(), made.begin() + std::ptrdiff_t(swapped));
        sizes.erase(sizes.begin(), sizes.begin() + std::ptrdiff_t(swapped));
        fillUntilFull();
    }
    // XFS does not hand out the blocks it keeps back in a group while the
    // group's free space is down to them. Group by group, every other block
    // of the fill lying there is freed, more than the groups still keep
    // back, and filled again at once: the largest free stretches go first,
    // and single blocks are the smallest, so what was kept back (the holes
    // among it) is taken before them. The file system's own reserve moves
    // to another group meanwhile, so every group has three turns.
    if (known && long(fs.f_type) == Xfs && !watch.cancelled && outcome.error == 0 && !made.empty()) {
        if (const int error = files.syncFileSystem(folder.get()); error != 0)
            fail(error, "forcing the fill to the disk");
        struct statvfs vfs {};
        const std::uint64_t blockBytes = ::fstatvfs(dir, &vfs) == 0 ? vfs.f_frsize : 0;
        std::uint64_t groupBlocks = 0;
        const std::size_t groups = xfsGroupsFree(dir, groupBlocks).size();
        // The first fill's files are the ones punched; the refills stay whole.
        const std::size_t firstRound = made.size();
        for (std::size_t step = 0; step < 3 * groups && blockBytes > 0 && !watch.cancelled && outcome.error == 0;
             ++step) {
            const std::size_t group = step % groups;
            // This group's refill may also take what later groups keep
            // beyond their own share (XFS's reserve for the whole file
            // system lies in some of them): enough is freed for those too.
            const std::vector<std::uint32_t> kept = xfsGroupsFree(dir, groupBlocks);
            if (kept.size() != groups)
                break;
            std::uint64_t toFree = XfsRefillBlocks;
            for (std::size_t later = group; later < groups; ++later)
                toFree += kept[later];
            const std::uint64_t groupBytes = groupBlocks * blockBytes;
            bool punched = false;
            for (std::size_t i = 0; i < firstRound && toFree > 0; ++i) {
                const detail::Descriptor file(files, ::openat(folder.get(), made[i].c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
                if (file.get() < 0)
                    continue;
                for (const Stretch &stretch : whereFileLies(file.get())) {
                    if (stretch.onDevice / groupBytes != group)
                        continue;
                    const std::uint64_t freed = punchEveryOtherBlock(file.get(), stretch, blockBytes, toFree);
                    removedToRefill += freed;
                    punched = punched || freed > 0;
                }
            }
            if (!punched)
                continue;
            fillUntilFull();
            if (const int error = files.syncFileSystem(folder.get()); error != 0)
                fail(error, "forcing the fill to the disk");
        }
    }
    outcome.cancelled = watch.cancelled;
    // Forced to the disk as a whole: the blanks must be there before the
    // files go, or the file system may never write them.
    if (outcome.error == 0 && !outcome.cancelled) {
        if (const int error = files.syncFileSystem(folder.get()); error != 0)
            fail(error, "forcing the fill to the disk");
        else
            outcome.written = watch.written - removedToRefill;
    }
    // Removed at once, failed, cancelled or done: the disk is full no longer
    // than it must be.
    for (const std::string &name : made) {
        if (const int error = files.removeAt(folder.get(), name); error != 0)
            fail(error, "removing a filled file");
    }
    if (::unlinkat(dir, FreeSpaceFolderName, AT_REMOVEDIR) != 0)
        fail(errno, "removing the folder of the fill");
    if (const int error = files.syncFileSystem(dir); error != 0)
        fail(error, "forcing the removal to the disk");
    // XFS and Btrfs release the removed files' blocks in the background:
    // the space is handed back before the wipe says it is done.
    settleFreeSpace(files, dir);
    return outcome;
}

int RemoveFreeSpaceLeftovers(FileServices &files, int dir)
{
    detail::Descriptor folder(files, ::openat(dir, FreeSpaceFolderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0)
        return errno == ENOENT ? 0 : -1;
    const int listed = ::dup(folder.get());
    DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return -1;
    }
    std::vector<std::string> marked;
    while (const dirent *entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.rfind(FreeSpaceFilePrefix, 0) != 0)
            continue;
        // Only a regular file that begins with the marker is a fill's.
        const detail::Descriptor file(files, ::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        char head[sizeof FreeSpaceMarker - 1];
        if (file.get() >= 0 && ::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode)
            && ::pread(file.get(), head, sizeof head, 0) == ssize_t(sizeof head)
            && std::memcmp(head, FreeSpaceMarker, sizeof head) == 0)
            marked.push_back(name);
    }
    ::closedir(entries);
    int removed = 0;
    for (const std::string &name : marked)
        removed += files.removeAt(folder.get(), name) == 0 ? 1 : 0;
    // Kept if anything else is in it.
    ::unlinkat(dir, FreeSpaceFolderName, AT_REMOVEDIR);
    files.syncFileSystem(dir);
    return removed;
}

} // namespace purgix
