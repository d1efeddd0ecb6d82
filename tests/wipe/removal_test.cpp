// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a file's name can be removed is known before anything is written:
// a file that cannot be removed is never overwritten in vain.
#include "run_command.h"
#include "faulty_file_services.h"
#include "other_user.h"
#include "wipe/removal_check.h"
#include "wipe/wipe_file.h"
#include "wipe_test_helpers.h"

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace purgix;

namespace {

// Only ownership, mode and the mount flag vary between the table's rows; the rest of FileStatus
// stays at its defaults until refusal() sets the attribute flags.
FileStatus status(uid_t owner, mode_t mode, bool mountRoot = false)
{
    FileStatus s;
    s.owner = owner;
    s.mode = mode;
    s.mountRoot = mountRoot;
    return s;
}


// The tree must be passable for the ordinary user that root's tests act as.
void openToOrdinaryUser(const TestDir &dir)
{
    // 0755 lets another user read and pass through the tree but not write in it. A failing QVERIFY
    // leaves just this helper: the failure is recorded and the calling test runs on.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
}

} // namespace

// Checks the verdict on removability at two levels. refusal() feeds made-up facts to
// RemovalRefusal and compares the errno it returns; the other tests run WipeFile on real files and
// expect the same verdict as a Locate failure, with the content still there. The drop box is the
// opposite case, a folder that looks closed but where the wipe must succeed. Tests that need
// another user's files, a mount or a file attribute skip themselves when not run as root.
class RemovalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusal_data();
    void refusal();
    void directoryNotWritable();
    void stickyDirectoryOfAnotherUser();
    void mountPoint();
    void directoryWithoutReadPermission();
    void appendOnlyDirectory();
};

void RemovalTest::refusal_data()
{
    QTest::addColumn<int>("directoryAccess");
    QTest::addColumn<uint>("directoryOwner");
    QTest::addColumn<uint>("directoryMode");
    QTest::addColumn<uint>("fileOwner");
    QTest::addColumn<bool>("mountRoot");
    QTest::addColumn<bool>("capable");
    QTest::addColumn<QString>("attribute"); // chattr's: "dir +a", "dir +i", "file +i"
    // The expected errno; 0 means that the name can be removed.
    QTest::addColumn<int>("refusal");
    // The user is 1000 throughout.
    QTest::newRow("own directory") << 0 << 1000u << 0755u << 1000u << false << false << QString() << 0;
    // What the access check on the directory reported comes back unchanged, here EACCES and in the
    // next row EROFS.
    QTest::newRow("not writable") << EACCES << 1000u << 0555u << 1000u << false << false << QString() << EACCES;
    QTest::newRow("read-only file system") << EROFS << 1000u << 0755u << 1000u << false << false << QString() << EROFS;
    // User 1000 owns neither the directory (0) nor the file (2000), so the sticky bit forbids the
    // removal although 01777 lets everybody write. The next three rows change one fact each, the
    // file's owner, the directory's owner or the capability, and each change alone lifts the
    // refusal.
    QTest::newRow("sticky: another's file, another's directory") << 0 << 0u << 01777u << 2000u << false << false << QString() << EPERM;
    QTest::newRow("sticky: own file") << 0 << 0u << 01777u << 1000u << false << false << QString() << 0;
    QTest::newRow("sticky: own directory") << 0 << 1000u << 01777u << 2000u << false << false << QString() << 0;
    QTest::newRow("sticky: capable user") << 0 << 0u << 01777u << 2000u << false << true << QString() << 0;
    // Without the sticky bit, write access to the directory is enough, whoever owns the file.
    QTest::newRow("not sticky: another's file") << 0 << 0u << 0777u << 2000u << false << false << QString() << 0;
    // Owning both file and directory does not help here: the name is busy as long as something is
    // mounted on it.
    QTest::newRow("mount point") << 0 << 1000u << 0755u << 1000u << true << false << QString() << EBUSY;
    // The attribute rows set capable to true, to show that the capability which overrides the
    // sticky bit does not override these flags.
    QTest::newRow("append-only directory") << 0 << 1000u << 0755u << 1000u << false << true << "dir +a" << EPERM;
    QTest::newRow("immutable directory") << 0 << 1000u << 0755u << 1000u << false << true << "dir +i" << EPERM;
    QTest::newRow("immutable file") << 0 << 1000u << 0755u << 1000u << false << true << "file +i" << EPERM;
    QTest::newRow("append-only file") << 0 << 1000u << 0755u << 1000u << false << true << "file +a" << EPERM;
}

void RemovalTest::refusal()
{
    QFETCH(int, directoryAccess);
    QFETCH(uint, directoryOwner);
    QFETCH(uint, directoryMode);
    QFETCH(uint, fileOwner);
    QFETCH(bool, mountRoot);
    QFETCH(bool, capable);
    QFETCH(QString, attribute);
    QFETCH(int, refusal);
    // The file's mode is a constant 0644 because removing a name depends on the directory's
    // permissions, not on the file's. 1000 is the acting user that the rows' owners are measured
    // against.
    RemovalFacts facts{directoryAccess, status(directoryOwner, directoryMode), status(fileOwner, 0644, mountRoot),
                       1000, capable};
    // "dir +i" sets the flag on the directory, "file +i" on the file. An empty attribute ends up
    // at the file and sets both flags to false, so the plain rows need no case of their own.
    FileStatus &target = attribute.startsWith(QLatin1String("dir")) ? facts.directory : facts.file;
    target.appendOnly = attribute.endsWith(QLatin1String("+a"));
    target.immutable = attribute.endsWith(QLatin1String("+i"));
    QCOMPARE(RemovalRefusal(facts), refusal);
}

// An own read-only file in a directory the user may not write: once
// overwritten, then refused, and its mode left changed.
void RemovalTest::directoryNotWritable()
{
    TestDir dir;
    openToOrdinaryUser(dir);
    const QString locked = dir.createDir(QStringLiteral("locked"));
    const QString path = dir.createFile(QStringLiteral("locked/f"), "untouched");
    // Its owner would have to add write permission before overwriting a 0444 file, so the mode
    // compared at the end also tells whether the wipe got that far.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    GiveToOrdinaryUser(path);
    GiveToOrdinaryUser(locked);
    // The folder is closed last: without root, creating the file in it needs the write permission
    // that 0555 takes away.
    QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0555) == 0);

    const std::string enginePathOf = enginePath(path);
    const int error = AsOrdinaryUser([&] {
        const WipeResult result = WipeFile(enginePathOf);
        // 254 stands for an outcome other than a Locate failure, success included. It differs from
        // EACCES (13 on Linux), so such an outcome cannot pass the comparison below.
        return result.failure == WipeFailure::Locate ? result.error : 254;
    });
    QCOMPARE(error, EACCES);
    QCOMPARE(readAll(path), QByteArray("untouched"));
    QCOMPARE(modeOf(path), mode_t(0444));
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

void RemovalTest::stickyDirectoryOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("files and a directory of another user need root to make");
    TestDir dir;
    const QString shared = dir.createDir(QStringLiteral("shared"));
    const QString path = dir.createFile(QStringLiteral("shared/theirs"), "untouched");
    // With 01777 on the folder and 0666 on the file, everybody may write to both. That leaves the
    // sticky bit as the one obstacle, so EPERM below can be put down to it.
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    GiveToOrdinaryUser(shared);
    GiveToOrdinaryUser(path);
    FaultyFileServices files;
    files.stickyOverride = false; // root as a user without the capability

    const WipeResult result = WipeFile(enginePath(path), {}, files);
    QCOMPARE(result.failure, WipeFailure::Locate);
    QCOMPARE(result.error, EPERM);
    QCOMPARE(readAll(path), QByteArray("untouched"));
    QCOMPARE(modeOf(path), mode_t(0666));
    // The mode compared above would also match if it had been changed and put back; the count
    // shows that it was not touched at all.
    QCOMPARE(files.modeChanges, 0);
}

void RemovalTest::mountPoint()
{
    if (::geteuid() != 0)
        QSKIP("a bind mount needs root");
    TestDir dir;
    const QString source = dir.createFile(QStringLiteral("source"), "mounted data");
    const QString path = dir.createFile(QStringLiteral("mounted"), "underneath");
    // From here on the path shows the source's data, and the file's own content lies hidden until
    // the unmount.
    if (!RunCommand(QStringLiteral("mount"), {QStringLiteral("--bind"), source, path}))
        QSKIP("this machine cannot bind-mount a file");

    const WipeResult result = WipeFile(enginePath(path));
    // Read while the mount is in place, since the same path shows "underneath" afterwards.
    const QByteArray seen = readAll(path);
    // Unmounted before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the mount behind in the temporary directory.
    QVERIFY(RunCommand(QStringLiteral("umount"), {path}));
    QCOMPARE(result.failure, WipeFailure::Locate);
    QCOMPARE(result.error, EBUSY);
    QCOMPARE(seen, QByteArray("mounted data"));
    // A write through the mount would have landed in the source, one past it in the hidden file,
    // so both are read again.
    QCOMPARE(readAll(source), QByteArray("mounted data"));
    QCOMPARE(readAll(path), QByteArray("underneath"));
}

// A drop box: the user may write and search the directory, not read it.
void RemovalTest::directoryWithoutReadPermission()
{
    TestDir dir;
    openToOrdinaryUser(dir);
    const QString dropBox = dir.createDir(QStringLiteral("drop"));
    const QString path = dir.createFile(QStringLiteral("drop/secret"), someContent(5000));
    GiveToOrdinaryUser(path);
    GiveToOrdinaryUser(dropBox);
    // 0300 is write and search without read. Opening the folder for reading would fail with
    // EACCES, so the wipe has to reach the file by its name alone.
    QVERIFY(::chmod(QFile::encodeName(dropBox).constData(), 0300) == 0);

    const std::string enginePathOf = enginePath(path);
    const int failure = AsOrdinaryUser([&] { return int(WipeFile(enginePathOf).failure); });
    ::chmod(QFile::encodeName(dropBox).constData(), 0700);
    QCOMPARE(failure, int(WipeFailure::None));
    // This look needs search permission on the folder. The mode was widened to 0700 before the
    // comparisons so that a failing one cannot leave the folder unreadable for the cleanup.
    QVERIFY(!QFileInfo::exists(path));
}

// chattr +a on the folder: the name could never be removed, so nothing is
// written.
void RemovalTest::appendOnlyDirectory()
{
    if (::geteuid() != 0)
        QSKIP("chattr +a needs root (CAP_LINUX_IMMUTABLE)");
    TestDir dir;
    const QString folder = dir.createDir(QStringLiteral("log"));
    const QString path = dir.createFile(QStringLiteral("log/f"), "untouched");
    // An append-only directory accepts new names but lets none be removed or renamed, not even by
    // root.
    if (!RunCommand(QStringLiteral("chattr"), {QStringLiteral("+a"), folder}))
        QSKIP("this file system takes no append-only attribute");
    const WipeResult result = WipeFile(enginePath(path));
    // Taken off before the comparisons: a test that returned early would otherwise leave a folder
    // whose content cannot be deleted.
    RunCommand(QStringLiteral("chattr"), {QStringLiteral("-a"), folder});
    QCOMPARE(result.failure, WipeFailure::Locate);
    QCOMPARE(result.error, EPERM);
    QCOMPARE(readAll(path), QByteArray("untouched"));
}

// Runs the test slots with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(RemovalTest)
#include "removal_test.moc"
