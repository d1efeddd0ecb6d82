// SPDX-License-Identifier: GPL-3.0-or-later
// Lists a directory of 100,000 files through the main window's
// ListDirectory, from the start of the listing to the final status, beside a
// plain enumeration of the same directory (directory_iterator, keeping the
// regular files' names, sorted). Each round runs in a fresh process, so that
// its peak memory is its own; rounds alternate and medians are compared.
//
//   listing_bench DIR            make DIR's files if needed, then compare
//   listing_bench --plain DIR    one plain round: prints seconds and peak KiB
//   listing_bench --window DIR   one ListDirectory round: the same
//   listing_bench --program DIR  the program as it opens its main window in
//                                DIR, until it is drawn and idle; the
//                                parent times the whole process
//
// The whole-program figure is the --program process's time in DIR less the
// same in an empty directory: start-up, reading, sorting, the directory box,
// the listing's first layout and paint, all but the splash's fixed wait.
#include "bench_support.h"
#include "bench_window.h"
#include "ui/main/listing.h"
#include "ui/main/main_window.h"
#include "ui/toolkit/design_units.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr int FileCount = 100000;

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void makeFiles(const std::string &dir)
{
    std::filesystem::create_directories(dir);
    if (std::distance(std::filesystem::directory_iterator(dir), {}) >= FileCount)
        return;
    for (int i = 0; i < FileCount; ++i) {
        std::string name = i % 1000 == 0 ? ".file-" : "file-"; // a few hidden
        name += std::to_string(i * 7919 % 100003);
        name += ".txt";
        std::ofstream(dir + "/" + name);
    }
}

int plainRound(const std::string &dir)
{
    std::size_t count = 0;
    const double seconds = bench::Seconds([&] {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        count = names.size();
    });
    std::printf("%.6f %ld %zu\n", seconds, peakKiB(), count);
    return 0;
}

int windowRound(int argc, char *argv[], const std::string &dir)
{
    QApplication app(argc, argv);
    bench::AnswerYes boxes;
    const auto window = bench::OpenMainWindow(boxes, dir);
    purgix::MainWindow &form = *window;

    const double seconds = bench::Seconds([&] { form.ListDirectory(QStringLiteral("Purgix Ready")); });
    // The view lays its items out once the event loop runs again.
    const double firstDraw = bench::Seconds([&] {
        form.listingView()->doItemsLayout();
        form.listingView()->viewport()->repaint();
    });
    // Scrolling: draw the listing at ten places from top to bottom.
    QScrollBar *bar = form.listingView()->verticalScrollBar();
    if (bar->maximum() == 0) {
        std::fprintf(stderr, "the listing did not lay out\n");
        return 1;
    }
    const double scrolling = bench::Seconds([&] {
        for (int step = 0; step <= 10; ++step) {
            bar->setValue(bar->maximum() * step / 10);
            form.listingView()->viewport()->repaint();
        }
    });
    std::printf("%.6f %ld %d %.6f %.6f\n", seconds, peakKiB(), form.listing()->rowCount(), scrolling / 11, firstDraw);
    return 0;
}

int programRound(int argc, char *argv[], const std::string &dir)
{
    QApplication app(argc, argv);
    purgix::UseDesignFonts();
    bench::AnswerYes boxes;
    const auto window = bench::OpenMainWindow(boxes, dir);
    // Idle: every event the first showing queued has been handled.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    QApplication::exec();
    std::printf("0 %ld %d\n", peakKiB(), window->listing()->rowCount());
    return 0;
}

// Wall-clock seconds of a whole child process.
double timedChild(const char *self, const char *mode, const std::string &dir, long &count)
{
    const std::string command = std::string("'") + self + "' " + mode + " '" + dir + "'";
    double seconds = 0;
    long peak = 0;
    int fields = 0;
    seconds = bench::Seconds([&] {
        FILE *out = popen(command.c_str(), "r");
        double unused = 0;
        fields = out ? std::fscanf(out, "%lf %ld %ld", &unused, &peak, &count) : 0;
        if (out)
            pclose(out);
    });
    if (fields < 3) {
        std::fprintf(stderr, "round failed: %s\n", command.c_str());
        std::exit(1);
    }
    return seconds;
}

struct Round {
    double seconds = 0;
    long peak = 0;
    long count = 0;
    double frame = 0;
    double firstDraw = 0;
};

Round runChild(const char *self, const char *mode, const std::string &dir)
{
    const std::string command = std::string("'") + self + "' " + mode + " '" + dir + "'";
    FILE *out = popen(command.c_str(), "r");
    Round round;
    if (!out || std::fscanf(out, "%lf %ld %ld %lf %lf", &round.seconds, &round.peak, &round.count, &round.frame,
                               &round.firstDraw) < 3) {
        std::fprintf(stderr, "round failed: %s\n", command.c_str());
        std::exit(1);
    }
    pclose(out);
    return round;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::string(argv[1]) == "--plain")
        return plainRound(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--window")
        return windowRound(argc, argv, argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--program")
        return programRound(argc, argv, argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: listing_bench DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    makeFiles(dir);

    const std::string empty = dir + "-empty";
    std::filesystem::create_directories(empty);

    std::vector<double> ours, theirs, frames, firstDraws, programs, programRatios;
    long ourPeak = 0, theirPeak = 0;
    for (int i = 0; i < 3; ++i) {
        long listed = 0, none = 0;
        const double full = timedChild(argv[0], "--program", dir, listed);
        const double bare = timedChild(argv[0], "--program", empty, none);
        const Round plain = runChild(argv[0], "--plain", dir);
        const Round window = runChild(argv[0], "--window", dir);
        if (window.count != plain.count) {
            std::fprintf(stderr, "listed %ld files, expected %ld\n", window.count, plain.count);
            return 1;
        }
        if (listed != plain.count || none != 0) {
            std::fprintf(stderr, "the program listed %ld files, expected %ld\n", listed, plain.count);
            return 1;
        }
        programs.push_back(full - bare);
        programRatios.push_back((full - bare) / plain.seconds);
        theirs.push_back(plain.seconds);
        ours.push_back(window.seconds);
        frames.push_back(window.frame);
        firstDraws.push_back(window.firstDraw);
        ourPeak = std::max(ourPeak, window.peak);
        theirPeak = std::max(theirPeak, plain.peak);
        std::printf("round %d: ListDirectory %.3f s, whole program %.3f s (%.3f s less %.3f s empty), plain %.3f s "
                    "(%ld files)\n",
                    i + 1, window.seconds, full - bare, full, bare, plain.seconds, window.count);
    }
    bench::Report("ListDirectory, 100,000 files (median)", bench::Median(ours), "directory_iterator + sort (median)",
                  bench::Median(theirs));
    std::printf("%-40s %10.3f s\n", "whole program, 100,000 files (median)", bench::Median(programs));
    std::printf("%-40s %10.2fx\n", "whole program / plain (median ratio)", bench::Median(programRatios));
    std::printf("%-40s %10ld KiB (whole program, window included)\n", "peak memory, ListDirectory", ourPeak);
    std::printf("%-40s %10ld KiB\n", "peak memory, plain", theirPeak);
    std::printf("%-40s %10.3f s\n", "then laying out and drawing the listing", bench::Median(firstDraws));
    std::printf("%-40s %10.2f ms\n", "one scrolled frame of the listing", bench::Median(frames) * 1000);
    return 0;
}
