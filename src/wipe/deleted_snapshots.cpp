// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/deleted_snapshots.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include <sys/ioctl.h>
#include <unistd.h>

namespace purgix {
namespace {

// Numbers as the kernel's btrfs.h declares them.
namespace btrfs {
struct SubvolumeWait {
    std::uint64_t subvolume = 0;
    std::uint32_t mode = 0;
    std::uint32_t count = 0;
};
// struct btrfs_ioctl_subvol_wait, as the ioctl's number declares it.
static_assert(sizeof(SubvolumeWait) == 16 && offsetof(SubvolumeWait, mode) == 8 && offsetof(SubvolumeWait, count) == 12);
constexpr std::uint32_t WaitForOne = 0, PeekFirst = 3;
constexpr unsigned long Sync = _IO(0x94, 8);
constexpr unsigned long SubvolumeSyncWait = _IOW(0x94, 65, SubvolumeWait);
} // namespace btrfs

} // namespace

void WaitForDeletedSnapshots(int dir, const FreeSpaceWatch &watch)
{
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

} // namespace purgix
