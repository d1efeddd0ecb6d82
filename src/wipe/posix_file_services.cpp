#include "wipe/posix_file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace purgix {
namespace {

void fillStatus(const struct stat &st, FileStatus &status)
{
    status.device = st.st_dev;
    status.inode = st.st_ino;
    status.size = static_cast<std::uint64_t>(st.st_size);
    status.regular = S_ISREG(st.st_mode);
}

int openWith(const std::filesystem::path &path, int flags, int &fd)
{
    // O_NONBLOCK: should a FIFO take the file's place, the open fails at
    // once instead of waiting for a reader. O_NOCTTY: nor may a terminal
    // become ours.
    do {
        fd = ::open(path.c_str(), flags | O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
}

} // namespace

int PosixFileServices::statPath(const std::filesystem::path &path, FileStatus &status)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno;
    fillStatus(st, status);
    return 0;
}

int PosixFileServices::makeOwnerReadWrite(const std::filesystem::path &path)
{
    return ::chmod(path.c_str(), S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
}

int PosixFileServices::openExisting(const std::filesystem::path &path, int &fd)
{
    return openWith(path, 0, fd);
}

int PosixFileServices::createNew(const std::filesystem::path &path, int &fd)
{
    return openWith(path, O_CREAT | O_EXCL, fd);
}

int PosixFileServices::statOpen(int fd, FileStatus &status)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    fillStatus(st, status);
    return 0;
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

int PosixFileServices::syncData(int fd)
{
    if (::fdatasync(fd) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int PosixFileServices::closeFile(int fd)
{
    // On Linux the descriptor is released even when close reports an error,
    // so it is never retried.
    return ::close(fd) == 0 ? 0 : errno;
}

int PosixFileServices::removePath(const std::filesystem::path &path)
{
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

FileServices &SystemFileServices()
{
    static PosixFileServices services;
    return services;
}

} // namespace purgix
