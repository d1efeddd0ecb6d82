// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Wall-clock seconds that `work` takes.
double Seconds(const std::function<void()> &work);

double Median(std::vector<double> values);

// Writes `bytes` of non-blank data to `path`, forces it to disk and drops it
// from the page cache, so that what follows meets the file as it would cold.
void MakeColdFile(const std::string &path, std::uint64_t bytes);

// Runs a shell command; stops the benchmark if it fails.
void Shell(const std::string &command);

// The process's resident memory now, in KiB (VmRSS), once what was freed
// has been given back.
long ResidentKiB();

// Runs `work` while sampling the page cache; returns seconds, and the
// cache's peak growth over its size at the start in `peakGrowthMiB`.
double TimedWithCache(const std::function<void()> &work, double &peakGrowthMiB);

// Prints one benchmark's figures and their ratio.
void Report(const std::string &what, double ours, const std::string &reference, double theirs);

} // namespace bench
