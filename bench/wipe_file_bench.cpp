// SPDX-License-Identifier: GPL-3.0-or-later
// Wipes a cold 2 GiB file with the engine, and does the same disk work with
// dd in the same run: overwrite in place with a sync, remove, write a new
// file with a sync, remove. Rounds alternate; the median of the per-round
// ratios is reported, and so is how far each lets the page cache grow.
// Each round also wipes the file while another program holds it open for
// reading, so that no lease can be had and the fill is read back.
//
//   wipe_file_bench DIR [ROUNDS]        the comparison
//   wipe_file_bench --cold PATH BYTES   only make a cold file (for scripts)
#include "bench_support.h"
#include "wipe/wipe_file.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

namespace {

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::string(argv[1]) == "--cold") {
        bench::MakeColdFile(argv[2], std::strtoull(argv[3], nullptr, 10));
        return 0;
    }
    const std::string dir = argc > 1 ? argv[1] : ".";
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::uint64_t bytes = std::uint64_t(2) << 30;
    const std::string path = dir + "/purgix-bench-2GiB";

    std::vector<double> ours, theirs, ratios, oursCache, theirsCache, held, heldRatios;
    for (int round = 0; round < rounds; ++round) {
        double cache = 0;
        bench::MakeColdFile(path, bytes);
        ours.push_back(bench::TimedWithCache(
            [&] {
                if (!purgix::WipeFile(path).succeeded()) {
                    std::fprintf(stderr, "wipe failed\n");
                    std::exit(1);
                }
            },
            cache));
        oursCache.push_back(cache);

        bench::MakeColdFile(path, bytes);
        const std::string dd = "dd if=/dev/zero of='" + path + "' bs=1M count=2048 status=none ";
        theirs.push_back(bench::TimedWithCache(
            [&] {
                bench::Shell(dd + "conv=notrunc,fsync && rm '" + path + "' && " + dd + "conv=fsync && rm '" + path
                             + "'");
            },
            cache));
        theirsCache.push_back(cache);
        ratios.push_back(ours.back() / theirs.back());

        bench::MakeColdFile(path, bytes);
        const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        held.push_back(bench::TimedWithCache(
            [&] {
                if (!purgix::WipeFile(path).succeeded()) {
                    std::fprintf(stderr, "wipe of the file held open failed\n");
                    std::exit(1);
                }
            },
            cache));
        ::close(reader);
        heldRatios.push_back(held.back() / theirs.back());
        std::printf("round %d: engine %.3f s (cache +%.0f MiB), dd %.3f s (cache +%.0f MiB), ratio %.2f; "
                    "held open elsewhere %.3f s, ratio %.2f\n",
                    round + 1, ours.back(), oursCache.back(), theirs.back(), theirsCache.back(), ratios.back(),
                    held.back(), heldRatios.back());
    }
    bench::Report("WipeFile, cold 2 GiB (median)", bench::Median(ours), "dd overwrite+rm+write+rm (median)",
                  bench::Median(theirs));
    std::printf("%-40s %10.2fx\n", "median of the per-round ratios", bench::Median(ratios));
    std::printf("%-40s %10.2fx\n", "the same, file held open (read back)", bench::Median(heldRatios));
    std::printf("%-40s %10.0f MiB\n", "page cache peak growth, engine (max)", *std::max_element(oursCache.begin(), oursCache.end()));
    std::printf("%-40s %10.0f MiB\n", "page cache peak growth, dd (max)", *std::max_element(theirsCache.begin(), theirsCache.end()));
    return 0;
}
