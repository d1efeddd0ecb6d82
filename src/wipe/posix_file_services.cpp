// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/posix_file_services.h"

#include "wipe/file_extents.h"
#include "wipe/file_system_probe.h"
#include "wipe/mount_table.h"
#include "wipe/overlay_layers.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace purgix {
namespace {

// Marks a stamp taken from the inode generation, which may be 0 itself.
constexpr std::uint64_t GenerationStamp = std::uint64_t(1) << 63;

// The inode generation of the file `fd` is open on, as a stamp; 0 when the
// file system does not tell it. FS_IOC_GETVERSION's number declares a long:
// a file system through FUSE answers ENOTTY yet writes that much.
std::uint64_t generationOf(int fd)
{
    long generation = 0;
    if (::ioctl(fd, FS_IOC_GETVERSION, &generation) != 0)
        return 0;
    return GenerationStamp | std::uint32_t(generation);
}

// Whether `fd` only names its file (O_PATH): no ioctl goes through it.
bool namesOnly(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_PATH) != 0;
}

// The inode generation of what `dir` and `name` lead to, or of what `dir`
// itself is open on for an empty name, for a file system that keeps no birth
// time; 0 when it cannot be read.
//
// A descriptor open for reading or writing is asked itself: the file is
// never opened again, which would break the wipe's own lease on it. Only a
// name, or a descriptor that merely names its file, is opened for reading
// just to ask, never following a link and never waiting on a FIFO.
std::uint64_t generationStamp(int dir, const char *name, bool directory)
{
    std::string target = name;
    if (target.empty() && !namesOnly(dir))
        return generationOf(dir);
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (directory ? O_DIRECTORY : 0);
    if (target.empty())
        target = "/proc/self/fd/" + std::to_string(dir); // reopens the very file dir names
    else
        flags |= O_NOFOLLOW;
    const int fd = ::openat(dir, target.c_str(), flags);
    if (fd < 0)
        return 0;
    const std::uint64_t stamp = generationOf(fd);
    ::close(fd);
    return stamp;
}

int statxAt(int dir, const char *name, int flags, FileStatus &status)
{
    struct statx st {};
    constexpr unsigned wanted = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_INO | STATX_SIZE
                                | STATX_BLOCKS | STATX_BTIME | STATX_CTIME | STATX_MTIME;
    if (::statx(dir, name, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, wanted, &st) != 0)
        return errno;
    status.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    status.inode = st.stx_ino;
    status.size = st.stx_size;
    status.blocks = st.stx_blocks;
    status.blockSize = st.stx_blksize;
    status.mode = st.stx_mode & 07777;
    status.owner = st.stx_uid;
    status.links = st.stx_nlink;
    status.regular = S_ISREG(st.stx_mode);
    status.directory = S_ISDIR(st.stx_mode);
    status.link = S_ISLNK(st.stx_mode);
    if (st.stx_mask & STATX_CTIME)
        status.changed = std::uint64_t(st.stx_ctime.tv_sec) * 1000000000u + st.stx_ctime.tv_nsec;
    if (st.stx_mask & STATX_MTIME)
        status.modified = std::uint64_t(st.stx_mtime.tv_sec) * 1000000000u + st.stx_mtime.tv_nsec;
    const auto known = st.stx_attributes & st.stx_attributes_mask;
    status.mountRoot = (known & STATX_ATTR_MOUNT_ROOT) != 0;
    status.appendOnly = (known & STATX_ATTR_APPEND) != 0;
    status.immutable = (known & STATX_ATTR_IMMUTABLE) != 0;
    if (st.stx_mask & STATX_BTIME)
        status.stamp = std::uint64_t(st.stx_btime.tv_sec) * 1000000000u + st.stx_btime.tv_nsec;
    else if (status.regular || status.directory)
        status.stamp = generationStamp(dir, name, status.directory);
    if (name[0] == '\0') {
        struct statfs fs {};
        status.renumbers = ::fstatfs(dir, &fs) == 0 && static_cast<unsigned long>(fs.f_type) == FUSE_SUPER_MAGIC;
    }
    return 0;
}

int openAt(int dir, const std::string &name, int flags, int &fd)
{
    // O_NONBLOCK: should a FIFO take the file's place, the open fails at
    // once instead of waiting for a reader. O_NOCTTY: nor may a terminal
    // become ours.
    do {
        fd = ::openat(dir, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
}

int result(int returned) { return returned == 0 ? 0 : errno; }

} // namespace

int PosixFileServices::openDirectory(const std::string &path, int &fd)
{
    // O_PATH: a directory the user may search and write but not read (a
    // drop box) still anchors every later step.
    do {
        fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
}

int PosixFileServices::checkDirectoryAccess(int dir)
{
    // As the kernel will judge the removal: with the effective ids.
    return result(::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS));
}

int PosixFileServices::checkFileAccess(int dir, const std::string &name)
{
    return result(::faccessat(dir, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW));
}

bool PosixFileServices::overridesStickyDirectory()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return ::geteuid() == 0;
    return (data[0].effective & (1u << CAP_FOWNER)) != 0;
}

int PosixFileServices::statAt(int dir, const std::string &name, FileStatus &status)
{
    return statxAt(dir, name.c_str(), 0, status);
}

int PosixFileServices::openExistingAt(int dir, const std::string &name, int &fd)
{
    return openAt(dir, name, O_WRONLY, fd);
}

int PosixFileServices::createNewAt(int dir, const std::string &name, int &fd)
{
    return openAt(dir, name, O_WRONLY | O_CREAT | O_EXCL, fd);
}

int PosixFileServices::openPathAt(int dir, const std::string &name, int &fd)
{
#ifdef O_PATH
    return openAt(dir, name, O_PATH, fd);
#else
    return openAt(dir, name, O_RDONLY, fd);
#endif
}

int PosixFileServices::statOpen(int fd, FileStatus &status)
{
    return statxAt(fd, "", AT_EMPTY_PATH, status);
}

int PosixFileServices::findData(int fd, std::uint64_t from, std::uint64_t &start, std::uint64_t &end)
{
    const off_t data = ::lseek(fd, off_t(from), SEEK_DATA);
    if (data < 0) {
        if (errno == ENXIO) { // only holes, or nothing, from here on
            start = end = from;
            return 0;
        }
        if (errno != EINVAL && errno != EOPNOTSUPP)
            return errno;
        start = from; // the file system cannot tell: all of it is data
        end = UINT64_MAX;
        return 0;
    }
    const off_t hole = ::lseek(fd, data, SEEK_HOLE);
    if (hole < 0)
        return errno;
    start = std::uint64_t(data);
    end = std::uint64_t(hole);
    return 0;
}

int PosixFileServices::mapExtents(int fd, std::vector<Extent> &extents)
{
    return MapExtents(fd, extents);
}

int PosixFileServices::takeWriteLease(int fd)
{
    return TakeWriteLease(fd);
}

bool PosixFileServices::releaseLease(int fd)
{
    return ReleaseWriteLease(fd);
}

bool PosixFileServices::keepsRemovedFilesNamed(int fd)
{
    struct statfs fs {};
    return ::fstatfs(fd, &fs) == 0 && static_cast<unsigned long>(fs.f_type) == FUSE_SUPER_MAGIC;
}

namespace {

// The mount table's type of the file system on `device` ("fuseblk",
// "fuse.fusefat" …), read now: a FUSE mount's device number is handed to
// the next one once it is unmounted.
std::string mountTypeOf(dev_t device)
{
    std::string type;
    for (const MountEntry &mount : ReadMountTable()) {
        if (mount.major == major(device) && mount.minor == minor(device))
            type = mount.type;
    }
    return type;
}

} // namespace

bool PosixFileServices::overwritesNamesByRenaming(int fd)
{
    // FAT, exFAT and NTFS by the kernel's own drivers (vfat, exfat, ntfs3,
    // ntfs), and exFAT and NTFS through FUSE (exfat-fuse and ntfs-3g mount
    // as "fuseblk"). Not FAT through fusefat: a rename in a folder of a
    // few dozen names loses the file from the folder.
    constexpr unsigned long Fat = 0x4D44, Exfat = 0x2011BAB0, Ntfs3 = 0x7366746E, Ntfs = 0x5346544E;
    struct statfs fs {};
    struct stat st {};
    if (::fstatfs(fd, &fs) != 0 || ::fstat(fd, &st) != 0)
        return false;
    const auto type = static_cast<unsigned long>(fs.f_type);
    if (type == FUSE_SUPER_MAGIC)
        return mountTypeOf(st.st_dev) == "fuseblk";
    return type == Fat || type == Exfat || type == Ntfs3 || type == Ntfs;
}

bool PosixFileServices::dataInLowerLayer(int dir, const std::string &name)
{
    return OverlayLowerLayerOnly(dir, name);
}

int PosixFileServices::changeMode(int fd, mode_t mode)
{
#ifdef O_PATH
    // fchmod refuses a path-only descriptor; its name under /proc reaches
    // the same file, and a path-only descriptor needs no read or write access.
    return result(::chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), mode));
#else
    return result(::fchmod(fd, mode));
#endif
}

int PosixFileServices::seekTo(int fd, std::uint64_t offset)
{
    return ::lseek(fd, off_t(offset), SEEK_SET) < 0 ? errno : 0;
}

int PosixFileServices::writeSome(int fd, const iovec *pieces, int count, std::size_t &written)
{
    ssize_t n;
    do {
        n = ::writev(fd, pieces, count);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return errno;
    written = static_cast<std::size_t>(n);
    return 0;
}

int PosixFileServices::startWriteOut(int fd, std::uint64_t offset, std::uint64_t length)
{
#ifdef SYNC_FILE_RANGE_WRITE
    return result(::sync_file_range(fd, off64_t(offset), off64_t(length), SYNC_FILE_RANGE_WRITE));
#else
    (void)fd, (void)offset, (void)length;
    return 0;
#endif
}

int PosixFileServices::settleWritten(int fd, std::uint64_t offset, std::uint64_t length)
{
#ifdef SYNC_FILE_RANGE_WRITE
    constexpr unsigned waitAll = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    if (::sync_file_range(fd, off64_t(offset), off64_t(length), waitAll) != 0)
        return errno;
#endif
    // posix_fadvise returns its error instead of setting errno.
    return ::posix_fadvise(fd, off_t(offset), off_t(length), POSIX_FADV_DONTNEED);
}

int PosixFileServices::syncData(int fd)
{
    if (::fdatasync(fd) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    return result(::fsync(fd));
}

int PosixFileServices::closeFile(int fd)
{
    // On Linux the descriptor is released even when close reports an error,
    // so it is never retried.
    return result(::close(fd));
}

int PosixFileServices::removeAt(int dir, const std::string &name)
{
    return result(::unlinkat(dir, name.c_str(), 0));
}

int PosixFileServices::renameAt(int dir, const std::string &from, const std::string &to)
{
    if (::renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // FUSE file systems cannot promise it (EINVAL): the name is looked at
    // just before. The callers' names are made afresh at random, so that no
    // other program can have chosen one in that instant.
    if (errno != EINVAL)
        return errno;
    struct stat st {};
    if (::fstatat(dir, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return result(::renameat(dir, from.c_str(), dir, to.c_str()));
}

int PosixFileServices::removeDirectoryAt(int dir, const std::string &name)
{
    return result(::unlinkat(dir, name.c_str(), AT_REMOVEDIR));
}

int PosixFileServices::syncDirectory(int dir)
{
    int readable;
    do {
        readable = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (readable < 0 && errno == EINTR);
    if (readable < 0)
        return errno;
    const int error = result(::fsync(readable));
    ::close(readable);
    return error;
}

int PosixFileServices::syncFileSystem(int fd)
{
    return result(::syncfs(fd));
}

int PosixFileServices::openReadBack(int fd, bool pastCache, int &readFd)
{
    // The descriptor's name under /proc reopens the file it is open on,
    // whatever has become of its path meanwhile.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    do {
        readFd = ::open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (pastCache ? O_DIRECT : 0));
    } while (readFd < 0 && errno == EINTR);
    if (readFd < 0)
        return errno == EOPNOTSUPP ? EINVAL : errno;
    // Clean pages go; dirty ones, another program's writes, stay to be read.
    if (!pastCache)
        ::posix_fadvise(readFd, 0, 0, POSIX_FADV_DONTNEED);
    return 0;
}

int PosixFileServices::readAt(int fd, std::uint64_t offset, void *buffer, std::size_t length, std::size_t &got)
{
    ssize_t n;
    do {
        n = ::pread(fd, buffer, length, off_t(offset));
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return errno;
    got = std::size_t(n);
    return 0;
}

std::vector<WipeAdvice> PosixFileServices::adviseBeforeWipe(const std::vector<std::string> &paths)
{
    const FileSystemProbe probe;
    std::vector<WipeAdvice> advice;
    advice.reserve(paths.size());
    for (const std::string &path : paths)
        advice.push_back(probe.advise(path));
    return advice;
}

FileServices &SystemFileServices()
{
    static PosixFileServices services;
    return services;
}

} // namespace purgix
