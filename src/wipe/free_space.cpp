// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/free_space.h"

#include "wipe/deleted_snapshots.h"
#include "wipe/file_services.h"
#include "wipe/free_space_fill.h"
#include "wipe/wipe_steps.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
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
        look.refillBytes = 3 * XfsGroupCount(dir) * XfsRefillBlocks * unit;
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
    struct statfs fs {};
    const long type = ::fstatfs(dir, &fs) == 0 ? long(fs.f_type) : 0;
    if (type == Btrfs)
        WaitForDeletedSnapshots(dir, watch);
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
    FreeSpaceFill fill(files, dir, folder.get(), watch, type == Fuse);
    fill.untilFull();
    if (type == Ext)
        fill.refillExtHoles();
    else if (type == Xfs)
        fill.refillXfsHoles();
    if (fill.error() != 0)
        fail(fill.error(), fill.failedStep());
    outcome.cancelled = watch.cancelled;
    // Forced to the disk as a whole: the blanks must be there before the
    // files go, or the file system may never write them.
    if (outcome.error == 0 && !outcome.cancelled) {
        if (const int error = files.syncFileSystem(folder.get()); error != 0)
            fail(error, "forcing the fill to the disk");
        else
            outcome.written = watch.written - fill.refilled();
    }
    // Removed at once, failed, cancelled or done: the disk is full no longer
    // than it must be.
    for (const std::string &name : fill.names()) {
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
