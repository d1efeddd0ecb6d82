// SPDX-License-Identifier: GPL-3.0-or-later
// What is left on the disk itself: file system images read byte by byte
// after a wipe, for the ways programs leave old data in a file's blocks
// without it reading back (unwritten extents, preallocation), and for blocks
// another file comes to share.
#include "faulty_file_services.h"
#include "mounted_image.h"
#include "run_command.h"
#include "wipe/file_extents.h"
#include "wipe/wipe_file.h"
#include "wipe_test_helpers.h"

#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace purgix;

namespace {

const QByteArray Marker = QByteArray("PURGIX-RAW-IMAGE-MARKER-OLD\n");
const QByteArray MarkerPastEnd = QByteArray("PURGIX-RAW-IMAGE-MARKER-CUT\n");

// fallocate(1) with its arguments, on `path`.
bool allocate(const QString &arguments, const QString &path)
{
    return RunCommand(QStringLiteral("fallocate"), arguments.split(QLatin1Char(' ')) << path);
}

} // namespace

class RawImageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noOldByteLeft_data();
    void noOldByteLeft();
    void blocksSharedAfterTheQuestion();
};

void RawImageTest::noOldByteLeft_data()
{
    QTest::addColumn<QString>("mkfs");
    QTest::addColumn<int>("sizeMiB");
    QTest::addColumn<QStringList>("steps"); // fallocate's arguments, one call each, after 3 MiB of the marker
    QTest::addColumn<bool>("cutFromEight"); // 8 MiB written first, then cut to 3 MiB
    const struct {
        const char *name;
        QStringList steps;
        bool cut;
    } cases[] = {
        {"zero range over the whole file", {QStringLiteral("-z -o 0 -l 3MiB")}, false},
        {"zero range over 1 MiB in the middle", {QStringLiteral("-z -o 1MiB -l 1MiB")}, false},
        {"punched, then preallocated again", {QStringLiteral("-p -o 1MiB -l 1MiB"), QStringLiteral("-o 1MiB -l 1MiB")}, false},
        {"preallocated past the end", {QStringLiteral("-n -o 3MiB -l 5MiB")}, true},
    };
    for (const auto &fs : {std::pair{"ext4", 64}, std::pair{"xfs", 320}}) {
        for (const auto &c : cases)
            QTest::addRow("%s, %s", fs.first, c.name)
                << QStringLiteral("mkfs.%1").arg(QLatin1String(fs.first)) << fs.second << c.steps << c.cut;
    }
}

void RawImageTest::noOldByteLeft()
{
    QFETCH(QString, mkfs);
    QFETCH(int, sizeMiB);
    QFETCH(QStringList, steps);
    QFETCH(bool, cutFromEight);
    TestDir dir;
    MountedImage disk(dir, mkfs, sizeMiB);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));

    const QString path = disk.filePath(QStringLiteral("secret"));
    constexpr qint64 length = qint64(3) << 20;
    QByteArray contents = MarkerBytes(Marker, length);
    if (cutFromEight)
        contents += MarkerBytes(MarkerPastEnd, (qint64(8) << 20) - length);
    QVERIFY(WriteDurably(path, contents));
    // Each step committed before the next, as time between them would: a
    // file system hands freed blocks out again only once their release is
    // in its journal, and then the file takes its old blocks back.
    if (cutFromEight)
        QVERIFY(::truncate(QFile::encodeName(path).constData(), length) == 0);
    ::sync();
    for (const QString &step : steps) {
        QVERIFY2(allocate(step, path), qPrintable(step));
        ::sync();
    }
    QCOMPARE(QFileInfo(path).size(), length);
    // Cached pages would make unwritten extents read as data.
    if (!DropCaches())
        QSKIP("this machine refuses to drop the page cache");

    std::vector<Extent> held;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(MapExtents(file.handle(), held), 0);
    }

    const WipeResult result = WipeFile(enginePath(path));
    QCOMPARE(WipeReasonText(result), std::string());
    QVERIFY(result.succeeded());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(disk.unmount());
    // Every block the file held is overwritten, unwritten and preallocated
    // ones too. Blocks it gave back before the wipe (a punch, a cut, XFS's
    // zero range) are free space no file-level tool reaches; where the
    // file took them back they are among its own.
    QFile image(disk.image());
    QVERIFY(image.open(QIODevice::ReadOnly));
    for (const Extent &extent : held) {
        QVERIFY(image.seek(qint64(extent.physical)));
        const QByteArray blocks = image.read(qint64(extent.length));
        QVERIFY2(!blocks.contains(Marker) && !blocks.contains(MarkerPastEnd),
                 qPrintable(QStringLiteral("old data left in the extent at %1").arg(extent.logical)));
    }
    qInfo("marker lines left in free space: %lld of the file, %lld of the part cut off",
          CountInFile(disk.image(), Marker), CountInFile(disk.image(), MarkerPastEnd));
}

// Another file comes to share the chosen file's blocks after the question:
// the fill then goes to new blocks and the old ones stay with the copy. The
// file is removed as asked, but the run must not call that a success.
void RawImageTest::blocksSharedAfterTheQuestion()
{
    TestDir dir;
    MountedImage disk(dir, QStringLiteral("mkfs.xfs"), 320);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    const QString path = disk.filePath(QStringLiteral("secret"));
    QVERIFY(WriteDurably(path, MarkerBytes(Marker, 1 << 20)));
    const ChosenFile chosen = ChooseFile(enginePath(path));
    QVERIFY(chosen.located.succeeded());

    QFile source(path);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile copy(disk.filePath(QStringLiteral("copy")));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    FaultyFileServices files;
    bool shared = false;
    files.beforeWrite = [&](int) {
        if (!std::exchange(shared, true))
            QVERIFY(::ioctl(copy.handle(), FICLONE, source.handle()) == 0);
    };

    const WipeResult result = WipeFile(chosen, {}, files);
    QVERIFY(shared);
    QCOMPARE(result.failure, WipeFailure::Destroy);
    QCOMPARE(result.refusal, WipeRefusal::FillMisplaced);
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(RawImageTest)
#include "raw_image_test.moc"
