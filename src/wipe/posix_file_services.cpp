#include "wipe/posix_file_services.h"

#include "wipe/file_system_copies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace purgix {
namespace {

void fillStatus(const struct stat &st, FileStatus &status)
{
    status.device = st.st_dev;
    status.inode = st.st_ino;
    status.size = static_cast<std::uint64_t>(st.st_size);
    status.mode = st.st_mode & 07777;
    status.owner = st.st_uid;
    status.regular = S_ISREG(st.st_mode);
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
    fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? errno : 0;
}

int PosixFileServices::statAt(int dir, const std::string &name, FileStatus &status)
{
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    fillStatus(st, status);
    return 0;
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
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    fillStatus(st, status);
    return 0;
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

std::vector<std::string> PosixFileServices::copyKeepingFileSystems(const std::vector<std::string> &paths)
{
    const FileSystemProbe probe;
    std::vector<std::string> names;
    names.reserve(paths.size());
    for (const std::string &path : paths)
        names.push_back(probe.copyKeepingFileSystem(path));
    return names;
}

FileServices &SystemFileServices()
{
    static PosixFileServices services;
    return services;
}

} // namespace purgix
