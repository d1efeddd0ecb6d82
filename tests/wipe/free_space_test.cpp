// SPDX-License-Identifier: GPL-3.0-or-later
#include "mounted_image.h"
#include "other_user.h"
#include "run_command.h"
#include "test_dir.h"
#include "wipe/file_services.h"
#include "wipe/free_space.h"
#include "wipe/posix_file_services.h"
#include "faulty_file_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace purgix;

namespace {

// An open folder, closed with the scope.
struct OpenFolder {
    explicit OpenFolder(const QString &path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~OpenFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd;
};

// The free space; or what files may take of it (Btrfs keeps some for its
// metadata, and XFS and ext4 their reserves).
quint64 freeBytes(const QString &path, bool forFiles = false)
{
    struct statvfs vfs {};
    ::statvfs(QFile::encodeName(path).constData(), &vfs);
    return quint64(forFiles ? vfs.f_bavail : vfs.f_bfree) * vfs.f_frsize;
}

} // namespace

class FreeSpaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void memoryIsRefused();
    void freedDataIsOverwritten_data();
    void freedDataIsOverwritten();
    void aCancelLeavesNothing();
    void notFullIsNoSuccess_data();
    void notFullIsNoSuccess();
    void leftoversAreFoundByNameAndMarker();
    void foreignNamesNeitherBlockNorRedirect();
    void aSecondRunIsRefusedWhileTheFirstFills();
    void aFillNameTakenMeanwhileIsNeverWrittenThrough();
};

// tmpfs holds no disk's free space: refused, with the reason.
void FreeSpaceTest::memoryIsRefused()
{
    TestDir dir;
    if (::geteuid() != 0)
        QSKIP("mounting a tmpfs needs root");
    const QString mountPoint = dir.createDir(QStringLiteral("memory"));
    QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                        QStringLiteral("tmpfs"), mountPoint}),
             0);
    {
        OpenFolder folder(mountPoint);
        const FreeSpaceLook look = LookAtFreeSpace(folder.fd);
        QCOMPARE(look.typeName, std::string("tmpfs"));
        QVERIFY(look.refusal.find("memory") != std::string::npos);
    }
    QCOMPARE(QProcess::execute(QStringLiteral("umount"), {mountPoint}), 0);
    // A folder on a disk is not refused, and has room.
    OpenFolder here(dir.path());
    const FreeSpaceLook look = LookAtFreeSpace(here.fd);
    QCOMPARE(look.error, 0);
    QVERIFY(look.freeBytes > 0);
}

void FreeSpaceTest::freedDataIsOverwritten_data()
{
    QTest::addColumn<QString>("mkfs");
    QTest::addColumn<int>("sizeMiB");
    QTest::addColumn<QString>("mountCommand");
    QTest::addColumn<QString>("leftBy"); // how the contents came to be in free space
    QTest::addColumn<bool>("asOrdinaryUser"); // the fill run by a user who is not root
    QTest::addColumn<int>("permilleLeft"); // of the markers, at most this many in a thousand may stay
    QTest::newRow("ext4, rm") << QStringLiteral("mkfs.ext4") << 64 << QString() << "rm" << false << 0;
    // The small holes they leave are what ext4 fills last.
    QTest::newRow("ext4, small files rm") << QStringLiteral("mkfs.ext4") << 256 << QString() << "small files" << false << 0;
    // 5 % of this drive (51 MiB), more than ext4 keeps back from root (at
    // most 16 MiB), is kept from the user: the holes lie in what is kept
    // back. A drive of 1 GiB shows it, and fills in time on a busy machine.
    // Its refill races ext4's next commit: on a slow run a block may stay.
    QTest::newRow("ext4, small files rm, an ordinary user")
        << QStringLiteral("mkfs.ext4") << 1024 << QString() << "small files" << true << 10;
    QTest::newRow("xfs, rm") << QStringLiteral("mkfs.xfs") << 320 << QString() << "rm" << false << 0;
    // XFS's refill is best effort: on a slow run a block of them may stay.
    QTest::newRow("xfs, small files rm") << QStringLiteral("mkfs.xfs") << 320 << QString() << "small files" << false << 10;
    QTest::newRow("btrfs, rm") << QStringLiteral("mkfs.btrfs") << 128 << QString() << "rm" << false << 0;
    QTest::newRow("fat through FUSE (fusefat), rm")
        << QStringLiteral("mkfs.vfat") << 64 << QStringLiteral("fusefat -o rw+") << "rm" << false << 0;
    QTest::newRow("exfat through FUSE (exfat-fuse), rm")
        << QStringLiteral("mkfs.exfat") << 64 << QStringLiteral("mount -o loop -t exfat-fuse") << "rm" << false << 0;
    QTest::newRow("ntfs through FUSE (ntfs-3g), rm")
        << QStringLiteral("mkfs.ntfs -F -Q") << 64 << QStringLiteral("mount -o loop -t ntfs-3g") << "rm" << false << 0;
    QTest::newRow("xfs, zero-range") << QStringLiteral("mkfs.xfs") << 320 << QString() << "zero-range" << false << 0;
    QTest::newRow("btrfs, snapshot deleted") << QStringLiteral("mkfs.btrfs") << 128 << QString() << "snapshot" << false << 0;
}

// Contents freed before the wipe (a file deleted with rm; a file's range
// zeroed with fallocate, which may move its data to new blocks; a file
// removed whose last other copy was a snapshot, then the snapshot deleted)
// are overwritten: none of their marker is in the raw image afterwards
// outside the blocks of live files, the free space is back, and nothing of
// the fill is left.
void FreeSpaceTest::freedDataIsOverwritten()
{
    QFETCH(QString, mkfs);
    QFETCH(int, sizeMiB);
    QFETCH(QString, mountCommand);
    QFETCH(QString, leftBy);
    QFETCH(bool, asOrdinaryUser);
    QFETCH(int, permilleLeft);
    TestDir dir;
    MountedImage image(dir, mkfs, sizeMiB, {}, {}, mountCommand);
    if (!image.isMounted())
        QSKIP(qPrintable(image.skipReason()));
    const QByteArray marker("FREED-BUT-NOT-GONE-5a1c;");
    const QByteArray contents = MarkerBytes(marker, 4 << 20);
    QString live; // a file that stays, whose own blocks are not free space
    qint64 markersWritten = contents.size() / marker.size();
    if (leftBy == QLatin1String("rm")) {
        const QString secret = image.filePath(QStringLiteral("secret.txt"));
        QVERIFY(WriteDurably(secret, contents));
        QVERIFY(QFile::remove(secret));
    } else if (leftBy == QLatin1String("small files")) {
        const QString notes = image.filePath(QStringLiteral("notes"));
        QVERIFY(QDir().mkpath(notes));
        for (int i = 0; i < 300; ++i)
            QVERIFY(WriteDurably(notes + QStringLiteral("/%1.txt").arg(i), MarkerBytes(marker, 3000)));
        markersWritten = 300 * (3000 / marker.size());
        // Something written after them, so that their holes lie between.
        QVERIFY(WriteDurably(image.filePath(QStringLiteral("later.bin")), QByteArray(8 << 20, 'L')));
        QVERIFY(QDir(notes).removeRecursively());
    } else if (leftBy == QLatin1String("zero-range")) {
        live = image.filePath(QStringLiteral("zeroed.bin"));
        QVERIFY(WriteDurably(live, contents));
        QFile file(live);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(::fallocate(file.handle(), FALLOC_FL_ZERO_RANGE, 0, contents.size()), 0);
        QCOMPARE(::fsync(file.handle()), 0);
    } else {
        const QString home = image.filePath(QStringLiteral("home"));
        const QString snapshot = image.filePath(QStringLiteral("snapshot"));
        QVERIFY(RunCommand(QStringLiteral("btrfs"), {QStringLiteral("-q"), QStringLiteral("subvolume"),
                                                     QStringLiteral("create"), home}));
        QVERIFY(WriteDurably(home + QStringLiteral("/secret.txt"), contents));
        QVERIFY(RunCommand(QStringLiteral("btrfs"), {QStringLiteral("-q"), QStringLiteral("subvolume"),
                                                     QStringLiteral("snapshot"), home, snapshot}));
        QVERIFY(QFile::remove(home + QStringLiteral("/secret.txt")));
        ::sync();
        QVERIFY(RunCommand(QStringLiteral("btrfs"), {QStringLiteral("-q"), QStringLiteral("subvolume"),
                                                     QStringLiteral("delete"), snapshot}));
    }
    ::sync();
    const quint64 before = freeBytes(image.mountPoint());
    const quint64 usable = freeBytes(image.mountPoint(), true);

    FreeSpaceWatch watch;
    FreeSpaceOutcome outcome;
    FreeSpaceLook look;
    {
        OpenFolder root(image.mountPoint());
        look = LookAtFreeSpace(root.fd);
        QCOMPARE(look.refusal, std::string());
        if (asOrdinaryUser) {
            // The user holds the drive's root folder open, as the program does.
            GiveToOrdinaryUser(image.mountPoint());
            outcome.error = AsOrdinaryUser([&] {
                const FreeSpaceOutcome inChild = FillFreeSpace(SystemFileServices(), root.fd, watch);
                return inChild.cancelled ? 255 : std::min(inChild.error, 254);
            });
        } else {
            outcome = FillFreeSpace(SystemFileServices(), root.fd, watch);
        }
    }
    QVERIFY2(outcome.error == 0, qPrintable(QString::fromStdString(outcome.failedStep) + QStringLiteral(": ")
                                            + QString::fromLocal8Bit(std::strerror(outcome.error))));
    QVERIFY(!outcome.cancelled);
    // What it says it filled is the space a file may take, each byte counted
    // once (what was freed in the background meanwhile may add to it).
    if (!asOrdinaryUser) // (the child's figures stay in the child)
        QVERIFY2(outcome.written <= before + quint64(contents.size()) && outcome.written + usable / 10 >= usable,
                 qPrintable(QStringLiteral("%1 filled, %2 free, %3 for files").arg(outcome.written).arg(before).arg(usable)));
    // The free space the question and the progress tell is what the fill
    // took (on Btrfs not the metadata's free space, on ext4 not the blocks
    // it keeps from root too).
    if (!asOrdinaryUser)
        QVERIFY2(look.freeBytes <= outcome.written + outcome.written / 10
                     && outcome.written <= look.freeBytes + look.freeBytes / 10 + quint64(contents.size()),
                 qPrintable(QStringLiteral("%1 told free, %2 filled").arg(look.freeBytes).arg(outcome.written)));
    QVERIFY(!QFileInfo::exists(image.filePath(QLatin1String(FreeSpaceFolderName))));
    const quint64 after = freeBytes(image.mountPoint());
    QVERIFY2(after + before / 100 >= before, qPrintable(QStringLiteral("%1 free before, %2 after").arg(before).arg(after)));
    QList<ByteRange> liveBlocks;
    if (!live.isEmpty()) {
        liveBlocks = PlaceOnDevice(live);
        QVERIFY(!liveBlocks.isEmpty());
    }
    QVERIFY(image.unmount());
    const qint64 inLiveBlocks = CountInFile(image.image(), marker) - CountInFile(image.image(), marker, liveBlocks);
    if (inLiveBlocks > 0)
        qInfo("%lld markers are in the live file's own blocks", qlonglong(inLiveBlocks));
    const qint64 left = CountInFile(image.image(), marker, liveBlocks);
    if (permilleLeft == 0)
        QCOMPARE(left, qint64(0));
    else
        QVERIFY2(left * 1000 <= markersWritten * permilleLeft,
                 qPrintable(QStringLiteral("%1 of %2 markers left").arg(left).arg(markersWritten)));
}

// Cancelled halfway: everything made is removed, the space is free again.
void FreeSpaceTest::aCancelLeavesNothing()
{
    TestDir dir;
    MountedImage image(dir, QStringLiteral("mkfs.ext4"), 256);
    if (!image.isMounted())
        QSKIP(qPrintable(image.skipReason()));
    const quint64 before = freeBytes(image.mountPoint());
    FreeSpaceWatch watch;
    std::thread canceller([&] {
        while (watch.written.load() < (32u << 20))
            std::this_thread::yield();
        watch.cancelled = true;
    });
    FreeSpaceOutcome outcome;
    {
        OpenFolder root(image.mountPoint());
        outcome = FillFreeSpace(SystemFileServices(), root.fd, watch);
    }
    canceller.join();
    QVERIFY(outcome.cancelled);
    QCOMPARE(outcome.error, 0);
    QVERIFY(!QFileInfo::exists(image.filePath(QLatin1String(FreeSpaceFolderName))));
    QVERIFY(freeBytes(image.mountPoint()) + before / 100 >= before);
}

void FreeSpaceTest::notFullIsNoSuccess_data()
{
    QTest::addColumn<FaultStep>("step");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("noInode");
    // A file system that refuses writes; a quota met early; a failing
    // device: the fill stops, the drive is far from full.
    QTest::newRow("every write refused (EPERM)") << FaultStep::Write << 1 << EPERM << false;
    QTest::newRow("quota after 8 MiB (EDQUOT)") << FaultStep::Write << 9 << EDQUOT << false;
    QTest::newRow("I/O error after 2 MiB (EIO)") << FaultStep::Write << 3 << EIO << false;
    QTest::newRow("file too large at once (EFBIG)") << FaultStep::Write << 1 << EFBIG << false;
    // No new file can be made though blocks are free: no inode is left.
    QTest::newRow("no free inode") << FaultStep::Create << 1 << ENOSPC << true;
}

// "Overwritten" is said only of a drive that shows full once the fill
// ended: anything that stopped it early is a failure, with nothing left.
void FreeSpaceTest::notFullIsNoSuccess()
{
    QFETCH(FaultStep, step);
    QFETCH(int, occurrence);
    QFETCH(int, error);
    QFETCH(bool, noInode);
    TestDir dir;
    MountedImage image(dir, QStringLiteral("mkfs.ext4"), 64);
    if (!image.isMounted())
        QSKIP(qPrintable(image.skipReason()));
    FaultyFileServices files;
    files.failStep = step;
    files.failOn = occurrence;
    files.error = error;
    FreeSpaceWatch watch;
    FreeSpaceOutcome outcome;
    {
        OpenFolder root(image.mountPoint());
        outcome = FillFreeSpace(files, root.fd, watch);
    }
    QVERIFY(!outcome.full);
    QCOMPARE(outcome.error, noInode ? ENOSPC : error);
    QCOMPARE(outcome.noFreeInode, noInode);
    QVERIFY(outcome.leftFree > (32u << 20));
    QCOMPARE(outcome.leftIn, std::string());
    QCOMPARE(QDir(image.mountPoint()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("lost+found")});
}

// What a killed run left: its marked files go, anything else in its folder
// (and the folder with it) stays.
void FreeSpaceTest::leftoversAreFoundByNameAndMarker()
{
    TestDir dir;
    dir.createDir(QLatin1String(FreeSpaceFolderName));
    const QString folder = QLatin1String(FreeSpaceFolderName) + QLatin1Char('/');
    dir.createFile(folder + QStringLiteral("fill-000000"), QByteArray(FreeSpaceMarker) + QByteArray(1000, ' '));
    dir.createFile(folder + QStringLiteral("fill-000001"), QByteArray(FreeSpaceMarker));
    dir.createFile(folder + QStringLiteral("fill-notes"), "my own notes");
    dir.createFile(folder + QStringLiteral("kept.txt"), QByteArray(FreeSpaceMarker));
    // Marked, but with another name elsewhere, or open in another program:
    // not a killed fill's to remove.
    const QString linked = dir.createFile(folder + QStringLiteral("fill-000003"), QByteArray(FreeSpaceMarker));
    QCOMPARE(::link(QFile::encodeName(linked).constData(), QFile::encodeName(dir.filePath(QStringLiteral("mine"))).constData()), 0);
    QFile held(dir.createFile(folder + QStringLiteral("fill-000004"), QByteArray(FreeSpaceMarker)));
    QVERIFY(held.open(QIODevice::ReadOnly));
    OpenFolder root(dir.path());
    QCOMPARE(RemoveFreeSpaceLeftovers(SystemFileServices(), root.fd), 2);
    QCOMPARE(QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("fill-000003"), QStringLiteral("fill-000004"), QStringLiteral("fill-notes"),
                          QStringLiteral("kept.txt")}));
    // Once only fill is in it, the folder goes too.
    held.close();
    for (const char *name : {"fill-notes", "kept.txt", "fill-000003", "fill-000004"})
        QVERIFY(QFile::remove(dir.filePath(folder + QLatin1String(name))));
    dir.createFile(folder + QStringLiteral("fill-000002"), QByteArray(FreeSpaceMarker));
    QCOMPARE(RemoveFreeSpaceLeftovers(SystemFileServices(), root.fd), 1);
    QVERIFY(!QFileInfo::exists(dir.filePath(QLatin1String(FreeSpaceFolderName))));
}

// What another user made under the fill's names at a shared drive's root
// (a folder, a file, a link, a folder with a marked file inside) is never
// touched, never blocks the fill and never leads it elsewhere: the fill
// takes a fresh name of its own.
void FreeSpaceTest::foreignNamesNeitherBlockNorRedirect()
{
    if (::geteuid() != 0)
        QSKIP("making another user's files needs root");
    TestDir dir;
    MountedImage image(dir, QStringLiteral("mkfs.ext4"), 64);
    if (!image.isMounted())
        QSKIP(qPrintable(image.skipReason()));
    const QString root = image.mountPoint();
    QCOMPARE(::chmod(QFile::encodeName(root).constData(), 01777), 0);
    const QString elsewhere = dir.createDir(QStringLiteral("elsewhere"));
    const QString base = root + QLatin1Char('/') + QLatin1String(FreeSpaceFolderName);
    QVERIFY(QDir().mkpath(base));
    QVERIFY(WriteDurably(base + QStringLiteral("/fill-000000"), QByteArray(FreeSpaceMarker) + "theirs"));
    QVERIFY(WriteDurably(base + QStringLiteral("-1"), "a file of theirs"));
    QVERIFY(QFile::link(elsewhere, base + QStringLiteral("-2")));
    // Behind their link, a folder of root's own holding what reads as fill.
    QVERIFY(WriteDurably(elsewhere + QStringLiteral("/fill-000000"), QByteArray(FreeSpaceMarker) + "not fill"));
    for (const QString &theirs : {base, base + QStringLiteral("/fill-000000"), base + QStringLiteral("-1")})
        GiveToOrdinaryUser(theirs);
    const QStringList before = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    OpenFolder held(root);
    QCOMPARE(RemoveFreeSpaceLeftovers(SystemFileServices(), held.fd), 0);
    FreeSpaceWatch watch;
    const FreeSpaceOutcome outcome = FillFreeSpace(SystemFileServices(), held.fd, watch);
    QVERIFY2(outcome.error == 0, outcome.failedStep.c_str());
    QVERIFY(outcome.full);
    QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QCOMPARE(readAll(base + QStringLiteral("/fill-000000")), QByteArray(FreeSpaceMarker) + "theirs");
    QCOMPARE(readAll(elsewhere + QStringLiteral("/fill-000000")), QByteArray(FreeSpaceMarker) + "not fill");
    QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("fill-000000")});
}

// A fill running holds its folder locked: a second run on the drive is
// refused (EBUSY) and removes nothing of it.
void FreeSpaceTest::aSecondRunIsRefusedWhileTheFirstFills()
{
    TestDir dir;
    MountedImage image(dir, QStringLiteral("mkfs.ext4"), 128);
    if (!image.isMounted())
        QSKIP(qPrintable(image.skipReason()));
    OpenFolder root(image.mountPoint());
    FreeSpaceWatch first;
    std::atomic<int> secondSaw{0};
    std::atomic<int> secondErrno{0};
    std::thread second([&] {
        while (first.written.load() < (80u << 20))
            std::this_thread::yield();
        secondSaw = RemoveFreeSpaceLeftovers(SystemFileServices(), root.fd);
        secondErrno = errno;
    });
    const FreeSpaceOutcome outcome = FillFreeSpace(SystemFileServices(), root.fd, first);
    second.join();
    QCOMPARE(secondSaw.load(), -1);
    QCOMPARE(secondErrno.load(), EBUSY);
    QVERIFY2(outcome.error == 0, outcome.failedStep.c_str());
    QVERIFY(outcome.full);
}

// Another program puts a name of the fill's in its folder the moment
// before the file is made (a second name of the user's own file): the fill
// never opens it, never writes through it, and fails.
void FreeSpaceTest::aFillNameTakenMeanwhileIsNeverWrittenThrough()
{
    TestDir dir;
    MountedImage image(dir, QStringLiteral("mkfs.ext4"), 16);
    if (!image.isMounted())
        QSKIP(qPrintable(image.skipReason()));
    const QString mine = image.filePath(QStringLiteral("mine.txt"));
    QVERIFY(WriteDurably(mine, "the user's own words"));
    FaultyFileServices files;
    int linked = -1;
    files.beforeCreate = [&](int folder, const std::string &name) {
        if (name == "fill-000000")
            linked = ::linkat(AT_FDCWD, QFile::encodeName(mine).constData(), folder, name.c_str(), 0);
    };
    FreeSpaceWatch watch;
    FreeSpaceOutcome outcome;
    {
        OpenFolder root(image.mountPoint());
        outcome = FillFreeSpace(files, root.fd, watch);
    }
    QCOMPARE(linked, 0);
    QCOMPARE(outcome.error, EEXIST);
    QVERIFY(!outcome.full);
    QCOMPARE(readAll(mine), QByteArray("the user's own words"));
}

QTEST_GUILESS_MAIN(FreeSpaceTest)
#include "free_space_test.moc"
