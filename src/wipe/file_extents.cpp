// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/file_extents.h"

#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace purgix {
namespace {

// Extents asked for per call.
constexpr unsigned ExtentsPerCall = 256;

} // namespace

int MapExtents(int fd, std::vector<Extent> &extents, ExtentSync sync)
{
    extents.clear();
    std::vector<unsigned char> buffer(sizeof(fiemap) + ExtentsPerCall * sizeof(fiemap_extent));
    auto *map = reinterpret_cast<fiemap *>(buffer.data());
    std::uint64_t from = 0;
    for (;;) {
        std::memset(buffer.data(), 0, buffer.size());
        map->fm_start = from;
        map->fm_length = FIEMAP_MAX_OFFSET - from;
        map->fm_flags = sync == ExtentSync::WriteOutFirst ? FIEMAP_FLAG_SYNC : 0;
        map->fm_extent_count = ExtentsPerCall;
        int result;
        do {
            result = ::ioctl(fd, FS_IOC_FIEMAP, map);
        } while (result != 0 && errno == EINTR);
        if (result != 0)
            return errno;
        if (map->fm_mapped_extents == 0)
            return 0;
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent &e = map->fm_extents[i];
            extents.push_back(Extent{e.fe_logical, e.fe_physical, e.fe_length, e.fe_flags});
            if (e.fe_flags & FIEMAP_EXTENT_LAST)
                return 0;
        }
        const Extent &last = extents.back();
        if (last.logical + last.length <= from)
            return 0; // no progress: take what was listed
        from = last.logical + last.length;
    }
}

bool CannotMapExtents(int error)
{
    return error == EOPNOTSUPP || error == ENOTTY || error == EINVAL || error == ENOSYS;
}

int TakeWriteLease(int fd)
{
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0)
        return errno;
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) != 0)
        return errno;
    return 0;
}

bool ReleaseWriteLease(int fd)
{
    // While a break is under way the kernel reports the type the lease is
    // being broken to; once it gave up waiting for us, the lease is that
    // type (a read lease after readers alone, none after a writer).
    const int held = ::fcntl(fd, F_GETLEASE);
    const bool broken = held != F_WRLCK && held != F_RDLCK;
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return broken;
}

} // namespace purgix
