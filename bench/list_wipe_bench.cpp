// SPDX-License-Identifier: GPL-3.0-or-later
// List wipes of many files of 4 KiB through the toolbar's wipe (its
// question answered Yes by a stand-in for the message boxes): 1,000 in one
// folder, and 10,000 in 100 folders put on the list as a folder is; each
// beside find … -exec shred -n 1 -u {} + on fresh copies of the same
// files, in the same run. Rounds alternate; medians are compared. Then
// 10,000 files each with a thumbnail wiped, beside the same wipe without
// thumbnails; and 10,000 files put on the list at once, beside an lstat of
// each.
#include "bench_support.h"
#include "bench_window.h"
#include "app/files_to_add.h"
#include "platform/desktop_traces.h"
#include "platform/folder_walk.h"
#include "ui/main/delete_list.h"
#include "ui/main/main_toolbar.h"
#include "ui/main/main_window.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <filesystem>

#include <sys/stat.h>

namespace {

constexpr int FileCount = 1000;
constexpr std::uint64_t FileBytes = 4096;

// `count` fresh files spread over `folders` folders in `dir`, which may be
// the working directory: emptied, not removed.
void makeFiles(const std::string &dir, int count, int folders)
{
    std::filesystem::create_directories(dir);
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    for (int i = 0; i < count; ++i) {
        const std::string folder = folders > 1 ? dir + "/folder-" + std::to_string(i % folders) : dir;
        std::filesystem::create_directories(folder);
        bench::MakeColdFile(folder + "/file-" + std::to_string(i), FileBytes);
    }
}

// The files under `dir` put on the list as a folder is, and wiped through
// the toolbar: the seconds it took, or a negative number when files stayed.
double timedListWipe(purgix::MainWindow &form, const std::string &dir)
{
    form.refreshListing();
    purgix::FolderFinds finds;
    purgix::WalkFolder(QByteArray::fromStdString(dir), finds);
    form.deleteList()->clearList();
    form.putOnDeleteList(std::move(finds.files));
    // The wipe runs beside the window; the harness waits for its end.
    const double seconds = bench::Seconds([&] {
        QEventLoop untilDone;
        QObject::connect(&form, &purgix::MainWindow::listWipeFinished, &untilDone, &QEventLoop::quit);
        form.toolbarButtonClick(purgix::MainToolbar::WipePosition);
        if (form.wiping())
            untilDone.exec();
    });
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            std::fprintf(stderr, "the list wipe left files behind\n");
            return -1;
        }
    }
    return seconds;
}

// A thumbnail of the file at `path` in `cache`'s normal size, as
// thumbnailers write one: a PNG named by the MD5 of its location, saying
// in its text which location it shows. Returns its path.
std::string writeThumbnail(const std::string &cache, const std::string &path)
{
    const QByteArray uri = purgix::FileUri(QByteArray::fromStdString(path));
    const std::string folder = cache + "/thumbnails/normal";
    std::filesystem::create_directories(folder);
    const std::string thumbnail =
        folder + "/" + QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex().toStdString() + ".png";
    QImage image(128, 96, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(uri));
    image.setText(QStringLiteral("Thumb::MTime"), QStringLiteral("1700000000"));
    image.save(QString::fromStdString(thumbnail), "PNG");
    return thumbnail;
}

// 10,000 files in 100 folders, each with a thumbnail, wiped through the
// list; beside the same wipe of files without thumbnails, round by round.
bool compareThumbnails(purgix::MainWindow &form, const std::string &work, const std::string &cache)
{
    const std::string dir = work + "/ours";
    constexpr int Count = 10 * FileCount;
    std::vector<double> with, without;
    for (int round = 0; round < 3; ++round) {
        makeFiles(dir, Count, 100);
        std::vector<std::string> thumbnails;
        for (int i = 0; i < Count; ++i)
            thumbnails.push_back(
                writeThumbnail(cache, dir + "/folder-" + std::to_string(i % 100) + "/file-" + std::to_string(i)));
        with.push_back(timedListWipe(form, dir));
        for (const std::string &thumbnail : thumbnails) {
            if (std::filesystem::exists(thumbnail)) {
                std::fprintf(stderr, "a thumbnail of a wiped file stayed: %s\n", thumbnail.c_str());
                return false;
            }
        }
        makeFiles(dir, Count, 100);
        without.push_back(timedListWipe(form, dir));
        if (with.back() < 0 || without.back() < 0)
            return false;
        std::printf("round %d: with thumbnails %.3f s, without %.3f s\n", round + 1, with.back(), without.back());
    }
    bench::Report("list wipe, 10,000 x 4 KiB with a thumbnail each (median)", bench::Median(with),
                  "the same wipe, no thumbnails (median)", bench::Median(without));
    return true;
}

// Times wipes of `count` files in `folders` folders: the list wipe, and
// shred over the same tree, round by round; reports the medians.
bool compareWithShred(purgix::MainWindow &form, const std::string &work, int count, int folders, int rounds,
                      const std::string &what)
{
    const std::string ourDir = work + "/ours";
    const std::string shredDir = work + "/shred";
    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        makeFiles(ourDir, count, folders);
        ours.push_back(timedListWipe(form, ourDir));
        if (ours.back() < 0)
            return false;
        makeFiles(shredDir, count, folders);
        theirs.push_back(
            bench::Seconds([&] { bench::Shell("find '" + shredDir + "' -type f -exec shred -n 1 -u {} +"); }));
        std::printf("round %d: list wipe %.3f s, shred %.3f s\n", round + 1, ours.back(), theirs.back());
    }
    bench::Report(what + " (median)", bench::Median(ours), "find -exec shred -n 1 -u {} + (median)",
                  bench::Median(theirs));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // PART: "wipe", "list" or "thumbnails" alone, when working on one of
    // them; "small", the 1,000 files alone, in 20 folders of 50 (for a slow
    // file system, such as FAT through FUSE, whose every lookup reads its
    // folder through: of 1,000 in one folder fusefat had made 763 after six
    // minutes, before either wipe started).
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: list_wipe_bench DIR [wipe|list|small|thumbnails]\n");
        return 2;
    }
    const std::string work = argv[1];
    const std::string part = argc == 3 ? argv[2] : "";
    const std::string ourDir = work + "/ours";
    std::filesystem::create_directories(ourDir);

    // The desktop's caches and lists are the bench's own: a wipe looks for
    // thumbnails and recent-list entries of every file it wipes.
    const std::string cache = work + "/cache";
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(cache));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(work + "/data"));
    QApplication app(argc, argv);
    bench::AnswerYes boxes;
    const auto window = bench::OpenMainWindow(boxes, ourDir);
    purgix::MainWindow &form = *window;

    if (part == "thumbnails")
        return compareThumbnails(form, work, cache) ? 0 : 1;
    if (part == "small")
        return compareWithShred(form, work, FileCount, 20, 3, "list wipe, 1,000 x 4 KiB in 20 folders") ? 0 : 1;
    if (part != "list"
        && (!compareWithShred(form, work, FileCount, 1, 3, "list wipe, 1,000 x 4 KiB")
            || !compareWithShred(form, work, 10 * FileCount, 100, 3, "list wipe, 10,000 x 4 KiB in 100 folders")))
        return 1;
    if (part == "wipe")
        return 0;
    if (part.empty() && !compareThumbnails(form, work, cache))
        return 1;

    // Putting 10,000 files on the list at once (what `purgix --add` does),
    // beside looking each of them up with lstat.
    const std::string manyDir = work + "/many";
    std::filesystem::create_directories(manyDir);
    QByteArrayList many;
    for (int i = 0; i < 10 * FileCount; ++i) {
        const std::string path = manyDir + "/file-" + std::to_string(i);
        std::FILE *file = std::fopen(path.c_str(), "w");
        if (file)
            std::fclose(file);
        many << QByteArray::fromStdString(path);
    }
    std::vector<double> adding, looking;
    for (int round = 0; round < 3; ++round) {
        form.deleteList()->clearList();
        adding.push_back(bench::Seconds([&] { form.putOnDeleteList(many); }));
        looking.push_back(bench::Seconds([&] {
            for (const QByteArray &path : std::as_const(many)) {
                struct stat st {};
                ::lstat(path.constData(), &st);
            }
        }));
        if (form.deleteList()->count() != many.size()) {
            std::fprintf(stderr, "not every file came onto the list\n");
            return 1;
        }
    }
    bench::Report("putting 10,000 files on the list (median)", bench::Median(adding), "lstat of each (median)",
                  bench::Median(looking));
    // A folder of many files put on the list, as `purgix --add FOLDER`
    // does: walked and each file looked up, then listed; beside a plain
    // walk of the same folder with an lstat of each file. And the memory
    // the list holds them in.
    for (const int count : {100000, 1000000}) {
        const std::string folder = work + "/folder-" + std::to_string(count);
        std::filesystem::create_directories(folder);
        for (int i = 0; i < count; ++i) {
            const std::string path = folder + "/f" + std::to_string(i);
            std::FILE *file = std::fopen(path.c_str(), "w");
            if (!file) {
                std::fprintf(stderr, "cannot make %s\n", path.c_str());
                return 1;
            }
            std::fclose(file);
        }
        form.deleteList()->clearList();
        const long before = bench::ResidentKiB();
        double walking = 0, listing = 0;
        {
            purgix::FilesToAdd sorted;
            walking = bench::Seconds(
                [&] { sorted = purgix::SortFilesToAdd({QByteArray::fromStdString(folder)}, "/"); });
            listing = bench::Seconds([&] { form.putOnDeleteList(std::move(sorted.chosen)); });
        }
        const double ours = walking + listing;
        std::printf("%-45s %.3f s\n", "of which on the window thread", listing);
        // What is left once the search's own findings are gone: the list.
        const long grown = bench::ResidentKiB() - before;
        const double plain = bench::Seconds([&] {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
                struct stat st {};
                ::lstat(entry.path().c_str(), &st);
            }
        });
        if (form.deleteList()->count() != count) {
            std::fprintf(stderr, "not every file of the folder came onto the list\n");
            return 1;
        }
        const std::string what = count == 100000 ? "a folder of 100,000 files onto the list" : "a folder of 1,000,000 files onto the list";
        bench::Report(what, ours, "walk and lstat of each", plain);
        std::printf("%-45s %ld MiB\n", "memory the list grew by", grown / 1024);
        form.deleteList()->clearList();
        std::filesystem::remove_all(folder);
    }
    return 0;
}
