// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/free_space.h"

#include "wipe/engine_texts.h"

#include "wipe/deleted_snapshots.h"
#include "wipe/file_extents.h"
#include "wipe/file_services.h"
#include "wipe/mount_table.h"
#include "wipe/free_space_fill.h"
#include "wipe/wipe_steps.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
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

// The blocks ext4 keeps back from every writer, root too (its reserved
// clusters), in bytes: free as statfs counts them for root, yet out of any
// fill's reach. 0 when not known.
std::uint64_t ext4KeptBack(dev_t device, std::uint64_t unit)
{
    const std::string name = BlockDeviceName(device);
    if (name.empty())
        return 0;
    std::FILE *file = std::fopen(("/sys/fs/ext4/" + name + "/reserved_clusters").c_str(), "re");
    unsigned long long clusters = 0;
    if (file) {
        if (std::fscanf(file, "%llu", &clusters) != 1)
            clusters = 0;
        std::fclose(file);
    }
    return clusters * unit;
}

// What of the free space of the file system holding `fd` a fill of this
// process may still take: for root all free blocks, but those ext4 keeps
// back from everyone, and on Btrfs the room for data alone (its free
// blocks count room kept for metadata); for others what is available to
// them.
std::uint64_t fillableFree(int fd, long type, const struct statvfs &vfs)
{
    const std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    if (::geteuid() != 0 || type == Btrfs)
        return std::uint64_t(vfs.f_bavail) * unit;
    std::uint64_t bytes = std::uint64_t(vfs.f_bfree) * unit;
    struct stat st {};
    if (type == Ext && ::fstat(fd, &st) == 0)
        bytes -= std::min(bytes, ext4KeptBack(st.st_dev, unit));
    return bytes;
}

// Whether `name` is one a fill's folder takes: FreeSpaceFolderName, alone
// or followed by "-" and a number.
bool isFillFolderName(const char *name)
{
    const std::size_t base = std::strlen(FreeSpaceFolderName);
    if (std::strncmp(name, FreeSpaceFolderName, base) != 0)
        return false;
    const char *rest = name + base;
    if (*rest == '\0')
        return true;
    if (*rest++ != '-' || *rest == '\0')
        return false;
    for (; *rest != '\0'; ++rest) {
        if (*rest < '0' || *rest > '9')
            return false;
    }
    return true;
}

// Opens `name` in `dir` where it is a folder of this user's own, itself
// and not a link: a descriptor, or -1.
int openOwnFolder(int dir, const std::string &name)
{
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Makes a folder for the fill in `dir` that is the fill's alone: fresh
// under the first free one of its names (something else under a name is
// passed by, never used), then checked once open (a folder, the user's,
// mode 0700, empty, one name) and locked, so that another run sees it is
// in use. Its name goes to `name`; returns the descriptor, or -1 with
// `error` set.
int makeOwnFolder(int dir, std::string &name, int &error)
{
    for (int number = 0; number < 100; ++number) {
        name = number == 0 ? std::string(FreeSpaceFolderName) : FreeSpaceFolderName + ("-" + std::to_string(number));
        if (::mkdirat(dir, name.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            error = errno;
            return -1;
        }
        const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        struct statfs fs {};
        // FAT, exFAT and NTFS through FUSE keep no modes: their mount's are shown.
        const bool keepsModes = ::fstatfs(dir, &fs) == 0 && long(fs.f_type) != Fuse;
        if (fd >= 0 && (::fchmod(fd, 0700) == 0 || !keepsModes) && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)
            && st.st_uid == ::geteuid() && ((st.st_mode & 07777) == 0700 || !keepsModes) && st.st_nlink <= 2
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        // Changed by another program the moment it was made: left to it.
        error = fd >= 0 ? EEXIST : errno;
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    error = EEXIST;
    return -1;
}

// Removes the folder `name` from `dir` while it is still the one open as
// `fd`, and only if it is empty. Returns 0, or why it stays.
int removeOwnFolder(int dir, const std::string &name, int fd)
{
    struct stat held {}, now {};
    if (::fstat(fd, &held) != 0 || ::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (held.st_dev != now.st_dev || held.st_ino != now.st_ino)
        return ESTALE;
    return ::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

// The files in the open fill folder `folder` that a killed fill of this
// user's left: named as a fill's, regular, the user's, with one name,
// beginning with the marker, and open in no other program.
std::vector<std::string> markedFiles(int folder)
{
    std::vector<std::string> marked;
    const int listed = ::dup(folder);
    DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return marked;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.rfind(FreeSpaceFilePrefix, 0) != 0)
            continue;
        const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        char head[sizeof FreeSpaceMarker - 1];
        const bool fills = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
                           && st.st_nlink == 1 && ::pread(fd, head, sizeof head, 0) == ssize_t(sizeof head)
                           && std::memcmp(head, FreeSpaceMarker, sizeof head) == 0;
        // A lease is granted only to a file's sole opener.
        const int lease = fills ? TakeWriteLease(fd) : EAGAIN;
        if (lease == 0)
            ReleaseWriteLease(fd);
        ::close(fd);
        if (fills && lease != EAGAIN)
            marked.push_back(name);
    }
    ::closedir(entries);
    return marked;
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
    look.figuresKnown = vfs.f_blocks > 0;
    const std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    const bool root = ::geteuid() == 0;
    // What the fill can take, as the end of the fill measures it.
    look.freeBytes = fillableFree(dir, long(fs.f_type), vfs);
    look.reservedBytes = root || long(fs.f_type) == Btrfs ? 0 : std::uint64_t(vfs.f_bfree - vfs.f_bavail) * unit;
    look.refillsKeptSpace = long(fs.f_type) == Ext || long(fs.f_type) == Xfs;
    if (long(fs.f_type) == Tmpfs || long(fs.f_type) == Ramfs)
        look.refusal = EngineText(QT_TRANSLATE_NOOP("purgix::EngineTexts", "It is kept in memory (%1): its free space is no disk's."),
                                  {look.typeName});
    else if (vfs.f_flag & ST_RDONLY)
        look.refusal = EngineText(QT_TRANSLATE_NOOP("purgix::EngineTexts", "It is mounted read-only: nothing can be written there."));
    else if (long(fs.f_type) == Overlay)
        look.refusal = EngineText(QT_TRANSLATE_NOOP("purgix::EngineTexts",
                                                    "It is an overlay: the fill would go to its upper layer, not to the "
                                                    "disks below. Wipe the free space of the drive that holds the upper "
                                                    "layer instead."));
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
    std::string name;
    int error = 0;
    detail::Descriptor folder(files, makeOwnFolder(dir, name, error));
    if (folder.get() < 0) {
        fail(error, QT_TRANSLATE_NOOP("purgix::EngineTexts", "making the folder for the fill"));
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
        if (const int synced = files.syncFileSystem(folder.get()); synced != 0)
            fail(synced, QT_TRANSLATE_NOOP("purgix::EngineTexts", "forcing the fill to the disk"));
        else
            outcome.written = watch.written - fill.refilled();
    }
    // Done only where the drive shows full now.
    if (outcome.error == 0 && !outcome.cancelled) {
        struct statvfs vfs {};
        if (::fstatvfs(folder.get(), &vfs) == 0) {
            outcome.figuresKnown = vfs.f_blocks > 0;
            outcome.leftFree = fillableFree(folder.get(), type, vfs);
            outcome.full = outcome.figuresKnown ? outcome.leftFree < FullBelowBytes : fill.lastWriteRefused();
        }
        if (!outcome.full) {
            outcome.noFreeInode = fill.newFileRefused() && fill.stopError() == 0;
            if (fill.stopError() != 0)
                fail(fill.stopError(), QT_TRANSLATE_NOOP("purgix::EngineTexts", "filling"));
            else if (outcome.noFreeInode)
                fail(ENOSPC, QT_TRANSLATE_NOOP("purgix::EngineTexts", "making a file to fill: no inode (room for a new file) is left"));
            else
                fail(ENOSPC, QT_TRANSLATE_NOOP("purgix::EngineTexts", "filling: the drive reported no room while space was still free"));
        }
    }
    // Removed at once, failed, cancelled or done: the disk is full no longer
    // than it must be.
    bool allRemoved = true;
    for (const std::string &each : fill.names()) {
        if (const int removed = files.removeAt(folder.get(), each); removed != 0) {
            fail(removed, QT_TRANSLATE_NOOP("purgix::EngineTexts", "removing a filled file"));
            allRemoved = false;
        }
    }
    if (const int removed = removeOwnFolder(dir, name, folder.get()); removed != 0) {
        fail(removed, QT_TRANSLATE_NOOP("purgix::EngineTexts", "removing the folder of the fill"));
        allRemoved = false;
    }
    if (!allRemoved)
        outcome.leftIn = name;
    if (const int synced = files.syncFileSystem(dir); synced != 0)
        fail(synced, QT_TRANSLATE_NOOP("purgix::EngineTexts", "forcing the removal to the disk"));
    // XFS and Btrfs release the removed files' blocks in the background:
    // the space is handed back before the wipe says it is done.
    settleFreeSpace(files, dir);
    return outcome;
}

namespace {

// The hidden fill folders of this user's in the open folder `dir`, each
// open and locked for `visit(name, folder)`; false with errno set where
// `dir` cannot be read, or (EBUSY) where a running fill holds one locked.
template<typename Visit>
bool forEachOwnFillFolder(FileServices &files, int dir, Visit visit)
{
    const int listed = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return false;
    }
    std::vector<std::string> folders;
    while (const dirent *entry = ::readdir(entries)) {
        if (isFillFolderName(entry->d_name))
            folders.push_back(entry->d_name);
    }
    ::closedir(entries);
    for (const std::string &name : folders) {
        // Another user's, or not a folder: never touched, never in the way.
        detail::Descriptor folder(files, openOwnFolder(dir, name));
        if (folder.get() < 0)
            continue;
        // A running fill holds its folder locked.
        if (::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) {
            errno = EBUSY;
            return false;
        }
        visit(name, folder.get());
    }
    return true;
}

} // namespace

FreeSpaceLeftovers FindFreeSpaceLeftovers(FileServices &files, int dir)
{
    FreeSpaceLeftovers found;
    const bool read = forEachOwnFillFolder(files, dir, [&](const std::string &name, int folder) {
        for (const std::string &file : markedFiles(folder)) {
            struct stat st {};
            if (::fstatat(folder, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            ++found.files;
            found.bytes += std::uint64_t(st.st_blocks) * 512;
            if (found.folder.empty())
                found.folder = name;
        }
    });
    if (!read)
        found.error = errno;
    return found;
}

int RemoveFreeSpaceLeftovers(FileServices &files, int dir)
{
    int removed = 0;
    const bool read = forEachOwnFillFolder(files, dir, [&](const std::string &name, int folder) {
        for (const std::string &file : markedFiles(folder))
            removed += files.removeAt(folder, file) == 0 ? 1 : 0;
        // Kept if anything else is in it.
        removeOwnFolder(dir, name, folder);
    });
    if (!read)
        return -1;
    files.syncFileSystem(dir);
    return removed;
}

} // namespace purgix
