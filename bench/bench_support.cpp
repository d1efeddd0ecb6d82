// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace bench {

namespace {

// Kibibytes of page cache now, from /proc/meminfo.
long cachedKiB()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long value = 0;
    std::string unit;
    // Each pass takes three tokens: label, number, unit. The lines up to "Cached:" all carry a
    // unit, so the tokens stay aligned that far, and the exact match passes over "SwapCached:".
    while (meminfo >> key >> value >> unit) {
        if (key == "Cached:")
            return value;
    }
    return 0;
}

} // namespace

// A second thread samples the cache about every 20 ms while `work` runs on the calling thread, so
// a spike shorter than that can be missed.
double TimedWithCache(const std::function<void()> &work, double &peakGrowthMiB)
{
    const long start = cachedKiB();
    std::atomic<bool> done{false};
    std::atomic<long> peak{start};
    std::thread sampler([&] {
        while (!done) {
            const long now = cachedKiB();
            // Only the sampler writes `peak` once it has started, so a plain compare and store is
            // enough.
            if (now > peak)
                peak = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const double seconds = Seconds(work);
    // The flag must be set before the join, or the sampler would loop forever. The join is outside
    // the measured time, and after it `peak` is final.
    done = true;
    sampler.join();
    // From 1,000,000 KiB to a peak of 1,512,000 KiB gives 500 MiB. The result is never negative,
    // as `peak` begins at `start`.
    peakGrowthMiB = double(peak - start) / 1024.0;
    return seconds;
}

double Seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // With four values this averages indices 1 and 2; with three it takes index 1. The vector must
    // not be empty.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The fsync has to precede POSIX_FADV_DONTNEED, because dirty pages are not dropped from the
// cache.
void MakeColdFile(const std::string &path, std::uint64_t bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::vector<char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = char('a' + i % 26);
    for (std::uint64_t done = 0; done < bytes;) {
        const std::size_t n = std::min<std::uint64_t>(block.size(), bytes - done);
        // A short write counts as a failure too, for instance when the disk fills up.
        if (::write(fd, block.data(), n) != ssize_t(n)) {
            std::perror("write");
            std::exit(1);
        }
        done += n;
    }
    ::fsync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void Shell(const std::string &command)
{
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

long ResidentKiB()
{
    // What was freed is given back first, so that what is counted is what
    // is held.
    ::malloc_trim(0);
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1)
            break;
    }
    std::fclose(status);
    return kib;
}

void Report(const std::string &what, double ours, const std::string &reference, double theirs)
{
    std::printf("%-40s %10.3f s\n", what.c_str(), ours);
    std::printf("%-40s %10.3f s\n", reference.c_str(), theirs);
    std::printf("%-40s %10.2fx\n", "ratio", ours / theirs);
}

} // namespace bench
