// SPDX-License-Identifier: GPL-3.0-or-later
// The free-space wipe of an ext4 image with about 2 GiB free, beside dd
// filling the same free space with zeros, syncing and removing the file,
// round by round on the same image; the medians are compared, and how far
// each lets the page cache grow. Needs root (a loop mount).
//
//   free_space_bench DIR [ROUNDS]
#include "bench_support.h"
#include "wipe/file_services.h"
#include "wipe/free_space.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: free_space_bench DIR [ROUNDS]\n");
        return 2;
    }
    if (::geteuid() != 0) {
        std::printf("left out: a loop mount needs root\n");
        return 0;
    }
    const std::string work = argv[1];
    const int rounds = argc == 3 ? std::atoi(argv[2]) : 3;
    const std::string image = work + "/free-space.img", mountPoint = work + "/free-space";
    // The loop device reads and writes its image directly, as a disk would:
    // the page cache then holds only what the file system itself keeps.
    bench::Shell("mkdir -p '" + mountPoint + "' && truncate -s 2200M '" + image + "' && mkfs.ext4 -q -F '" + image
                 + "' && mount -o loop '" + image + "' '" + mountPoint + "' && losetup --direct-io=on \"$(findmnt -n -o SOURCE '"
                 + mountPoint + "')\"");
    std::vector<double> ours, theirs;
    double ourCache = 0, theirCache = 0;
    for (int round = 0; round < rounds; ++round) {
        double cache = 0;
        purgix::FreeSpaceOutcome outcome;
        ours.push_back(bench::TimedWithCache(
            [&] {
                const int root = ::open(mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                purgix::FreeSpaceWatch watch;
                outcome = purgix::FillFreeSpace(purgix::SystemFileServices(), root, watch);
                ::close(root);
            },
            cache));
        ourCache = std::max(ourCache, cache);
        if (outcome.error != 0) {
            std::fprintf(stderr, "the free-space wipe failed: %s\n", outcome.failedStep.c_str());
            bench::Shell("umount '" + mountPoint + "'");
            return 1;
        }
        theirs.push_back(bench::TimedWithCache(
            [&] {
                bench::Shell("dd if=/dev/zero of='" + mountPoint + "/FILL' bs=1M status=none 2>/dev/null; sync; rm '"
                             + mountPoint + "/FILL'; sync");
            },
            cache));
        theirCache = std::max(theirCache, cache);
        std::printf("round %d: free-space wipe %.3f s (%.0f MiB), dd %.3f s\n", round + 1, ours.back(),
                    double(outcome.written) / (1 << 20), theirs.back());
    }
    bench::Shell("umount '" + mountPoint + "'");
    bench::Report("free-space wipe, ~2 GiB free on ext4 (median)", bench::Median(ours),
                  "dd of zeros, sync, rm (median)", bench::Median(theirs));
    std::printf("%-45s %.0f MiB (dd: %.0f MiB)\n", "page cache growth, at most", ourCache, theirCache);
    return 0;
}
