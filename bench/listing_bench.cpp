// Lists a directory of 100,000 files through the main window's
// ListDirectory, from the start of the listing to the final status, beside a
// plain enumeration of the same directory (directory_iterator, keeping the
// regular files' names, sorted). Each round runs in a fresh process, so that
// its peak memory is its own; rounds alternate and medians are compared.
//
//   listing_bench DIR            make DIR's files if needed, then compare
//   listing_bench --plain DIR    one plain round: prints seconds and peak KiB
//   listing_bench --window DIR   one ListDirectory round: the same
#include "bench_support.h"
#include "bench_window.h"
#include "ui/main/form1.h"
#include "ui/main/listing.h"

#include <QApplication>
#include <QScrollBar>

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
    purgix::Form1 &form = *window;

    const double seconds = bench::Seconds([&] { form.ListDirectory(QStringLiteral("Purgix Ready")); });
    // The view lays its items out once the event loop runs again.
    const double firstDraw = bench::Seconds([&] {
        form.listView2()->doItemsLayout();
        form.listView2()->viewport()->repaint();
    });
    // Scrolling: draw the listing at ten places from top to bottom.
    QScrollBar *bar = form.listView2()->verticalScrollBar();
    if (bar->maximum() == 0) {
        std::fprintf(stderr, "the listing did not lay out\n");
        return 1;
    }
    const double scrolling = bench::Seconds([&] {
        for (int step = 0; step <= 10; ++step) {
            bar->setValue(bar->maximum() * step / 10);
            form.listView2()->viewport()->repaint();
        }
    });
    std::printf("%.6f %ld %d %.6f %.6f\n", seconds, peakKiB(), form.listing()->rowCount(), scrolling / 11, firstDraw);
    return 0;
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: listing_bench DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    makeFiles(dir);

    std::vector<double> ours, theirs, frames, firstDraws;
    long ourPeak = 0, theirPeak = 0;
    for (int i = 0; i < 3; ++i) {
        const Round plain = runChild(argv[0], "--plain", dir);
        const Round window = runChild(argv[0], "--window", dir);
        if (window.count != plain.count) {
            std::fprintf(stderr, "listed %ld files, expected %ld\n", window.count, plain.count);
            return 1;
        }
        theirs.push_back(plain.seconds);
        ours.push_back(window.seconds);
        frames.push_back(window.frame);
        firstDraws.push_back(window.firstDraw);
        ourPeak = std::max(ourPeak, window.peak);
        theirPeak = std::max(theirPeak, plain.peak);
        std::printf("round %d: ListDirectory %.3f s, plain %.3f s (%ld files)\n", i + 1, window.seconds, plain.seconds,
                    window.count);
    }
    bench::Report("ListDirectory, 100,000 files (median)", bench::Median(ours), "directory_iterator + sort (median)",
                  bench::Median(theirs));
    std::printf("%-40s %10ld KiB (whole program, window included)\n", "peak memory, ListDirectory", ourPeak);
    std::printf("%-40s %10ld KiB\n", "peak memory, plain", theirPeak);
    std::printf("%-40s %10.3f s\n", "then laying out and drawing the listing", bench::Median(firstDraws));
    std::printf("%-40s %10.2f ms\n", "one scrolled frame of the listing", bench::Median(frames) * 1000);
    return 0;
}
