// SPDX-License-Identifier: GPL-3.0-or-later
// The wipe reports success only for the very file chosen, overwritten where
// its old data lies: files made anew under the chosen name, other programs
// at work on the file, and file systems that write the fill elsewhere.
#include "faulty_file_services.h"
#include "wipe/wipe_file.h"
#include "wipe_test_helpers.h"

#include <QDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace purgix;

namespace {

// Replaces the file at `path` with a new one holding `bytes`, as an editor
// saves: written aside, then renamed over the name.
void saveAsEditorsDo(const QString &path, const QByteArray &bytes)
{
    const QString aside = path + QStringLiteral(".new");
    QFile file(aside);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) == 0);
}

// Removes the file and makes a new one under its name until the file
// system hands the old inode number out again; whether it did.
bool recreateWithSameInode(const QString &path, const QByteArray &bytes)
{
    const ino_t old = lstatOf(path).st_ino;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QFile file(path);
        if (!file.remove())
            return false;
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        file.close();
        if (lstatOf(path).st_ino == old)
            return true;
    }
    return false;
}

} // namespace

class WipeInPlaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileMadeAnewIsNotWiped_data();
    void fileMadeAnewIsNotWiped();
    void anotherIdentityAtChoiceTime_data();
    void anotherIdentityAtChoiceTime();
    void identityWithoutBirthOrGeneration_data();
    void identityWithoutBirthOrGeneration();
    void blocksMovedByTheFileSystem_data();
    void blocksMovedByTheFileSystem();
    void otherProgramChangesTheFile_data();
    void otherProgramChangesTheFile();
    void otherProgramOpensTheFile_data();
    void otherProgramOpensTheFile();
    void holesFoundBySeekingOnly();
    void unreadableDirectorySyncsItsFileSystem();
    void fifoSwappedInNeverBlocks();
    void otherNamesKeepTheFill();
    void effectiveUserJudgesRemoval();
};

void WipeInPlaceTest::fileMadeAnewIsNotWiped_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("removed and made again, same inode number") << "same inode";
    QTest::newRow("saved as an editor does") << "editor";
    QTest::newRow("its folder removed and made again") << "folder";
}

void WipeInPlaceTest::fileMadeAnewIsNotWiped()
{
    QFETCH(QString, how);
    TestDir dir;
    const QString folder = dir.createDir(QStringLiteral("d"));
    const QString path = folder + QStringLiteral("/f");
    QVERIFY(!dir.createFile(QStringLiteral("d/f"), "chosen").isEmpty());
    const ChosenFile chosen = ChooseFile(enginePath(path));
    QVERIFY(chosen.located.succeeded());

    const QByteArray fresh("made since, never confirmed");
    if (how == QLatin1String("same inode")) {
        if (!recreateWithSameInode(path, fresh))
            qInfo("the file system gave out another inode number; the check is still by number");
    } else if (how == QLatin1String("editor")) {
        saveAsEditorsDo(path, fresh);
    } else {
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(!dir.createFile(QStringLiteral("d/f"), fresh).isEmpty());
    }

    FaultyFileServices files;
    const WipeResult result = WipeFile(chosen, {}, files);
    QCOMPARE(result.failure, WipeFailure::Locate);
    QCOMPARE(result.refusal, WipeRefusal::FileChanged);
    QCOMPARE(readAll(path), fresh);
    QVERIFY(files.open.empty());
}

// What the look-up showed when the file was chosen differs from now in one
// respect only: the wipe must notice each.
void WipeInPlaceTest::anotherIdentityAtChoiceTime_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("device") << "device";
    QTest::newRow("inode") << "inode";
    QTest::newRow("birth time") << "stamp";
}

void WipeInPlaceTest::anotherIdentityAtChoiceTime()
{
    QFETCH(QString, field);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), "contents");
    FaultyFileServices files;
    files.alterStatus = [&](FileStatus &status) {
        if (field == QLatin1String("device"))
            status.device += 1;
        else if (field == QLatin1String("inode"))
            status.inode += 1;
        else
            status.stamp += 1;
    };
    const ChosenFile chosen = ChooseFile(enginePath(path), files);
    files.alterStatus = nullptr;
    QVERIFY(chosen.stamp != 0 || field != QLatin1String("stamp"));

    const WipeResult result = WipeFile(chosen, {}, files);
    QCOMPARE(result.failure, WipeFailure::Locate);
    QCOMPARE(result.refusal, WipeRefusal::FileChanged);
    QCOMPARE(readAll(path), QByteArray("contents"));
}

void WipeInPlaceTest::identityWithoutBirthOrGeneration_data()
{
    QTest::addColumn<QString>("since"); // what happened to the file after it was chosen
    QTest::addColumn<bool>("wiped");
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("only read") << "read" << true;
    QTest::newRow("written in place, same size") << "written" << false;
    QTest::newRow("grown") << "grown" << false;
}

// Where the file system tells neither a birth time nor a generation (FUSE,
// ext4 with small inodes), the file chosen is known by its number, its size
// and its change time: a file changed since it was chosen, as one made anew
// under its freed number would be, is refused; one only read is wiped.
void WipeInPlaceTest::identityWithoutBirthOrGeneration()
{
    QFETCH(QString, since);
    QFETCH(bool, wiped);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), "contents");
    FaultyFileServices files;
    files.alterStatus = [](FileStatus &status) { status.stamp = 0; };
    const ChosenFile chosen = ChooseFile(enginePath(path), files);
    QCOMPARE(chosen.stamp, std::uint64_t(0));
    // The clock that stamps changes moves on in ticks of a few milliseconds.
    QTest::qSleep(20);
    if (since == QLatin1String("read")) {
        QCOMPARE(readAll(path), QByteArray("contents"));
    } else if (!since.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(since == QLatin1String("grown") ? QIODevice::Append : QIODevice::ReadWrite));
        QVERIFY(file.write("CONTENTS") == 8);
    }

    const WipeResult result = WipeFile(chosen, {}, files);
    if (wiped) {
        QCOMPARE(WipeReasonText(result), std::string());
        QVERIFY(!QFileInfo::exists(path));
    } else {
        QCOMPARE(result.failure, WipeFailure::Locate);
        QCOMPARE(result.refusal, WipeRefusal::FileChanged);
        QVERIFY(QFileInfo::exists(path));
    }
}

void WipeInPlaceTest::blocksMovedByTheFileSystem_data()
{
    QTest::addColumn<bool>("announced");
    QTest::addColumn<WipeFailure>("failure");
    QTest::addColumn<WipeRefusal>("refusal");
    QTest::newRow("not announced") << false << WipeFailure::Destroy << WipeRefusal::FillMisplaced;
    QTest::newRow("the question warned") << true << WipeFailure::None << WipeRefusal::None;
}

// The extent map after pass 1 shows the file's blocks somewhere else.
void WipeInPlaceTest::blocksMovedByTheFileSystem()
{
    QFETCH(bool, announced);
    QFETCH(WipeFailure, failure);
    QFETCH(WipeRefusal, refusal);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), someContent(100000));
    FaultyFileServices files;
    int maps = 0;
    files.extentMap = [&](int, std::vector<Extent> &extents) {
        const std::uint64_t elsewhere = ++maps == 1 ? 0 : 1 << 30;
        extents = {Extent{0, (1 << 20) + elsewhere, 102400, 0}};
        return 0;
    };
    ChosenFile chosen = ChooseFile(enginePath(path), files);
    chosen.copiesAnnounced = announced;

    const WipeResult result = WipeFile(chosen, {}, files);
    QCOMPARE(maps, 2);
    QCOMPARE(result.failure, failure);
    QCOMPARE(result.refusal, refusal);
    QVERIFY2(!QFileInfo::exists(path), "the file is removed as asked either way");
    if (refusal == WipeRefusal::FillMisplaced)
        QCOMPARE(WipeReasonText(result), std::string("The file system wrote the new bytes elsewhere; the old ones may survive"));
}

void WipeInPlaceTest::otherProgramChangesTheFile_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("truncated to nothing") << "truncate";
    QTest::newRow("a hole punched where the fill has passed") << "punch";
}

// A program that had the file open before the wipe (so no lease keeps it
// out) lets blocks go while pass 1 runs: their old bytes stay on the disk.
void WipeInPlaceTest::otherProgramChangesTheFile()
{
    QFETCH(QString, change);
    TestDir dir;
    constexpr qint64 length = qint64(4) << 20;
    const QString path = dir.createFile(QStringLiteral("f"), someContent(length));
    QFile other(path);
    QVERIFY(other.open(QIODevice::ReadWrite));
    FaultyFileServices files;
    int writes = 0;
    // Writes are 32 KiB each: by the 100th the fill is past the first MiB,
    // and a hole punched there is never filled again.
    files.beforeWrite = [&](int) {
        ++writes;
        if (change == QLatin1String("truncate") && writes == 2)
            QVERIFY(::ftruncate(other.handle(), 0) == 0);
        else if (change == QLatin1String("punch") && writes == 100)
            QVERIFY(::fallocate(other.handle(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, 1 << 20) == 0);
    };

    const WipeResult result = WipeFile(enginePath(path), {}, files);
    QVERIFY(writes >= 100);
    QCOMPARE(result.failure, WipeFailure::Destroy);
    QCOMPARE(result.refusal, WipeRefusal::FileChanged);
}

// Other programs open the file while pass 1 holds it: each open waits for
// the lease. One that only reads (an indexer, a thumbnailer) leaves the old
// bytes as the fill made them, and the wipe stands; one that opens it for
// writing, or truncates it, even after a reader, may have put data back, and
// the run must not call the file wiped. Either way the file is removed.
void WipeInPlaceTest::otherProgramOpensTheFile_data()
{
    QTest::addColumn<QList<int>>("opens"); // open(2) flags, one program each, in turn; -1 truncates by name
    QTest::addColumn<bool>("wiped");
    QTest::newRow("a reader") << QList<int>{O_RDONLY} << true;
    QTest::newRow("two readers") << QList<int>{O_RDONLY, O_RDONLY} << true;
    QTest::newRow("a writer") << QList<int>{O_WRONLY} << false;
    QTest::newRow("a reader and writer") << QList<int>{O_RDWR} << false;
    QTest::newRow("a reader, then a writer") << QList<int>{O_RDONLY, O_WRONLY} << false;
    QTest::newRow("truncated by name") << QList<int>{-1} << false;
}

void WipeInPlaceTest::otherProgramOpensTheFile()
{
    QFETCH(QList<int>, opens);
    QFETCH(bool, wiped);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), someContent(1 << 20));
    const QByteArray nativePath = QFile::encodeName(path);
    FaultyFileServices files;
    std::vector<pid_t> openers;
    bool leaseWasHeld = false;
    files.beforeWrite = [&](int fd) {
        if (!openers.empty())
            return;
        leaseWasHeld = ::fcntl(fd, F_GETLEASE) == F_WRLCK;
        for (const int flags : opens) {
            const int before = ::fcntl(fd, F_GETLEASE);
            const pid_t opener = ::fork();
            if (opener == 0) {
                const int other = flags < 0 ? ::truncate(nativePath.constData(), 0) : ::open(nativePath.constData(), flags);
                ::_exit(other < 0 ? 1 : 0);
            }
            openers.push_back(opener);
            // Until the kernel tells the holder that this program waits: the
            // lease it is being broken to changes (a second reader changes
            // nothing, and is given a moment).
            for (int i = 0; i < 100 && ::fcntl(fd, F_GETLEASE) == before; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };

    const WipeResult result = WipeFile(enginePath(path), {}, files);
    for (const pid_t opener : openers) {
        int status = 0;
        QVERIFY(opener > 0 && ::waitpid(opener, &status, 0) == opener);
    }
    if (!leaseWasHeld)
        QSKIP("this file system grants no lease");
    if (wiped) {
        QCOMPARE(WipeReasonText(result), std::string());
    } else {
        QCOMPARE(result.failure, WipeFailure::Destroy);
        QCOMPARE(result.refusal, WipeRefusal::FileChanged);
    }
    QVERIFY(!QFileInfo::exists(path));
}

// Where extents cannot be listed, seeking for data decides only if it
// accounts for every block; a file system that cannot seek for data at all
// is filled whole, never taken as all hole.
void WipeInPlaceTest::holesFoundBySeekingOnly()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), someContent(1 << 20));
    FaultyFileServices files;
    files.extentMap = [](int, std::vector<Extent> &) { return EOPNOTSUPP; };
    QByteArray atRemoval;
    WipeProgress progress;
    progress.stage = [&](WipeStage stage) {
        if (stage == WipeStage::Pass1Remove)
            atRemoval = readAll(path);
    };
    QVERIFY(WipeFile(enginePath(path), progress, files).succeeded());
    QVERIFY(atRemoval.size() >= 1 << 20);
    QVERIFY(onlyFill(atRemoval));

    // /proc files cannot be asked for data; the answer must be "all of it".
    const int fd = ::open("/proc/self/stat", O_RDONLY);
    QVERIFY(fd >= 0);
    std::uint64_t start = 1, end = 0;
    PosixFileServices system;
    QCOMPARE(system.findData(fd, 0, start, end), 0);
    ::close(fd);
    QCOMPARE(start, std::uint64_t(0));
    QVERIFY(end > (std::uint64_t(1) << 40));
}

void WipeInPlaceTest::unreadableDirectorySyncsItsFileSystem()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), "contents");
    FaultyFileServices files;
    files.directorySyncRefused = true;
    QVERIFY(WipeFile(enginePath(path), {}, files).succeeded());
    QCOMPARE(files.fileSystemSyncs, 2); // once for each removal
    files.failStep = FaultStep::SyncFileSystem;
    files.failOn = 3;
    const QString second = dir.createFile(QStringLiteral("g"), "contents");
    const WipeResult result = WipeFile(enginePath(second), {}, files);
    QCOMPARE(result.failure, WipeFailure::Destroy);
    QCOMPARE(result.error, EIO);
}

// A FIFO put in the file's place just before it is opened: the open must
// fail at once rather than wait for a reader that never comes.
void WipeInPlaceTest::fifoSwappedInNeverBlocks()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), "contents");
    const QByteArray nativePath = QFile::encodeName(path);
    FaultyFileServices files;
    files.beforeOpen = [&] {
        QVERIFY(::unlink(nativePath.constData()) == 0);
        QVERIFY(::mkfifo(nativePath.constData(), 0666) == 0);
    };
    ::alarm(20); // a hang ends the test instead of the run
    const WipeResult result = WipeFile(enginePath(path), {}, files);
    ::alarm(0);
    QCOMPARE(result.failure, WipeFailure::Locate);
    QVERIFY(files.open.empty());
}

// The file's other hard link keeps what the file holds then: the fill. The
// removal is judged by the link count dropping, not reaching zero.
void WipeInPlaceTest::otherNamesKeepTheFill()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), someContent(5000));
    const QString other = dir.filePath(QStringLiteral("other name"));
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
    QVERIFY(WipeFile(enginePath(path)).succeeded());
    QVERIFY(!QFileInfo::exists(path));
    const QByteArray left = readAll(other);
    QVERIFY(left.size() >= 5000);
    QVERIFY(onlyFill(left));
}

// A process whose real user may remove the name but whose effective user
// may not (a set-user-ID helper, say): the kernel judges the removal by the
// effective user, and so must the check before anything is written.
void WipeInPlaceTest::effectiveUserJudgesRemoval()
{
    if (::geteuid() != 0)
        QSKIP("a real and an effective user that differ need root to set up");
    TestDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString path = dir.createFile(QStringLiteral("f"), "contents");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0); // anyone may write it, not remove it
    const std::string target = enginePath(path);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setresuid(0, 65534, 0) != 0)
            ::_exit(2);
        const WipeResult result = WipeFile(target);
        ::_exit(result.failure == WipeFailure::Locate && result.error == EACCES ? 0 : 1);
    }
    int status = 0;
    QVERIFY(child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(readAll(path), QByteArray("contents"));
}

QTEST_GUILESS_MAIN(WipeInPlaceTest)
#include "wipe_in_place_test.moc"
