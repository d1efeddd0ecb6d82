// SPDX-License-Identifier: GPL-3.0-or-later
// Where people keep their files: one table over the file systems a Linux
// desktop mounts (loop images, FUSE as sticks and NTFS disks are mounted,
// memory, overlays) and the ways a file is wiped (the command line, a list
// of small files, a folder through the list). Each row writes a marker of
// its own, wipes, unmounts and counts the marker in the raw image: none may
// be left, the run must end well, and no box but the question may come.
#include "app/command_line_wipe.h"
#include "app/exit_status.h"
#include "app/files_to_add.h"
#include "mounted_image.h"
#include "run_command.h"
#include "scripted_message_boxes.h"
#include "test_dir.h"
#include "ui/main/main_window.h"
#include "ui/toolkit/accessibility.h"
#include "wipe/file_services.h"
#include "wipe/folder_removal.h"
#include "wipe/wipe_failure.h"
#include "wipe/wipe_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace purgix;

namespace {

enum class Way { CommandLine, ListOfFiles, Folder };

constexpr int ListFiles = 20;
constexpr int FolderFiles = 50;
constexpr int SmallFileBytes = 3000;
// Long enough to be wiped alone, with a fill of many lines.
constexpr int CommandLineFileBytes = 300 * 1024;

const QByteArray LowerMarker("PURGIX-MATRIX-LOWER-LAYER-COPY\n");

// Every name under `folder`, its own layout's (lost+found) left out.
QStringList namesUnder(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next().mid(folder.size() + 1);
        if (!name.startsWith(QLatin1String("lost+found")))
            names << name;
    }
    return names;
}

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A file system mounted for one row: where its files go, and the image
// whose raw bytes are counted afterwards (none for memory).
class Place {
public:
    Place(const TestDir &dir, const QString &kind)
    {
        if (::geteuid() != 0) {
            m_skipReason = QStringLiteral("mounting file systems needs root");
            return;
        }
        if (kind == QLatin1String("tmpfs")) {
            m_root = dir.filePath(QStringLiteral("memory"));
            QDir().mkpath(m_root);
            m_mounts << m_root;
            if (!RunCommand(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                      QStringLiteral("size=64m"), QStringLiteral("tmpfs"), m_root}))
                fail(QStringLiteral("this machine cannot mount tmpfs"));
            return;
        }
        if (kind.startsWith(QLatin1String("overlay"))) {
            mountOverlay(dir, kind);
            return;
        }
        struct Kind {
            const char *name, *mkfs;
            int sizeMiB;
            const char *mountCommand;
        };
        static const Kind kinds[] = {
            {"ext4", "mkfs.ext4", 64, ""},
            {"ext4, 128-byte inodes (no birth time)", "mkfs.ext4 -I 128", 64, ""},
            {"xfs", "mkfs.xfs", 320, ""},
            {"btrfs", "mkfs.btrfs", 128, ""},
            {"fat through FUSE (fusefat)", "mkfs.vfat", 64, "fusefat -o rw+"},
            {"exfat through FUSE (exfat-fuse)", "mkfs.exfat", 64, "mount -o loop -t exfat-fuse"},
            {"ntfs through FUSE (ntfs-3g)", "mkfs.ntfs -F -Q", 64, "mount -o loop -t ntfs-3g"},
        };
        for (const Kind &each : kinds) {
            if (kind == QLatin1String(each.name)) {
                m_image = std::make_unique<MountedImage>(dir, QLatin1String(each.mkfs), each.sizeMiB, QString(),
                                                         QStringList(), QLatin1String(each.mountCommand));
                m_skipReason = m_image->skipReason();
                m_root = m_image->mountPoint();
            }
        }
    }

    ~Place()
    {
        unmount();
    }

    QString skipReason() const { return m_skipReason; }
    QString root() const { return m_root; }
    // Files put here before the overlay is mounted lie in its lower layer.
    QString lowerLayer() const { return m_lower; }
    QString upperLayer() const { return m_upper; }
    bool hasImage() const { return m_image != nullptr; }

    // Unmounts everything, so that the image holds all that was written.
    bool unmount()
    {
        bool all = true;
        while (!m_mounts.isEmpty())
            all = RunCommand(QStringLiteral("umount"), {m_mounts.takeLast()}) && all;
        return (!m_image || m_image->unmount()) && all;
    }

    qint64 countInImage(const QByteArray &marker) const { return CountInFile(m_image->image(), marker); }

private:
    void fail(const QString &reason)
    {
        m_skipReason = reason;
        m_mounts.clear();
    }

    // The layers on an ext4 image; "lower only" rows put their files in
    // the lower layer before the overlay is mounted (see lowerLayer()).
    void mountOverlay(const TestDir &dir, const QString &kind)
    {
        m_image = std::make_unique<MountedImage>(dir, QStringLiteral("mkfs.ext4"), 64);
        if (!m_image->isMounted()) {
            m_skipReason = m_image->skipReason();
            return;
        }
        const QString top = m_image->mountPoint();
        m_lower = top + QStringLiteral("/lower");
        m_upper = top + QStringLiteral("/upper");
        m_root = dir.filePath(QStringLiteral("merged"));
        for (const QString &folder : {m_lower, m_upper, top + QStringLiteral("/work"), m_root})
            QDir().mkpath(folder);
        m_overlayOptions = QStringLiteral("lowerdir=%1,upperdir=%2,workdir=%3").arg(m_lower, m_upper, top + QStringLiteral("/work"));
        if (!kind.contains(QLatin1String("lower")) && !kind.contains(QLatin1String("copied")))
            mountMerged();
    }

public:
    // Mounts the overlay, once its lower layer holds what it should.
    bool mountMerged()
    {
        if (!RunCommand(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("overlay"), QStringLiteral("overlay"),
                                                  QStringLiteral("-o"), m_overlayOptions, m_root})) {
            m_skipReason = QStringLiteral("this machine cannot mount an overlay");
            return false;
        }
        m_mounts << m_root;
        return true;
    }

private:
    std::unique_ptr<MountedImage> m_image;
    QStringList m_mounts; // besides the image, in the order mounted
    QString m_root, m_lower, m_upper, m_overlayOptions;
    QString m_skipReason;
};

// Reads each file of a folder whenever it changes, as desktop indexers
// and thumbnailers do, until stopped.
class Indexer {
public:
    explicit Indexer(const QString &folder)
        : m_folder(QFile::encodeName(folder))
    {
        m_inotify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ::inotify_add_watch(m_inotify, m_folder.constData(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE);
        m_thread = std::thread([this] { run(); });
    }
    ~Indexer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_inotify);
    }
    int filesRead() const { return m_read; }

private:
    void run()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        while (!m_stop) {
            pollfd ready{m_inotify, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0)
                continue;
            const ssize_t length = ::read(m_inotify, buffer, sizeof buffer);
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0) {
                    QFile file(QFile::decodeName(m_folder + '/' + event->name));
                    if (file.open(QIODevice::ReadOnly)) {
                        file.readAll();
                        ++m_read;
                    }
                }
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    QByteArray m_folder;
    int m_inotify = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_read{0};
    std::thread m_thread;
};

} // namespace

class FileSystemMatrixTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void wipedEverywhere_data();
    void wipedEverywhere();
    void overlayLowerLayerIsNeverCopiedUp_data();
    void overlayLowerLayerIsNeverCopiedUp();
    void anIndexerBesideTheListWipe();
    void aWriterBesideAReader_data();
    void aWriterBesideAReader();
    void filesRenumberedMeanwhile_data();
    void filesRenumberedMeanwhile();
    void namesGoWhereTheyCan_data();
    void namesGoWhereTheyCan();

private:
    // Wipes `paths` (and the `folder`, if any) through the main window's
    // list, Yes to its question; the boxes asked, including the question.
    QList<AskedBox> wipeThroughTheList(const QString &root, const QStringList &paths, const QString &folder = {});
};

void FileSystemMatrixTest::initTestCase()
{
    InstallAccessibility(); // as the program does, before any window
}

void FileSystemMatrixTest::wipedEverywhere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("way");
    const char *kinds[] = {"ext4",
                           "ext4, 128-byte inodes (no birth time)",
                           "xfs",
                           "btrfs",
                           "tmpfs",
                           "overlay, upper layer only",
                           "overlay, copied up",
                           "fat through FUSE (fusefat)",
                           "exfat through FUSE (exfat-fuse)",
                           "ntfs through FUSE (ntfs-3g)"};
    const std::pair<Way, const char *> ways[] = {
        {Way::CommandLine, "one file by the command line"},
        {Way::ListOfFiles, "20 small files through the list"},
        {Way::Folder, "a folder of 50 through the list"},
    };
    for (const char *kind : kinds) {
        for (const auto &[way, name] : ways) {
            // A copied-up file is one file; the others stand for many.
            if (QByteArray(kind).contains("copied") && way != Way::CommandLine)
                continue;
            QTest::addRow("%s: %s", kind, name) << QString::fromLatin1(kind) << int(way);
        }
    }
}

void FileSystemMatrixTest::wipedEverywhere()
{
    QFETCH(QString, kind);
    QFETCH(int, way);
    TestDir dir;
    Place place(dir, kind);
    if (!place.skipReason().isEmpty())
        QSKIP(qPrintable(place.skipReason()));
    const QByteArray marker = QByteArray("PURGIX-MATRIX-") + QTest::currentDataTag() + '\n';

    QStringList paths;
    QString folder;
    if (way == int(Way::CommandLine)) {
        if (kind.contains(QLatin1String("copied"))) {
            // Its old version stays in the lower layer, as the question warns;
            // the copy above it is what the wipe must reach.
            QVERIFY(WriteDurably(place.lowerLayer() + QStringLiteral("/secret"), MarkerBytes(LowerMarker, CommandLineFileBytes)));
            QVERIFY(place.mountMerged());
        }
        paths << place.root() + QStringLiteral("/secret");
        QVERIFY(WriteDurably(paths.last(), MarkerBytes(marker, CommandLineFileBytes)));
    } else if (way == int(Way::ListOfFiles)) {
        for (int i = 0; i < ListFiles; ++i) {
            paths << place.root() + QStringLiteral("/note-%1.txt").arg(i);
            QVERIFY(WriteDurably(paths.last(), MarkerBytes(marker, SmallFileBytes + i)));
        }
    } else {
        folder = place.root() + QStringLiteral("/photos");
        for (int i = 0; i < FolderFiles; ++i) {
            const QString sub = folder + (i % 2 ? QStringLiteral("/2024/summer") : QString());
            QVERIFY(QDir().mkpath(sub));
            paths << sub + QStringLiteral("/img-%1.jpg").arg(i);
            QVERIFY(WriteDurably(paths.last(), MarkerBytes(marker, SmallFileBytes + i)));
        }
    }
    ::sync();

    QList<AskedBox> asked;
    if (way == int(Way::CommandLine)) {
        ScriptedMessageBoxes boxes;
        boxes.answers = {MessageAnswer::Yes};
        CommandLineWipe wipe(QFile::encodeName(paths.first()), boxes);
        QSignalSpy finished(&wipe, &CommandLineWipe::finished);
        const std::optional<int> refused = wipe.start();
        QVERIFY2(!refused, qPrintable(boxes.asked.value(0).text));
        QVERIFY(finished.wait(60000));
        asked = boxes.asked;
        QCOMPARE(finished.at(0).at(0).toInt(), int(ExitStatus::Done));
    } else {
        asked = wipeThroughTheList(place.root(), paths, folder);
    }
    QCOMPARE(asked.size(), 1);

    // Nothing left of the files, nor of the file system's own hiding places
    // for removed open files (".fuse_hidden…"), nor of the folder.
    QCOMPARE(namesUnder(place.root()), QStringList());
    if (!place.hasImage())
        return;
    QVERIFY(place.unmount());
    // A copy-on-write file system writes the fill to new blocks: the old
    // ones are out of the wipe's reach, and the question says so.
    if (kind == QLatin1String("btrfs")) {
        QVERIFY2(asked.first().text.contains(QLatin1String("copies of old data")), qPrintable(asked.first().text));
        return;
    }
    QCOMPARE(place.countInImage(marker), 0);
    if (kind.contains(QLatin1String("copied")))
        QVERIFY(place.countInImage(LowerMarker) > 0); // the lower layer is out of reach, as warned
}

void FileSystemMatrixTest::overlayLowerLayerIsNeverCopiedUp_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("readable") << 0644;
    QTest::newRow("mode 0200: write-only") << 0200;
}

// A file whose data lies only in the overlay's lower layer is refused
// before the question, and nothing is opened for writing: nothing is
// copied up.
void FileSystemMatrixTest::overlayLowerLayerIsNeverCopiedUp()
{
    QFETCH(int, mode);
    TestDir dir;
    Place place(dir, QStringLiteral("overlay, lower layer only"));
    if (!place.skipReason().isEmpty())
        QSKIP(qPrintable(place.skipReason()));
    const QByteArray contents = MarkerBytes(LowerMarker, CommandLineFileBytes);
    QVERIFY(WriteDurably(place.lowerLayer() + QStringLiteral("/secret"), contents));
    QCOMPARE(::chmod(QFile::encodeName(place.lowerLayer() + QStringLiteral("/secret")).constData(), mode_t(mode)), 0);
    QVERIFY(place.mountMerged());
    const QString path = place.root() + QStringLiteral("/secret");

    ScriptedMessageBoxes boxes;
    boxes.answers = {MessageAnswer::Yes};
    CommandLineWipe wipe(QFile::encodeName(path), boxes);
    QSignalSpy finished(&wipe, &CommandLineWipe::finished);
    const std::optional<int> refused = wipe.start();
    QCOMPARE(refused, std::optional<int>(ExitStatus::WipeFailed));
    QCOMPARE(boxes.asked.size(), 1);
    QVERIFY2(boxes.asked.last().text.startsWith(QStringLiteral("The file ") + path + QStringLiteral(" could not be wiped")),
             qPrintable(boxes.asked.last().text));
    QVERIFY(boxes.asked.last().text.endsWith(
        QString::fromStdString(WipeReasonText({WipeFailure::Locate, 0, WipeRefusal::LowerLayer}))));
    QCOMPARE(namesUnder(place.upperLayer()), QStringList());
    QCOMPARE(readAll(path), contents);
}

// An indexer reads every file as it changes, beside a list wipe of 20: it
// only reads, so every file is wiped all the same.
void FileSystemMatrixTest::anIndexerBesideTheListWipe()
{
    TestDir dir;
    Place place(dir, QStringLiteral("ext4"));
    if (!place.skipReason().isEmpty())
        QSKIP(qPrintable(place.skipReason()));
    const QByteArray marker("PURGIX-MATRIX-INDEXED\n");
    QStringList paths;
    for (int i = 0; i < ListFiles; ++i) {
        paths << place.root() + QStringLiteral("/indexed-%1.txt").arg(i);
        QVERIFY(WriteDurably(paths.last(), MarkerBytes(marker, SmallFileBytes + i)));
    }
    ::sync();
    std::unique_ptr<Indexer> indexer = std::make_unique<Indexer>(place.root());
    const QList<AskedBox> asked = wipeThroughTheList(place.root(), paths);
    const int filesRead = indexer->filesRead();
    indexer.reset();
    QCOMPARE(asked.size(), 1);
    QVERIFY(filesRead > 0); // it did read beside the wipe
    QCOMPARE(namesUnder(place.root()), QStringList());
    QVERIFY(place.unmount());
    QCOMPARE(place.countInImage(marker), 0);
}

void FileSystemMatrixTest::aWriterBesideAReader_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("writes");
    for (const char *kind : {"ext4", "fat through FUSE (fusefat)"}) {
        QTest::addRow("%s, a writer", kind) << QString::fromLatin1(kind) << true;
        QTest::addRow("%s, no writer", kind) << QString::fromLatin1(kind) << false;
    }
}

// A viewer holds the file open for reading, so no lease can be had; another
// program opens it for writing as pass 1's fill ends and writes the old
// text back. The wipe must say so; without that writer it must succeed,
// leaving nothing in the image once the viewer lets go.
void FileSystemMatrixTest::aWriterBesideAReader()
{
    QFETCH(QString, kind);
    QFETCH(bool, writes);
    TestDir dir;
    Place place(dir, kind);
    if (!place.skipReason().isEmpty())
        QSKIP(qPrintable(place.skipReason()));
    const QByteArray marker = QByteArray("PURGIX-MATRIX-") + QTest::currentDataTag() + '\n';
    const QString path = place.root() + QStringLiteral("/letter.txt");
    const QByteArray old = MarkerBytes(marker, 3 * 1024 * 1024);
    QVERIFY(WriteDurably(path, old));
    ::sync();
    auto viewer = std::make_unique<QFile>(path);
    QVERIFY(viewer->open(QIODevice::ReadOnly));

    const QByteArray encoded = QFile::encodeName(path);
    bool pass1 = true;
    WipeProgress progress;
    progress.stage = [&](WipeStage stage) { pass1 = stage == WipeStage::Pass1Overwrite; };
    progress.bytes = [&](std::uint64_t done, std::uint64_t total) {
        if (!pass1 || done < total || !std::exchange(writes, false))
            return;
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::pwrite(fd, old.constData(), 64 * 1024, 0), ssize_t(64 * 1024));
        ::close(fd);
    };
    const bool writer = writes;
    const WipeResult result = WipeFile(encoded.toStdString(), progress);
    QCOMPARE(result.refusal, writer ? WipeRefusal::WrittenMeanwhile : WipeRefusal::None);
    QCOMPARE(result.failure, writer ? WipeFailure::Destroy : WipeFailure::None);
    viewer.reset();
    // FUSE keeps a removed open file as ".fuse_hidden…" until the viewer lets go.
    QTRY_COMPARE_WITH_TIMEOUT(namesUnder(place.root()), QStringList(), 10000);
    if (writer)
        return;
    QVERIFY(place.unmount());
    QCOMPARE(place.countInImage(marker), 0);
}

void FileSystemMatrixTest::filesRenumberedMeanwhile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("fat") << QStringLiteral("fat through FUSE (fusefat)");
    QTest::addRow("exfat") << QStringLiteral("exfat through FUSE (exfat-fuse)");
}

// fusefat and exfat-fuse number files as the kernel looks them up: once it
// forgets them, a list made earlier holds numbers that name nothing. The
// files are found again by folder, name, size and times; one replaced
// meanwhile is still refused, and the folder that keeps it stays.
void FileSystemMatrixTest::filesRenumberedMeanwhile()
{
    QFETCH(QString, kind);
    TestDir dir;
    Place place(dir, kind);
    if (!place.skipReason().isEmpty())
        QSKIP(qPrintable(place.skipReason()));
    const QString folder = place.root() + QStringLiteral("/stick");
    const QString kept = place.root() + QStringLiteral("/other");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
    QVERIFY(QDir().mkpath(kept));
    const QByteArray marker = QByteArray("PURGIX-MATRIX-RENUMBERED-") + QTest::currentDataTag() + '\n';
    for (int i = 0; i < 6; ++i)
        QVERIFY(WriteDurably(folder + (i % 2 ? QStringLiteral("/inner") : QString()) + QStringLiteral("/f%1").arg(i),
                             MarkerBytes(marker, SmallFileBytes + i)));
    const QString replaced = kept + QStringLiteral("/replaced");
    QVERIFY(WriteDurably(replaced, MarkerBytes(marker, SmallFileBytes)));
    FilesToAdd sorted = SortFilesToAdd({QFile::encodeName(folder), QFile::encodeName(replaced)},
                                       QFile::encodeName(place.root()));
    QCOMPARE(sorted.chosen.size(), std::size_t(7));
    const ino_t before = inodeOf(replaced);

    QVERIFY(DropCaches());
    QVERIFY(QFile::remove(replaced));
    QVERIFY(WriteDurably(replaced, QByteArray(SmallFileBytes + 1, 'x')));
    QVERIFY(DropCaches());
    QVERIFY2(inodeOf(folder + QStringLiteral("/f0")) != sorted.chosen.front().inode || inodeOf(replaced) != before,
             "the file system kept its numbers: nothing here was renumbered");

    const std::vector<WipeResult> results = WipeFiles(sorted.chosen, {}, SystemFileServices());
    for (std::size_t i = 0; i < results.size(); ++i) {
        const bool isReplaced = QFile::decodeName(QByteArray::fromStdString(sorted.chosen[i].path)) == replaced;
        QCOMPARE(results[i].refusal, isReplaced ? WipeRefusal::FileChanged : WipeRefusal::None);
        QCOMPARE(results[i].succeeded(), !isReplaced);
    }
    std::reverse(sorted.folders.begin(), sorted.folders.end()); // the innermost first
    for (const ChosenFolder &each : sorted.folders)
        QCOMPARE(RemoveChosenFolder(each, SystemFileServices()), 0);
    QCOMPARE(namesUnder(place.root()), QStringList({QStringLiteral("other"), QStringLiteral("other/replaced")}));
    QCOMPARE(readAll(replaced), QByteArray(SmallFileBytes + 1, 'x'));
}

QList<AskedBox> FileSystemMatrixTest::wipeThroughTheList(const QString &root, const QStringList &paths,
                                                         const QString &folder)
{
    ScriptedMessageBoxes boxes;
    boxes.answers = {MessageAnswer::Yes};
    MainWindow form(boxes, SystemFileServices(), nullptr, QFile::encodeName(root));
    form.setReportsLeftFiles(true);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return {};
    if (folder.isEmpty()) {
        QByteArrayList files;
        for (const QString &path : paths)
            files << QFile::encodeName(path);
        form.putOnDeleteList(files);
    } else {
        // As `purgix --add FOLDER` puts it on the list.
        FilesToAdd sorted = SortFilesToAdd({QFile::encodeName(folder)}, QFile::encodeName(root));
        if (sorted.chosen.size() != std::size_t(paths.size()))
            qWarning("found %zu files of %lld", sorted.chosen.size(), qlonglong(paths.size()));
        form.putOnDeleteList(std::move(sorted.chosen));
        form.rememberFolders(sorted.folders);
    }
    QSignalSpy wipeOver(&form, &MainWindow::listWipeFinished);
    form.toolbarButtonClick(2);
    if (form.wiping() && !wipeOver.wait(120000))
        qWarning("the list wipe did not end");
    return boxes.asked;
}

void FileSystemMatrixTest::namesGoWhereTheyCan_data()
{
    QTest::addColumn<QString>("kind");
    // Measured: there renaming a file twice to names of the same length
    // writes over its folder's entry. (NTFS keeps one copy in its log,
    // ext4 in its journal, XFS in its log and folder blocks; fusefat cannot
    // rename safely, and keeps the name of a removed file.)
    QTest::newRow("exfat through FUSE (exfat-fuse)") << QStringLiteral("exfat through FUSE (exfat-fuse)");
}

// A name can be the secret: after the wipe it is nowhere in the raw image,
// in the UTF-16 these file systems keep names in, while the names of the
// files beside it stay.
void FileSystemMatrixTest::namesGoWhereTheyCan()
{
    QFETCH(QString, kind);
    TestDir dir;
    Place place(dir, kind);
    if (!place.skipReason().isEmpty())
        QSKIP(qPrintable(place.skipReason()));
    const QString folder = place.root() + QStringLiteral("/letters");
    QVERIFY(QDir().mkpath(folder));
    for (int i = 0; i < 20; ++i)
        QVERIFY(WriteDurably(folder + QStringLiteral("/kept-letter-%1-KEPT.txt").arg(i), "kept"));
    const QString secret = folder + QStringLiteral("/letter-to-lawyer-QZXW.pdf");
    QVERIFY(WriteDurably(secret, "the letter"));
    ::sync();
    ScriptedMessageBoxes boxes;
    boxes.answers = {MessageAnswer::Yes};
    CommandLineWipe wipe(QFile::encodeName(secret), boxes);
    QSignalSpy finished(&wipe, &CommandLineWipe::finished);
    QVERIFY(!wipe.start());
    QVERIFY(finished.wait(60000));
    QVERIFY2(finished.at(0).at(0).toInt() == int(ExitStatus::Done), qPrintable(boxes.asked.last().text));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 20);
    QVERIFY(place.unmount());
    const auto utf16 = [](const char *text) {
        const QString letters = QString::fromLatin1(text);
        return QByteArray(reinterpret_cast<const char *>(letters.utf16()), letters.size() * 2);
    };
    QCOMPARE(place.countInImage(utf16("ZXW")), 0);
    QVERIFY(place.countInImage(utf16("kept-letter")) >= 20);
}

QTEST_MAIN(FileSystemMatrixTest)
#include "file_system_matrix_test.moc"
