// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exit_status.h"
#include "app/free_space_wipe.h"
#include "mounted_image.h"
#include "scripted_message_boxes.h"
#include "test_dir.h"
#include "ui/toolkit/accessibility.h"
#include "wipe/free_space.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>

#include <unistd.h>

using namespace purgix;

// Runs FreeSpaceWipe on drives mounted for the test and checks its exit status, the boxes it shows
// and what remains on the drive. init and cleanup run around each data row, so a row starts with a
// fresh folder, no image and an empty box script. A test mounts its drive, scripts the answers,
// then calls start(). An empty result from start() means the wipe goes on and its status comes
// later through finished; a value means it ended there. Boxes land in m_boxes.asked in the order
// shown, and a question with no scripted answer gets No.
class FreeSpaceWipeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aDeletedFileIsOverwrittenAfterYes();
    void declinedChangesNothing_data();
    void declinedChangesNothing();
    void memoryIsRefusedWithTheReason();
    void endedEarlyLeavesNothing_data();
    void endedEarlyLeavesNothing();
    void relativePathsNameTheirDrive_data();
    void relativePathsNameTheirDrive();

private:
    // A drive of its own, or a skip with the reason.
    bool mountImage(int sizeMiB, const QString &mkfs = QStringLiteral("mkfs.ext4"));
    QStringList entriesOfTheDrive() const
    {
        // Hidden is needed for the checks that nothing is left: the wipe's own folder begins with
        // a dot and would otherwise go unseen.
        return QDir(m_image->mountPoint()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // Declared before m_image, which is built on this folder, so that member destruction too takes
    // the image first.
    std::unique_ptr<TestDir> m_dir;
    std::unique_ptr<MountedImage> m_image;
    ScriptedMessageBoxes m_boxes;
};

void FreeSpaceWipeTest::init()
{
    m_dir = std::make_unique<TestDir>();
    m_boxes = ScriptedMessageBoxes();
}

void FreeSpaceWipeTest::cleanup()
{
    // The image was built in m_dir's folder, so it has to go before the folder does. Qt Test calls
    // this after a failed or skipped row as well.
    m_image.reset();
    m_dir.reset();
}

bool FreeSpaceWipeTest::mountImage(int sizeMiB, const QString &mkfs)
{
    // The object is kept even when mounting fails, because the caller then reads skipReason() from
    // it. QSKIP only returns from the function it stands in, so it belongs in the test and not
    // here.
    m_image = std::make_unique<MountedImage>(*m_dir, mkfs, sizeMiB);
    return m_image->isMounted();
}

// The question names the drive, its file system and its free space; after
// Yes the deleted file's contents are gone from the raw image, and a killed
// run's leftovers with them.
void FreeSpaceWipeTest::aDeletedFileIsOverwrittenAfterYes()
{
    if (!mountImage(64))
        QSKIP(qPrintable(m_image->skipReason()));
    const QByteArray marker("FREE-SPACE-MARKER-77e1;");
    const QString secret = m_image->filePath(QStringLiteral("secret.txt"));
    // The marker has to reach the image before the file is removed; otherwise finding none of it
    // at the end would prove nothing.
    QVERIFY(WriteDurably(secret, MarkerBytes(marker, 2 << 20)));
    QVERIFY(QFile::remove(secret));
    // Sets up a killed run's leftovers: the wipe's folder with one fill file that starts with
    // FreeSpaceMarker.
    QDir(m_image->mountPoint()).mkpath(QLatin1String(FreeSpaceFolderName));
    QVERIFY(WriteDurably(m_image->filePath(QLatin1String(FreeSpaceFolderName) + QStringLiteral("/fill-000000")),
                         QByteArray(FreeSpaceMarker) + "left by a run that was killed"));
    const QString kept = m_image->filePath(QStringLiteral("kept.txt"));
    QVERIFY(WriteDurably(kept, "a file of the user's"));

    // Taken in order: Yes for the question, Ok for the closing box.
    m_boxes.answers = {MessageAnswer::Yes, MessageAnswer::Ok};
    FreeSpaceWipe wipe(QFile::encodeName(m_image->mountPoint()), m_boxes);
    // The spy is connected before start(), so no early finished can be missed; wait() then turns
    // the event loop.
    QSignalSpy finished(&wipe, &FreeSpaceWipe::finished);
    QCOMPARE(wipe.start(), std::optional<int>());
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().first().toInt(), int(ExitStatus::Done));

    QCOMPARE(m_boxes.asked.size(), 2);
    QCOMPARE(m_boxes.asked[0].style, MessageStyle::YesNoQuestion);
    QVERIFY2(m_boxes.asked[0].text.contains(QStringLiteral("Drive: ") + m_image->mountPoint() + QStringLiteral(" (ext4)")),
             qPrintable(m_boxes.asked[0].text));
    QVERIFY(m_boxes.asked[0].text.contains(QLatin1String("other programs may find no room")));
    // What the run that was killed left is named before it goes.
    const QRegularExpression leftovers(QStringLiteral("\rLeft by a free-space wipe that was stopped: 1 file \\([0-9.]+ KiB\\) in ")
                                       + QRegularExpression::escape(m_image->mountPoint())
                                       + QStringLiteral("/\\.purgix-free-space, removed first\\.\r"));
    QVERIFY2(m_boxes.asked[0].text.contains(leftovers), qPrintable(m_boxes.asked[0].text));
    QVERIFY(m_boxes.asked[1].text.endsWith(QLatin1String("has been overwritten.")));
    QCOMPARE(entriesOfTheDrive(), (QStringList{QStringLiteral("kept.txt"), QStringLiteral("lost+found")}));
    // Unmounting writes out what the kernel still caches, so the counts below read the image as it
    // finally stands.
    QVERIFY(m_image->unmount());
    QCOMPARE(CountInFile(m_image->image(), marker), qint64(0));
    // The counterpart of the zero above: the user's file is intact, and the scan does find
    // contents in the raw image.
    QCOMPARE(CountInFile(m_image->image(), "a file of the user's"), qint64(1));
}

void FreeSpaceWipeTest::declinedChangesNothing_data()
{
    QTest::addColumn<QString>("mkfs");
    QTest::addColumn<int>("sizeMiB");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("typeName");
    QTest::newRow("ext4") << QStringLiteral("mkfs.ext4") << 64 << QStringLiteral("lost+found") << "ext4";
    // Recent mkfs.xfs refuses file systems under about 300 MB, so the 64 of the ext4 row would not
    // do. XFS makes no lost+found.
    QTest::newRow("xfs") << QStringLiteral("mkfs.xfs") << 320 << QString() << "XFS";
}

// No is No, and the question names the drive's file system.
void FreeSpaceWipeTest::declinedChangesNothing()
{
    QFETCH(QString, mkfs);
    QFETCH(int, sizeMiB);
    QFETCH(QString, entries);
    QFETCH(QString, typeName);
    if (!mountImage(sizeMiB, mkfs))
        QSKIP(qPrintable(m_image->skipReason()));
    FreeSpaceWipe wipe(QFile::encodeName(m_image->mountPoint()), m_boxes); // No
    QCOMPARE(wipe.start(), std::optional<int>(ExitStatus::Declined));
    QCOMPARE(m_boxes.asked.size(), 1);
    QVERIFY2(m_boxes.asked[0].text.contains(m_image->mountPoint() + QStringLiteral(" (") + typeName + QLatin1Char(')')),
             qPrintable(m_boxes.asked[0].text));
    // A list made from an empty string holds one empty name and would not equal an empty list,
    // hence the two cases.
    QCOMPARE(entriesOfTheDrive(), entries.isEmpty() ? QStringList() : QStringList{entries});
}

void FreeSpaceWipeTest::memoryIsRefusedWithTheReason()
{
    if (::geteuid() != 0)
        QSKIP("mounting a tmpfs needs root");
    const QString memory = m_dir->createDir(QStringLiteral("memory"));
    QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                        QStringLiteral("tmpfs"), memory}),
             0);
    {
        // The inner scope destroys the wipe before umount, so nothing it may hold can keep the
        // mount busy.
        FreeSpaceWipe wipe(QFile::encodeName(memory), m_boxes);
        QCOMPARE(wipe.start(), std::optional<int>(ExitStatus::WipeFailed));
    }
    // Comes before the box checks, since a failing check returns at once and would leave the tmpfs
    // mounted.
    QProcess::execute(QStringLiteral("umount"), {memory});
    QCOMPARE(m_boxes.asked.size(), 1);
    QCOMPARE(m_boxes.asked[0].style, MessageStyle::Stop);
    QVERIFY2(m_boxes.asked[0].text.contains(QLatin1String("memory")), qPrintable(m_boxes.asked[0].text));
}

void FreeSpaceWipeTest::endedEarlyLeavesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("the window closed") << "close";
    QTest::newRow("SIGTERM") << "signal";
}

// Cancelled in its window, or the session ending: status 2, nothing of the
// fill left; a box only for the Cancel.
void FreeSpaceWipeTest::endedEarlyLeavesNothing()
{
    QFETCH(QString, how);
    const bool bySignal = how == QLatin1String("signal");
    // Much larger than the other ext4 drives, so that the fill is still running when it is ended.
    if (!mountImage(1024))
        QSKIP(qPrintable(m_image->skipReason()));
    m_boxes.answers = {MessageAnswer::Yes, MessageAnswer::Ok};
    FreeSpaceWipe wipe(QFile::encodeName(m_image->mountPoint()), m_boxes);
    QSignalSpy finished(&wipe, &FreeSpaceWipe::finished);
    QCOMPARE(wipe.start(), std::optional<int>());
    // At once: a fast disk fills this drive within a second. (The engine's
    // own test cancels when a part is written.)
    QVERIFY(wipe.progressWindow());
    QProgressDialog *window = wipe.progressWindow();
    if (bySignal)
        ::kill(::getpid(), SIGTERM);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(window, Qt::Key_Escape);
    else if (how == QLatin1String("close"))
        window->close(); // as the window manager's close button asks
    else
        window->findChild<QPushButton *>()->click(); // its Cancel
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toInt(), int(ExitStatus::WipeFailed));
    // The signal row shows the question alone; the other three add a closing box, which takes the
    // Ok.
    QCOMPARE(m_boxes.asked.size(), bySignal ? 1 : 2);
    QCOMPARE(entriesOfTheDrive(), QStringList{QStringLiteral("lost+found")});
}

void FreeSpaceWipeTest::relativePathsNameTheirDrive_data()
{
    QTest::addColumn<QString>("argument");
    // Resolved from home/user on the mounted drive: ".." is home, "sub/a.txt" the inner file, and
    // "./sub/../a.txt" the same file as "a.txt". All lie on the one drive.
    for (const char *argument : {".", "..", "sub", "a.txt", "sub/a.txt", "./sub/../a.txt"})
        QTest::newRow(argument) << QString::fromLatin1(argument);
}

// A relative path is taken from the working folder, and names the drive it
// lies on at once, whether it names a folder or a file.
void FreeSpaceWipeTest::relativePathsNameTheirDrive()
{
    QFETCH(QString, argument);
    if (!mountImage(64))
        QSKIP(qPrintable(m_image->skipReason()));
    const QString inner = m_image->filePath(QStringLiteral("home/user"));
    QVERIFY(QDir().mkpath(inner + QStringLiteral("/sub")));
    QVERIFY(WriteDurably(inner + QStringLiteral("/a.txt"), "notes"));
    QVERIFY(WriteDurably(inner + QStringLiteral("/sub/a.txt"), "notes"));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(inner));
    QElapsedTimer clock;
    clock.start();
    // Declared outside the block to outlive the wipe, and checked only after the working folder is
    // restored.
    std::optional<int> status;
    {
        FreeSpaceWipe wipe(QFile::encodeName(argument), m_boxes); // No
        status = wipe.start();
    }
    const qint64 took = clock.elapsed();
    // Restored before the checks: a failing one returns at once, and a working folder left on the
    // drive would keep it from being unmounted.
    QDir::setCurrent(before);
    QCOMPARE(status, std::optional<int>(ExitStatus::Declined));
    QVERIFY2(took < 1000, qPrintable(QStringLiteral("%1 ms").arg(took)));
    QCOMPARE(m_boxes.asked.size(), 1);
    // The \r right after the type ends the line, so the drive is named by its mount point and not
    // by the path given.
    QVERIFY2(m_boxes.asked[0].text.contains(QStringLiteral("Drive: ") + m_image->mountPoint() + QStringLiteral(" (ext4)\r")),
             qPrintable(m_boxes.asked[0].text));
}

// Including QTest after the widget headers makes this create a QApplication, which the progress
// window needs.
QTEST_MAIN(FreeSpaceWipeTest)
#include "free_space_wipe_test.moc"
