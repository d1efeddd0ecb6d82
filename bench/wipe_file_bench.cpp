// Wipes a cold 1 GiB file with the engine, and does the same disk work with
// dd in the same run: overwrite in place with a sync, remove, write a new
// file with a sync, remove. Rounds alternate; medians are compared.
#include "bench_support.h"
#include "wipe/wipe_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char *argv[])
{
    const std::string dir = argc > 1 ? argv[1] : ".";
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::uint64_t bytes = std::uint64_t(1) << 30;
    const std::string path = dir + "/purgix-bench-1GiB";

    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        bench::MakeColdFile(path, bytes);
        ours.push_back(bench::Seconds([&] {
            if (!purgix::WipeFile(path).succeeded()) {
                std::fprintf(stderr, "wipe failed\n");
                std::exit(1);
            }
        }));

        bench::MakeColdFile(path, bytes);
        const std::string dd = "dd if=/dev/zero of='" + path + "' bs=1M count=1024 status=none ";
        theirs.push_back(bench::Seconds([&] {
            bench::Shell(dd + "conv=notrunc,fsync && rm '" + path + "' && " + dd + "conv=fsync && rm '" + path + "'");
        }));
        std::printf("round %d: engine %.3f s, dd %.3f s\n", round + 1, ours.back(), theirs.back());
    }
    bench::Report("WipeFile, 1 GiB (median)", bench::Median(ours), "dd overwrite+rm+write+rm (median)",
                  bench::Median(theirs));
    return 0;
}
