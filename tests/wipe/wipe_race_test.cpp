// SPDX-License-Identifier: GPL-3.0-or-later
// Other processes at work while a file is wiped: names swapped, directories
// replaced, the file growing, the disk full, and who may change the mode.
#include "faulty_file_services.h"
#include "wipe/blank_fill.h"
#include "wipe/wipe_file.h"
#include "wipe_test_helpers.h"

#include <QDir>
#include <QTest>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <functional>
#include <thread>

using namespace purgix;

namespace {

// Where in opening a file for writing something else happens.
enum class SwapPoint { FirstOpen, ModeChange, SecondOpen };

// The system's services, with something done just before a chosen step of
// opening the file for writing; opens may be refused on purpose.
class SwapBeforeOpen : public FaultyFileServices {
public:
    // Left empty, nothing happens at any step. swapIf() empties it before calling it, so it runs
    // at most once in a wipe.
    std::function<void()> swap;
    SwapPoint swapAt = SwapPoint::FirstOpen;
    // Errors the opens for writing meet in turn, as a read-only file or a
    // non-owner does; 0 lets an open through.
    QList<int> openErrors;

    // The swap comes first, then the refusal, then the real open. In a read-only row with a swap
    // at the first open, the name has therefore already changed when EACCES sends the wipe on to
    // the mode change.
    int openExistingAt(int dir, const std::string &name, int &fd) override
    {
        // The count is tested before it goes up: the first call sees 0 and is FirstOpen, the
        // second sees 1 and is SecondOpen. A third or later open would count as SecondOpen too.
        swapIf(m_opens++ == 0 ? SwapPoint::FirstOpen : SwapPoint::SecondOpen);
        // Each open uses up one entry from the front. With {EACCES, ETXTBSY} the first open is
        // refused with EACCES, the second with ETXTBSY, and a third would reach the system.
        if (!openErrors.isEmpty()) {
            if (const int error = openErrors.takeFirst())
                return error;
        }
        return FaultyFileServices::openExistingAt(dir, name, fd);
    }
    int changeMode(int fd, mode_t mode) override
    {
        // Runs before the mode is touched, so a mode change made by name would land on whatever
        // the swap put there, while one made through fd stays with the file already opened.
        swapIf(SwapPoint::ModeChange);
        return FaultyFileServices::changeMode(fd, mode);
    }

private:
    void swapIf(SwapPoint point)
    {
        // std::exchange takes the callback out before the call. Without that, a second open or the
        // change back to the old mode would reach the same point and move the files again.
        if (swap && point == swapAt)
            std::exchange(swap, nullptr)();
    }
    int m_opens = 0;
};

// A program that keeps a log open and appends to it, as loggers do: it had
// the file open before the wipe began, so no lease keeps it out.
class LogWriter {
public:
    // Unbuffered, so that each append() reaches the file at once instead of waiting in QFile's
    // buffer until the wipe is over. Append mode puts every write at the file's end as it is then,
    // even after the fill has lengthened it.
    explicit LogWriter(const QString &path) : m_file(path) { QVERIFY(m_file.open(QIODevice::Append | QIODevice::Unbuffered)); }
    void append(const QByteArray &bytes) { QCOMPARE(m_file.write(bytes), bytes.size()); }

private:
    QFile m_file;
};

} // namespace

class WipeRaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void directoryReplacedDuringWipe_data();
    void directoryReplacedDuringWipe();
    void nameSwappedAfterCheck_data();
    void nameSwappedAfterCheck();
    void chosenFileReplacedBeforeWipe_data();
    void chosenFileReplacedBeforeWipe();
    void nameExchangedAtRemoval_data();
    void nameExchangedAtRemoval();
    void namePlantedBeforePass2();
    void nameTakenOverByRenaming();
    void nameReplacedBeforeRemoval();
    void modeChange_data();
    void modeChange();
    void appendedBytesAreOverwritten();
    void fileThatKeepsGrowingIsNotRemoved();
    void noSpace_data();
    void noSpace();
    void fileKnownWithoutItsBirth_data();
    void fileKnownWithoutItsBirth();
    void writerWhileOverwritten_data();
    void writerWhileOverwritten();
};

void WipeRaceTest::directoryReplacedDuringWipe_data()
{
    QTest::addColumn<WipeStage>("when");
    QTest::newRow("pass 1 overwrite") << WipeStage::Pass1Overwrite;
    QTest::newRow("pass 1 remove") << WipeStage::Pass1Remove;
    QTest::newRow("pass 2 overwrite") << WipeStage::Pass2Overwrite;
    QTest::newRow("pass 2 remove") << WipeStage::Pass2Remove;
}

// Once the directory is swapped, the same path leads through a link to someone else's file. The
// wipe must still succeed on the file first chosen, which it can do only by holding on to the
// directory it started in instead of walking the path again for each step.
void WipeRaceTest::directoryReplacedDuringWipe()
{
    QFETCH(WipeStage, when);
    TestDir dir;
    dir.createDir(QStringLiteral("chosen"));
    dir.createDir(QStringLiteral("other"));
    const QString path = dir.createFile(QStringLiteral("chosen/secret"), someContent(40000));
    const QString other = dir.createFile(QStringLiteral("other/secret"), "someone else's");

    WipeProgress progress;
    progress.stage = [&](WipeStage stage) {
        if (stage != when)
            return;
        // The rename must come first, as the link needs the name "chosen" free. Afterwards
        // chosen/secret resolves to other/secret.
        QVERIFY(QDir(dir.path()).rename(QStringLiteral("chosen"), QStringLiteral("moved")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("other")), dir.filePath(QStringLiteral("chosen"))));
    };

    QVERIFY(WipeFile(enginePath(path), progress).succeeded());
    QCOMPARE(readAll(other), QByteArray("someone else's"));
    // Nothing may be left in the directory that was moved away: neither the chosen file nor the
    // one pass 2 made in its place.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("moved"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
}

void WipeRaceTest::nameSwappedAfterCheck_data()
{
    QTest::addColumn<QString>("swap");
    QTest::addColumn<SwapPoint>("when");
    QTest::addColumn<QList<int>>("openErrors"); // EACCES first: a read-only file, made writable
    // An empty list refuses no open; the one below refuses the first and lets the second through,
    // which is the course a read-only file takes once it has been made writable.
    const QList<int> writable;
    const QList<int> readOnly{EACCES};
    QTest::newRow("link to a read-only file") << "link to victim" << SwapPoint::FirstOpen << writable;
    QTest::newRow("link to the chosen file, moved aside") << "link to chosen" << SwapPoint::FirstOpen << writable;
    QTest::newRow("another file") << "victim moved in" << SwapPoint::FirstOpen << writable;
    QTest::newRow("read-only: link before the mode change") << "link to victim" << SwapPoint::FirstOpen << readOnly;
    QTest::newRow("read-only: another file before the mode change")
        << "victim moved in" << SwapPoint::FirstOpen << readOnly;
    QTest::newRow("read-only: link at the mode change") << "link to victim" << SwapPoint::ModeChange << readOnly;
    QTest::newRow("read-only: another file at the mode change")
        << "victim moved in" << SwapPoint::ModeChange << readOnly;
    QTest::newRow("read-only: another file before the second open")
        << "victim moved in" << SwapPoint::SecondOpen << readOnly;
}

// The name changes hands after WipeFile has looked it up but before it holds the file open for
// writing. The wipe must stop at Locate, with contents and modes of both files as they were.
void WipeRaceTest::nameSwappedAfterCheck()
{
    QFETCH(QString, swap);
    QFETCH(SwapPoint, when);
    QFETCH(QList<int>, openErrors);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("chosen"), "chosen data");
    const QString aside = dir.filePath(QStringLiteral("aside"));
    const QString victim = dir.createFile(QStringLiteral("victim"), "the victim's data");
    // Read-only, so that a mode change reaching the victim by mistake shows up in modeOf(victim)
    // below. The refusals themselves come from openErrors, which makes the rows behave alike for
    // root, whom mode bits do not stop.
    QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0444) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), openErrors.isEmpty() ? 0644 : 0444) == 0);

    SwapBeforeOpen files;
    files.openErrors = openErrors;
    files.swapAt = when;
    bool swapped = false;
    files.swap = [&] {
        // Without this flag a row whose swap point was not reached would test nothing about the
        // swap.
        swapped = true;
        // Frees the name for what comes next. In the last branch the victim gets a second hard
        // link, so damage done through the chosen path would be seen when the victim is read under
        // its own name.
        QVERIFY(QFile::rename(path, aside));
        if (swap == QLatin1String("link to victim"))
            QVERIFY(QFile::link(victim, path));
        else if (swap == QLatin1String("link to chosen"))
            QVERIFY(QFile::link(aside, path));
        else
            QVERIFY(::link(QFile::encodeName(victim).constData(), QFile::encodeName(path).constData()) == 0);
    };

    const WipeResult result = WipeFile(enginePath(path), {}, files);
    QVERIFY(swapped);
    QCOMPARE(result.failure, WipeFailure::Locate);
    QCOMPARE(readAll(victim), QByteArray("the victim's data"));
    QCOMPARE(modeOf(victim), mode_t(0444));
    QCOMPARE(readAll(aside), QByteArray("chosen data"));
    // The chosen file, now under the name "aside", must have its first mode, whether that was left
    // alone or changed and put back.
    QCOMPARE(modeOf(aside), openErrors.isEmpty() ? mode_t(0644) : mode_t(0444));
    QVERIFY(files.open.empty());
}

void WipeRaceTest::chosenFileReplacedBeforeWipe_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("directory swapped for a link") << "directory link";
    QTest::newRow("file replaced by another") << "file replaced";
    QTest::newRow("file removed") << "file removed";
}

// Here the change falls between ChooseFile and WipeFile, so the wipe has to compare what it finds
// with the identity recorded in ChosenFile; the path alone still looks right in two of the rows.
void WipeRaceTest::chosenFileReplacedBeforeWipe()
{
    QFETCH(QString, change);
    TestDir dir;
    dir.createDir(QStringLiteral("x"));
    dir.createDir(QStringLiteral("victim"));
    const QString path = dir.createFile(QStringLiteral("x/secret"), "chosen data");
    const QString victim = dir.createFile(QStringLiteral("victim/secret"), "the victim's data");
    const ChosenFile chosen = ChooseFile(enginePath(path));
    QVERIFY(chosen.located.succeeded());

    // While the user is asked, or the file waits on the list.
    if (change == QLatin1String("directory link")) {
        // x/secret now leads through the link to victim/secret: the same path and the same file
        // name, but another file.
        QVERIFY(QDir(dir.path()).rename(QStringLiteral("x"), QStringLiteral("x.old")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("victim")), dir.filePath(QStringLiteral("x"))));
    } else if (change == QLatin1String("file replaced")) {
        // The copy is a new file with its own inode, while the chosen one lives on as x/aside.
        QVERIFY(QFile::rename(path, dir.filePath(QStringLiteral("x/aside"))));
        QVERIFY(QFile::copy(victim, path));
    } else {
        QVERIFY(QFile::remove(path));
    }
    // Taken after the change and before the wipe, to show that a refused wipe leaves whatever is
    // at the path as it found it.
    const QByteArray there = readAll(path);

    FaultyFileServices files;
    const WipeResult result = WipeFile(chosen, {}, files);
    QCOMPARE(result.failure, WipeFailure::Locate);
    // A name that leads nowhere gives the system's own error; a name that leads to a different
    // file gives a refusal.
    if (change == QLatin1String("file removed"))
        QCOMPARE(result.error, ENOENT);
    else
        QCOMPARE(result.refusal, WipeRefusal::FileChanged);
    QCOMPARE(readAll(victim), QByteArray("the victim's data"));
    QCOMPARE(readAll(path), there);
    QVERIFY(files.open.empty());
}

void WipeRaceTest::nameExchangedAtRemoval_data()
{
    QTest::addColumn<int>("removal");
    QTest::newRow("pass 1") << 1;
    QTest::newRow("pass 2") << 2;
}

// An exchange this late cannot be prevented, only noticed afterwards: the removal takes the file
// that used to be "other", and the filled file stays behind under that name. The wipe must report
// this instead of claiming success.
void WipeRaceTest::nameExchangedAtRemoval()
{
    QFETCH(int, removal);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("chosen"), someContent(1000));
    const QString other = dir.createFile(QStringLiteral("other"), "another file");
    FaultyFileServices files;
    int removals = 0;
    // Counts the removals of both passes, so 1 is the chosen file in pass 1 and 2 is the file pass
    // 2 made.
    files.beforeRemove = [&] {
        // Past the name check, in the last instant before unlinkat.
        if (++removals == removal)
            QVERIFY(::renameat2(AT_FDCWD, QFile::encodeName(path).constData(), AT_FDCWD,
                                QFile::encodeName(other).constData(), RENAME_EXCHANGE) == 0);
    };

    const WipeResult result = WipeFile(enginePath(path), {}, files);
    QCOMPARE(result.failure, WipeFailure::Destroy);
    QCOMPARE(result.refusal, WipeRefusal::NameExchanged);
    QVERIFY(onlyFill(readAll(other))); // the filled file, now under the other name
    // The box tells what became of both.
    QVERIFY(WipeReasonText(result).find("lives on under another name") != std::string::npos);
    QVERIFY(files.open.empty());
}

// Where renaming writes over a removed name (FAT's file systems), the file
// takes two names that tell nothing before it goes, and nothing under the
// chosen name is left. Should another file come under the name in the last
// instant, it is given its name back, untouched, and the wipe is refused.
void WipeRaceTest::nameTakenOverByRenaming()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("letter-to-lawyer.pdf"), someContent(1000));
    FaultyFileServices files;
    files.renamesOverNames = true;
    QVERIFY(WipeFile(enginePath(path), {}, files).succeeded());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    // Each of the two passes' files: two renames, to names as long as its own.
    QStringList renames;
    for (const std::string &call : files.calls) {
        if (call.rfind("rename ", 0) == 0)
            renames << QString::fromStdString(call);
    }
    QCOMPARE(renames.size(), 4);
    for (const QString &call : std::as_const(renames))
        QCOMPARE(call.split(u' ').last().size(), QStringLiteral("letter-to-lawyer.pdf").size());

    const QString swapped = dir.createFile(QStringLiteral("letter-to-lawyer.pdf"), someContent(1000));
    const QString other = dir.createFile(QStringLiteral("theirs.txt"), "another file");
    FaultyFileServices swapping;
    swapping.renamesOverNames = true;
    bool exchanged = false;
    swapping.beforeRename = [&] {
        if (!std::exchange(exchanged, true))
            QVERIFY(::renameat2(AT_FDCWD, QFile::encodeName(swapped).constData(), AT_FDCWD,
                                QFile::encodeName(other).constData(), RENAME_EXCHANGE) == 0);
    };
    const WipeResult result = WipeFile(enginePath(swapped), {}, swapping);
    QCOMPARE(result.refusal, WipeRefusal::NameExchanged);
    QCOMPARE(readAll(swapped), QByteArray("another file"));
    QVERIFY(onlyFill(readAll(other)));
}

// Pass 1 has freed the name and another program takes it before pass 2 can. Pass 2 must create its
// file exclusively: opening what is there would overwrite a stranger's data.
void WipeRaceTest::namePlantedBeforePass2()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("chosen"), someContent(1000));
    WipeProgress progress;
    progress.stage = [&](WipeStage stage) {
        if (stage == WipeStage::Pass2Overwrite)
            dir.createFile(QStringLiteral("chosen"), "planted since");
    };
    const WipeResult result = WipeFile(enginePath(path), progress);
    // A failure even though pass 1 has overwritten the old bytes, unlike ENOSPC at the same step,
    // which noSpace() expects to be tolerated.
    QCOMPARE(result.failure, WipeFailure::Destroy);
    QCOMPARE(result.error, EEXIST);
    QCOMPARE(readAll(path), QByteArray("planted since"));
}

// The swap happens when the removal stage is announced, early enough for the check of the name to
// catch it. The refusal is therefore FileChanged, not the NameExchanged of a swap made in the last
// instant, and the newcomer is not removed.
void WipeRaceTest::nameReplacedBeforeRemoval()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("chosen"), someContent(1000));
    WipeProgress progress;
    progress.stage = [&](WipeStage stage) {
        if (stage == WipeStage::Pass1Remove) {
            QVERIFY(QFile::rename(path, dir.filePath(QStringLiteral("aside"))));
            dir.createFile(QStringLiteral("chosen"), "arrived since");
        }
    };
    const WipeResult result = WipeFile(enginePath(path), progress);
    QCOMPARE(result.failure, WipeFailure::Destroy);
    QCOMPARE(result.refusal, WipeRefusal::FileChanged);
    QCOMPARE(readAll(path), QByteArray("arrived since"));
    QVERIFY(onlyFill(readAll(dir.filePath(QStringLiteral("aside")))));
}

void WipeRaceTest::modeChange_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("ownFile");
    QTest::addColumn<QList<int>>("openErrors"); // as a non-owner or read-only file meets them
    QTest::addColumn<WipeFailure>("failure");
    QTest::addColumn<int>("error");
    // Calls to changeMode: 0 when the mode is left alone, 1 when the file is made writable and
    // then wiped, 2 when the second open fails too and the old mode is put back.
    QTest::addColumn<int>("modeChanges");

    QTest::newRow("writable: no mode change") << 0644 << true << QList<int>() << WipeFailure::None << 0 << 0;
    QTest::newRow("read-only, own: made writable, wiped")
        << 0444 << true << QList<int>{EACCES} << WipeFailure::None << 0 << 1;
    QTest::newRow("own, refused after the change: old mode back")
        << 0444 << true << QList<int>{EACCES, EACCES} << WipeFailure::Locate << EACCES << 2;
    QTest::newRow("own, second open fails its own way: its error")
        << 0444 << true << QList<int>{EACCES, ETXTBSY} << WipeFailure::Locate << ETXTBSY << 2;
    QTest::newRow("another user's: left alone")
        << 0444 << false << QList<int>{EACCES} << WipeFailure::Locate << EACCES << 0;
}

void WipeRaceTest::modeChange()
{
    QFETCH(int, mode);
    QFETCH(bool, ownFile);
    QFETCH(QList<int>, openErrors);
    QFETCH(WipeFailure, failure);
    QFETCH(int, error);
    QFETCH(int, modeChanges);

    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), "contents");
    const QByteArray native = QFile::encodeName(path);
    QVERIFY(::chmod(native.constData(), mode_t(mode)) == 0);
    if (!ownFile && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    // Root could change this file's mode all the same, so the expected count of 0 shows that the
    // wipe goes by who owns the file, not by what the system would permit.
    if (!ownFile)
        QVERIFY(::chown(native.constData(), 65534, 65534) == 0);
    // No swap is set; the class serves here only to refuse opens.
    SwapBeforeOpen files;
    files.openErrors = openErrors;

    const WipeResult result = WipeFile(enginePath(path), {}, files);
    QCOMPARE(result.failure, failure);
    QCOMPARE(files.modeChanges, modeChanges);
    // A wipe that could not open the file must leave no trace: contents and mode are as before,
    // also in the rows where the mode was changed for a while.
    if (failure != WipeFailure::None) {
        QCOMPARE(result.error, error);
        QCOMPARE(readAll(path), QByteArray("contents"));
        QCOMPARE(modeOf(path), mode_t(mode));
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
    QVERIFY(files.open.empty());
}

void WipeRaceTest::appendedBytesAreOverwritten()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("log"), someContent(40000));
    // 16 bytes repeated 2000 times, 32000 bytes in all. With the 65538 bytes that 40000 are filled
    // to, the file must hold at least 97538 bytes when it is removed.
    const QByteArray record = QByteArray("appended record\n").repeated(2000);
    bool appended = false;
    QByteArray atRemoval;
    LogWriter log(path);
    WipeProgress progress;
    progress.bytes = [&](std::uint64_t, std::uint64_t) {
        // Appends at the first progress report only. The file then stops growing, so the wipe can
        // catch up with the new end and finish.
        if (!std::exchange(appended, true))
            log.append(record);
    };
    progress.stage = [&](WipeStage stage) {
        // Read when pass 1 has done its writing and the name still exists, the last moment at
        // which the fill can be seen under the path.
        if (stage == WipeStage::Pass1Remove)
            atRemoval = readAll(path);
    };

    QVERIFY(WipeFile(enginePath(path), progress).succeeded());
    QVERIFY(appended);
    QVERIFY(atRemoval.size() >= qsizetype(FillSize(40000)) + record.size());
    QVERIFY2(onlyFill(atRemoval), "bytes appended during the wipe survived it");
    QVERIFY(!QFileInfo::exists(path));
}

// Each progress report of pass 1 adds five bytes, so there is new data after every write. The wipe
// must give up in the end instead of chasing the file for ever, and must leave it in place, since
// bytes it has not overwritten may remain.
void WipeRaceTest::fileThatKeepsGrowingIsNotRemoved()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("log"), someContent(40000));
    bool pass1 = true;
    LogWriter log(path);
    WipeProgress progress;
    // Ends the appending as soon as another stage is announced. The flag starts out true, so a
    // report that came before the first stage would append as well.
    progress.stage = [&](WipeStage stage) { pass1 = stage == WipeStage::Pass1Overwrite; };
    progress.bytes = [&](std::uint64_t, std::uint64_t) {
        if (pass1)
            log.append("more\n");
    };

    const WipeResult result = WipeFile(enginePath(path), progress);
    QCOMPARE(result.failure, WipeFailure::Destroy);
    QCOMPARE(result.refusal, WipeRefusal::FileChanged);
    QVERIFY(QFileInfo::exists(path));
}

void WipeRaceTest::noSpace_data()
{
    // 40000 bytes fill two lines, 65538 bytes: writes of [0, 32768),
    // [32768, 40000), [40000, 65536) and [65536, 65538) in pass 1 (none
    // crosses the old length), [0, 32768), [32768, 65536) and [65536, 65538)
    // in pass 2.
    QTest::addColumn<FaultStep>("step");
    // Counted over both passes: pass 1 makes four writes, so write 5 is the first of pass 2, and
    // sync 2 is the sync of pass 2.
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<WipeFailure>("failure");
    QTest::addColumn<int>("error");
    // Write 2 covers [32768, 40000), so 7232 old bytes would survive: a real failure.
    QTest::newRow("pass 1, old bytes still unwritten") << FaultStep::Write << 2 << WipeFailure::Destroy << ENOSPC;
    // Write 3 starts at 40000, where the old data ends. What fails is only the rounding up to
    // whole lines, so the wipe goes on.
    QTest::newRow("pass 1, past the old length") << FaultStep::Write << 3 << WipeFailure::None << ENOSPC;
    // Every write went through, but without the sync nothing shows that the fill has reached the
    // disk, so the old bytes cannot be called gone.
    QTest::newRow("pass 1 sync") << FaultStep::Sync << 1 << WipeFailure::Destroy << ENOSPC;
    // Pass 1 already overwrote every old byte in place.
    QTest::newRow("pass 2 create") << FaultStep::Create << 1 << WipeFailure::None << ENOSPC;
    // Pass 2 writes to a new file, so stopping short of the old length leaves no old byte behind.
    QTest::newRow("pass 2, old length not reached") << FaultStep::Write << 5 << WipeFailure::None << ENOSPC;
    QTest::newRow("pass 2, past the old length") << FaultStep::Write << 6 << WipeFailure::None << ENOSPC;
    QTest::newRow("pass 2 sync") << FaultStep::Sync << 2 << WipeFailure::None << ENOSPC;
    // The file-size limit (ulimit -f, a FAT32 stick's 4 GiB) met past the old
    // length is no room, as a full disk is.
    QTest::newRow("pass 1, file too large past the old length") << FaultStep::Write << 3 << WipeFailure::None << EFBIG;
    QTest::newRow("pass 2, file too large") << FaultStep::Write << 6 << WipeFailure::None << EFBIG;
}

void WipeRaceTest::noSpace()
{
    QFETCH(FaultStep, step);
    QFETCH(int, occurrence);
    QFETCH(WipeFailure, failure);
    QFETCH(int, error);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), someContent(40000));
    FaultyFileServices files;
    files.failStep = step;
    files.failOn = occurrence;
    files.error = error;
    QByteArray atRemoval;
    WipeProgress progress;
    progress.stage = [&](WipeStage stage) {
        if (stage == WipeStage::Pass1Remove)
            atRemoval = readAll(path);
    };

    const WipeResult result = WipeFile(enginePath(path), progress, files);
    QCOMPARE(result.failure, failure);
    // The error is compared only where the wipe fails; in the other rows it is met on the way and
    // the wipe still counts as done.
    if (failure == WipeFailure::Destroy) {
        QCOMPARE(result.error, error);
    } else {
        QVERIFY(!QFileInfo::exists(path)); // no file of blanks left under the name
        QVERIFY(onlyFill(atRemoval));
        // Not the full 65538: when write 3 fails, the file keeps its old length of 40000.
        QVERIFY(atRemoval.size() >= 40000);
    }
    QVERIFY(files.open.empty());
}

void WipeRaceTest::fileKnownWithoutItsBirth_data()
{
    QTest::addColumn<bool>("renumbered"); // on a file system that renumbers files (FUSE)
    QTest::addColumn<QString>("differs");  // what of the record no longer matches the file
    QTest::addColumn<bool>("wiped");
    // No birth time, no generation: the number, the size and the change
    // time together tell the file.
    QTest::newRow("no birth: all as chosen") << false << "" << true;
    QTest::newRow("no birth: another size") << false << "size" << false;
    QTest::newRow("no birth: another change time") << false << "changed" << false;
    QTest::newRow("no birth: another number") << false << "inode" << false;
    // Renumbered: the folder and the name, the size and both times.
    QTest::newRow("renumbered: another number only") << true << "inode" << true;
    QTest::newRow("renumbered: another size") << true << "size" << false;
    QTest::newRow("renumbered: another modification time") << true << "modified" << false;
    QTest::newRow("renumbered: another change time") << true << "changed" << false;
}

// What a list recorded of a file, held against the file found under its
// name when it is wiped: a file that differs in any part that tells it is
// refused untouched.
void WipeRaceTest::fileKnownWithoutItsBirth()
{
    QFETCH(bool, renumbered);
    QFETCH(QString, differs);
    QFETCH(bool, wiped);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), someContent(5000));
    ChosenFile chosen = ChooseFile(enginePath(path));
    QVERIFY(chosen.located.succeeded());
    chosen.stamp = 0;
    chosen.renumbered = renumbered;
    if (differs == QLatin1String("size"))
        chosen.size += 1;
    else if (differs == QLatin1String("changed"))
        chosen.changed += 1;
    else if (differs == QLatin1String("modified"))
        chosen.modified += 1;
    else if (differs == QLatin1String("inode"))
        chosen.inode += 1;
    // The file as such a file system shows it: neither birth nor generation.
    FaultyFileServices files;
    files.alterStatus = [](FileStatus &status) { status.stamp = 0; };

    const WipeResult result = WipeFile(chosen, {}, files);
    QCOMPARE(result.succeeded(), wiped);
    QCOMPARE(QFileInfo::exists(path), !wiped);
    if (!wiped) {
        QCOMPARE(result.refusal, WipeRefusal::FileChanged);
        QCOMPARE(readAll(path), someContent(5000));
    }
}

// Where in the wipe another program opens the file and writes the old text
// back at offset 0: as pass 1's fill ends, or once the lease is let go,
// just before the name is removed.
enum class Writer { None, InProcess, AnotherThread, AtRemoval };

void WipeRaceTest::writerWhileOverwritten_data()
{
    QTest::addColumn<bool>("readerHoldsIt");
    QTest::addColumn<int>("writer");
    QTest::addColumn<WipeRefusal>("refusal");
    // A reader keeps the wipe from taking its lease: the fill read back
    // from the device is what shows the writer.
    QTest::newRow("a reader, no writer") << true << int(Writer::None) << WipeRefusal::None;
    QTest::newRow("a reader, a writer") << true << int(Writer::InProcess) << WipeRefusal::WrittenMeanwhile;
    // No reader: the lease holds the writer's open back until the name is
    // gone, and then tells of it.
    QTest::newRow("no reader, a writer") << false << int(Writer::AnotherThread) << WipeRefusal::FileChanged;
    // Between the lease's end and the removal, the device tells.
    QTest::newRow("no reader, a writer before the removal") << false << int(Writer::AtRemoval)
                                                            << WipeRefusal::WrittenMeanwhile;
}

void WipeRaceTest::writerWhileOverwritten()
{
    QFETCH(bool, readerHoldsIt);
    QFETCH(int, writer);
    QFETCH(WipeRefusal, refusal);
    TestDir dir;
    const QByteArray old = someContent(3 * 1024 * 1024);
    const QString path = dir.createFile(QStringLiteral("letter.txt"), old);
    QFile reader(path);
    if (readerHoldsIt)
        QVERIFY(reader.open(QIODevice::ReadOnly));
    const QByteArray encoded = QFile::encodeName(path);
    const auto writeOldTextBack = [encoded, old] {
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            (void)!::pwrite(fd, old.constData(), 4096, 0);
            ::close(fd);
        }
    };
    std::thread thread;
    bool pass1 = true;
    WipeProgress progress;
    progress.stage = [&](WipeStage stage) {
        pass1 = stage == WipeStage::Pass1Overwrite;
        if (stage == WipeStage::Pass1Remove && writer == int(Writer::AtRemoval))
            writeOldTextBack();
    };
    progress.bytes = [&](std::uint64_t done, std::uint64_t total) {
        if (!pass1 || done < total || writer == int(Writer::AtRemoval)
            || std::exchange(writer, int(Writer::None)) == int(Writer::None))
            return;
        if (readerHoldsIt)
            writeOldTextBack();
        else
            thread = std::thread(writeOldTextBack);
    };

    const WipeResult result = WipeFile(enginePath(path), progress);
    if (thread.joinable())
        thread.join();
    QCOMPARE(result.refusal, refusal);
    QCOMPARE(result.failure, refusal == WipeRefusal::None ? WipeFailure::None : WipeFailure::Destroy);
    // Removed all the same, as the user asked.
    QVERIFY(!QFileInfo::exists(path));
    if (readerHoldsIt && refusal == WipeRefusal::None)
        QVERIFY2(onlyFill(reader.readAll()), "the reader still sees the old text after a wipe called done");
}

QTEST_GUILESS_MAIN(WipeRaceTest)
#include "wipe_race_test.moc"
