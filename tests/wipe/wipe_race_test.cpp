// Other processes at work while a file is wiped: names swapped, directories
// replaced, the file growing, the disk full, and who may change the mode.
#include "faulty_file_services.h"
#include "wipe/blank_fill.h"
#include "wipe/wipe_file.h"
#include "wipe_test_helpers.h"

#include <QDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

using namespace purgix;

namespace {

// The system's services, with something done just before the first attempt
// to open the file for writing, which may then be refused on purpose.
class SwapBeforeOpen : public FaultyFileServices {
public:
    std::function<void()> swap;
    int refuseOpens = 0; // how many opens for writing are refused with EACCES

    int openExistingAt(int dir, const std::string &name, int &fd) override
    {
        if (swap)
            std::exchange(swap, nullptr)();
        if (refuseOpens > 0) {
            --refuseOpens;
            return EACCES;
        }
        return FaultyFileServices::openExistingAt(dir, name, fd);
    }
};

void appendTo(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class WipeRaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void directoryReplacedDuringWipe_data();
    void directoryReplacedDuringWipe();
    void nameSwappedAfterCheck_data();
    void nameSwappedAfterCheck();
    void nameReplacedBeforeRemoval();
    void modeChange_data();
    void modeChange();
    void appendedBytesAreOverwritten();
    void fileThatKeepsGrowingIsNotRemoved();
    void noSpaceAfterOldLength_data();
    void noSpaceAfterOldLength();
};

void WipeRaceTest::directoryReplacedDuringWipe_data()
{
    QTest::addColumn<WipeStage>("when");
    QTest::newRow("pass 1 overwrite") << WipeStage::Pass1Overwrite;
    QTest::newRow("pass 1 remove") << WipeStage::Pass1Remove;
    QTest::newRow("pass 2 overwrite") << WipeStage::Pass2Overwrite;
    QTest::newRow("pass 2 remove") << WipeStage::Pass2Remove;
}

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
        QVERIFY(QDir(dir.path()).rename(QStringLiteral("chosen"), QStringLiteral("moved")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("other")), dir.filePath(QStringLiteral("chosen"))));
    };

    QVERIFY(WipeFile(enginePath(path), progress).succeeded());
    QCOMPARE(readAll(other), QByteArray("someone else's"));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("moved"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
}

void WipeRaceTest::nameSwappedAfterCheck_data()
{
    QTest::addColumn<QString>("swap");
    QTest::addColumn<int>("refuseOpens"); // 1: the open is refused, as for a read-only file
    QTest::newRow("link to a read-only file") << "link to victim" << 0;
    QTest::newRow("link to the chosen file, moved aside") << "link to chosen" << 0;
    QTest::newRow("another file") << "victim moved in" << 0;
    QTest::newRow("read-only: link before the mode change") << "link to victim" << 1;
    QTest::newRow("read-only: another file before the mode change") << "victim moved in" << 1;
}

void WipeRaceTest::nameSwappedAfterCheck()
{
    QFETCH(QString, swap);
    QFETCH(int, refuseOpens);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("chosen"), "chosen data");
    const QString aside = dir.filePath(QStringLiteral("aside"));
    const QString victim = dir.createFile(QStringLiteral("victim"), "the victim's data");
    QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0444) == 0);

    SwapBeforeOpen files;
    files.refuseOpens = refuseOpens;
    files.swap = [&] {
        QVERIFY(QFile::rename(path, aside));
        if (swap == QLatin1String("link to victim"))
            QVERIFY(QFile::link(victim, path));
        else if (swap == QLatin1String("link to chosen"))
            QVERIFY(QFile::link(aside, path));
        else
            QVERIFY(::link(QFile::encodeName(victim).constData(), QFile::encodeName(path).constData()) == 0);
    };

    const WipeResult result = WipeFile(enginePath(path), {}, files);
    QCOMPARE(result.failure, WipeFailure::Locate);
    QCOMPARE(readAll(victim), QByteArray("the victim's data"));
    QCOMPARE(modeOf(victim), mode_t(0444));
    QCOMPARE(readAll(aside), QByteArray("chosen data"));
    QVERIFY(files.open.empty());
}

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
    QTest::addColumn<int>("refuseOpens"); // opens refused with EACCES, as a non-owner or read-only file meets
    QTest::addColumn<WipeFailure>("failure");
    QTest::addColumn<int>("modeChanges");

    QTest::newRow("writable: no mode change") << 0644 << true << 0 << WipeFailure::None << 0;
    QTest::newRow("read-only, own: made writable, wiped") << 0444 << true << 1 << WipeFailure::None << 1;
    QTest::newRow("own, refused after the change: old mode back") << 0444 << true << 2 << WipeFailure::Locate << 2;
    QTest::newRow("another user's: left alone") << 0444 << false << 1 << WipeFailure::Locate << 0;
}

void WipeRaceTest::modeChange()
{
    QFETCH(int, mode);
    QFETCH(bool, ownFile);
    QFETCH(int, refuseOpens);
    QFETCH(WipeFailure, failure);
    QFETCH(int, modeChanges);

    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), "contents");
    const QByteArray native = QFile::encodeName(path);
    QVERIFY(::chmod(native.constData(), mode_t(mode)) == 0);
    if (!ownFile && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    if (!ownFile)
        QVERIFY(::chown(native.constData(), 65534, 65534) == 0);
    SwapBeforeOpen files;
    files.refuseOpens = refuseOpens;

    const WipeResult result = WipeFile(enginePath(path), {}, files);
    QCOMPARE(result.failure, failure);
    QCOMPARE(files.modeChanges, modeChanges);
    if (failure != WipeFailure::None) {
        QCOMPARE(result.error, EACCES);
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
    const QByteArray record = QByteArray("appended record\n").repeated(2000);
    bool appended = false;
    QByteArray atRemoval;
    WipeProgress progress;
    progress.bytes = [&](std::uint64_t, std::uint64_t) {
        if (!std::exchange(appended, true))
            appendTo(path, record);
    };
    progress.stage = [&](WipeStage stage) {
        if (stage == WipeStage::Pass1Remove)
            atRemoval = readAll(path);
    };

    QVERIFY(WipeFile(enginePath(path), progress).succeeded());
    QVERIFY(appended);
    QVERIFY(atRemoval.size() >= qsizetype(FillSize(40000)) + record.size());
    QVERIFY2(onlyFill(atRemoval), "bytes appended during the wipe survived it");
    QVERIFY(!QFileInfo::exists(path));
}

void WipeRaceTest::fileThatKeepsGrowingIsNotRemoved()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("log"), someContent(40000));
    bool pass1 = true;
    WipeProgress progress;
    progress.stage = [&](WipeStage stage) { pass1 = stage == WipeStage::Pass1Overwrite; };
    progress.bytes = [&](std::uint64_t, std::uint64_t) {
        if (pass1)
            appendTo(path, "more\n");
    };

    const WipeResult result = WipeFile(enginePath(path), progress);
    QCOMPARE(result.failure, WipeFailure::Destroy);
    QCOMPARE(result.refusal, WipeRefusal::FileChanged);
    QVERIFY(QFileInfo::exists(path));
}

void WipeRaceTest::noSpaceAfterOldLength_data()
{
    // 40000 bytes fill two lines, 65538 bytes: writes of [0, 32768),
    // [32768, 65536) and [65536, 65538) in each pass.
    QTest::addColumn<int>("failingWrite");
    QTest::addColumn<WipeFailure>("failure");
    QTest::newRow("pass 1, old bytes still unwritten") << 2 << WipeFailure::Destroy;
    QTest::newRow("pass 1, past the old length") << 3 << WipeFailure::None;
    QTest::newRow("pass 2, old length not reached") << 5 << WipeFailure::Destroy;
    QTest::newRow("pass 2, past the old length") << 6 << WipeFailure::None;
}

void WipeRaceTest::noSpaceAfterOldLength()
{
    QFETCH(int, failingWrite);
    QFETCH(WipeFailure, failure);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), someContent(40000));
    FaultyFileServices files;
    files.failStep = FaultStep::Write;
    files.failOn = failingWrite;
    files.error = ENOSPC;
    QByteArray atRemoval;
    WipeProgress progress;
    progress.stage = [&](WipeStage stage) {
        if (stage == WipeStage::Pass1Remove)
            atRemoval = readAll(path);
    };

    const WipeResult result = WipeFile(enginePath(path), progress, files);
    QCOMPARE(result.failure, failure);
    if (failure == WipeFailure::Destroy)
        QCOMPARE(result.error, ENOSPC);
    if (failingWrite == 3) {
        QCOMPARE(atRemoval.size(), 65536);
        QVERIFY(onlyFill(atRemoval));
    }
    QVERIFY(files.open.empty());
}

QTEST_GUILESS_MAIN(WipeRaceTest)
#include "wipe_race_test.moc"
