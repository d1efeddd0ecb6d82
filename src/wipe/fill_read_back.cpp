// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/fill_read_back.h"

#include "wipe/blank_fill.h"
#include "wipe/wipe_steps.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace purgix {
namespace {

// Reads past the cache must start, end and land on the device's blocks;
// a page covers every block size in use. Large reads keep the device busy
// (a read past the cache waits for each one): 32 MiB read back a 2 GiB file
// about a tenth faster than 8 MiB did.
constexpr std::uint64_t Alignment = 4096;
constexpr std::uint64_t ChunkBytes = std::uint64_t(32) << 20;

struct FreeAligned {
    void operator()(char *p) const { std::free(p); }
};

} // namespace

int ReadBackFill(FileServices &files, int fd, std::uint64_t length, const std::vector<Region> &ranges, bool &holds)
{
    holds = true;
    // No larger than the ranges need: a small file reads back through a page.
    std::uint64_t needed = 0;
    for (const Region &range : ranges)
        needed += range.end - range.start + 2 * Alignment;
    const std::size_t bufferBytes = std::size_t(std::min(ChunkBytes, (needed + Alignment - 1) / Alignment * Alignment));
    const std::unique_ptr<char, FreeAligned> buffer(static_cast<char *>(std::aligned_alloc(Alignment, bufferBytes)));
    if (!buffer)
        return ENOMEM;
    detail::Descriptor reader(files);
    bool pastCache = true;
    const auto open = [&]() -> int {
        int readFd = -1;
        int error = pastCache ? files.openReadBack(fd, true, readFd) : EINVAL;
        if (error == EINVAL) {
            pastCache = false;
            error = files.openReadBack(fd, false, readFd);
        }
        if (error == 0)
            reader.reset(readFd);
        return error;
    };
    if (int error = open())
        return error;

    for (const Region &range : ranges) {
        std::uint64_t at = range.start - range.start % Alignment;
        while (at < range.end) {
            const std::uint64_t wanted = range.end - at;
            const std::size_t size = std::size_t(std::min<std::uint64_t>(bufferBytes, (wanted + Alignment - 1) / Alignment * Alignment));
            std::size_t got = 0;
            int error = files.readAt(reader.get(), at, buffer.get(), size, got);
            if (error == EINVAL && pastCache) { // the device's blocks are larger, or direct reads are refused
                pastCache = false;
                if ((error = open()) == 0)
                    continue;
            }
            if (error != 0)
                return error;
            const std::uint64_t from = std::max(at, range.start);
            const std::uint64_t to = std::min(at + got, range.end);
            if (to > from && !FillHolds(length, from, buffer.get() + (from - at), std::size_t(to - from))) {
                holds = false;
                return 0;
            }
            if (got < size) { // the end of the file came first
                holds = at + got >= range.end;
                if (!holds)
                    return 0;
                break;
            }
            at += got;
        }
    }
    return 0;
}

} // namespace purgix
