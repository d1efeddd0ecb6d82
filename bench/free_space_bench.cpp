// SPDX-License-Identifier: GPL-3.0-or-later
// The free-space wipe of an ext4 image with about 2 GiB free, beside dd
// filling the same free space with zeros, syncing and removing the file,
// round by round on the same image; the medians are compared, and how far
// each lets the page cache grow. Then 1 GiB XFS and Btrfs images holding
// 300 removed small files (1,200 bytes on Btrfs: kept inside its
// metadata), each wiped once beside dd filling a copy of the same image:
// the times, and how many of the removed files' markers each left in its
// raw image. Needs root (loop mounts).
//
//   free_space_bench DIR [ROUNDS]      every row
//   free_space_bench DIR 0 small       the small-files rows alone
#include "bench_support.h"
#include "wipe/file_services.h"
#include "wipe/free_space.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

const std::string Marker = "REMOVED-SMALL-FILE-9c2e;";

// How often the marker stands in the raw image at `path`.
long long countMarkers(const std::string &path)
{
    std::ifstream image(path, std::ios::binary);
    std::string carry, chunk(std::size_t(8) << 20, '\0');
    long long count = 0;
    while (image.read(chunk.data(), std::streamsize(chunk.size())) || image.gcount() > 0) {
        std::string text = carry + chunk.substr(0, std::size_t(image.gcount()));
        for (std::size_t at = text.find(Marker); at != std::string::npos; at = text.find(Marker, at + Marker.size()))
            ++count;
        carry = text.size() >= Marker.size() ? text.substr(text.size() - Marker.size() + 1) : text;
    }
    return count;
}

// A 1 GiB image of `mkfs` holding 300 removed files of `fileBytes` (the
// holes that file systems keep back; on Btrfs, files small enough to live
// inside its metadata), the wipe and dd each on its own copy.
void smallFilesRow(const std::string &work, const std::string &mkfs, const std::string &name, int fileBytes)
{
    const std::string image = work + "/" + name + ".img", copy = work + "/" + name + "-dd.img",
                      mountPoint = work + "/" + name;
    std::string notes;
    for (int i = 0; i < fileBytes / int(Marker.size()) + 1; ++i)
        notes += Marker;
    notes.resize(std::size_t(fileBytes));
    bench::Shell("mkdir -p '" + mountPoint + "' && rm -f '" + image + "' && truncate -s 1G '" + image + "' && " + mkfs
                 + " -q '" + image + "' >/dev/null && mount -o loop '" + image + "' '" + mountPoint + "' && mkdir '"
                 + mountPoint + "/notes'");
    for (int i = 0; i < 300; ++i)
        std::ofstream(mountPoint + "/notes/" + std::to_string(i) + ".txt", std::ios::binary) << notes;
    bench::Shell("sync && head -c 8M /dev/zero > '" + mountPoint + "/later.bin' && sync && rm -r '" + mountPoint
                 + "/notes' && sync && umount '" + mountPoint + "' && cp --sparse=always '" + image + "' '" + copy + "'");
    const auto mount = [&](const std::string &which) {
        bench::Shell("mount -o loop '" + which + "' '" + mountPoint + "' && losetup --direct-io=on \"$(findmnt -n -o SOURCE '"
                     + mountPoint + "')\"");
    };
    mount(image);
    purgix::FreeSpaceOutcome outcome;
    const double ours = bench::Seconds([&] {
        const int root = ::open(mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        purgix::FreeSpaceWatch watch;
        outcome = purgix::FillFreeSpace(purgix::SystemFileServices(), root, watch);
        ::close(root);
    });
    bench::Shell("umount '" + mountPoint + "'");
    mount(copy);
    const double theirs = bench::Seconds([&] {
        bench::Shell("dd if=/dev/zero of='" + mountPoint + "/FILL' bs=1M status=none 2>/dev/null; sync; rm '"
                     + mountPoint + "/FILL'; sync");
    });
    bench::Shell("umount '" + mountPoint + "'");
    const long long written = 300LL * (fileBytes / static_cast<long long>(Marker.size()));
    std::printf("%s, 1 GiB, 300 removed files of %d bytes: free-space wipe %.3f s (%s), dd %.3f s, ratio %.2fx\n",
                name.c_str(), fileBytes, ours, outcome.error == 0 && outcome.full ? "full" : "FAILED", theirs, ours / theirs);
    std::printf("%-45s %lld of %lld (dd: %lld)\n", "  markers of the removed files left", countMarkers(image), written,
                countMarkers(copy));
    bench::Shell("rm -f '" + image + "' '" + copy + "'");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: free_space_bench DIR [ROUNDS [small]]\n");
        return 2;
    }
    if (::geteuid() != 0) {
        std::printf("left out: a loop mount needs root\n");
        return 0;
    }
    const std::string work = argv[1];
    const int rounds = argc >= 3 ? std::atoi(argv[2]) : 3;
    if (argc == 4 && std::string(argv[3]) == "small") {
        smallFilesRow(work, "mkfs.xfs", "xfs", 3000);
        smallFilesRow(work, "mkfs.btrfs", "btrfs", 1200);
        return 0;
    }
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
    smallFilesRow(work, "mkfs.xfs", "xfs", 3000);
    smallFilesRow(work, "mkfs.btrfs", "btrfs", 1200);
    return 0;
}
