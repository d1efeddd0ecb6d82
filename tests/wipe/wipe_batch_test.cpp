// SPDX-License-Identifier: GPL-3.0-or-later
#include "faulty_file_services.h"
#include "wipe/wipe_file.h"
#include "wipe_test_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

using namespace purgix;

// Many small files wiped together: the syncs shared, the order of every
// file's steps kept, and each failure its own file's.
class WipeBatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyFillIsDurableBeforeAnyRemoval();
    void aFailureMidBatchIsItsFilesAlone_data();
    void aFailureMidBatchIsItsFilesAlone();
    void aFailedSyncLeavesEachFileToItsOwn_data();
    void aFailedSyncLeavesEachFileToItsOwn();
    void filesOfTwoFoldersAndAFileChangedSinceChosen();
    void choosingManyOpensEachFolderOnce();
    void aFolderPutInPlaceOfTheChosenOneIsRefused_data();
    void aFolderPutInPlaceOfTheChosenOneIsRefused();
    void blocksMovedInABatchAreTold();
    void aFailedCloseOfPassOnesFileFailsIt();

private:
    std::vector<ChosenFile> chooseAll(const QStringList &paths, FileServices &files)
    {
        std::vector<ChosenFile> chosen;
        for (const QString &path : paths)
            chosen.push_back(ChooseFile(enginePath(path), files));
        return chosen;
    }
};

void WipeBatchTest::everyFillIsDurableBeforeAnyRemoval()
{
    TestDir dir;
    QStringList paths;
    for (const char *name : {"a", "b", "c"})
        paths << dir.createFile(QLatin1String(name), someContent(4096));
    FaultyFileServices files;
    std::vector<std::pair<std::size_t, WipeStage>> stages;
    BatchProgress progress;
    progress.stage = [&](std::size_t index, WipeStage stage) { stages.emplace_back(index, stage); };
    const std::vector<ChosenFile> chosen = chooseAll(paths, files);
    files.calls.clear();

    const std::vector<WipeResult> results = WipeFiles(chosen, progress, files);

    QCOMPARE(results.size(), std::size_t(3));
    for (const WipeResult &result : results)
        QVERIFY(result.succeeded());
    for (const QString &path : paths)
        QVERIFY(!QFileInfo::exists(path));
    const std::vector<std::string> expected{
        "open a",        "write",  "open b", "write",  "open c", "write",  "sync file system",
        "remove a",      "remove b", "remove c", "create a", "write", "create b", "write", "create c", "write",
        "sync file system", "remove a", "remove b", "remove c", "sync file system"};
    QCOMPARE(files.calls, expected);
    QVERIFY(files.open.empty());
    // Each file hears its four stages, in their order.
    for (std::size_t index = 0; index < 3; ++index) {
        std::vector<WipeStage> heard;
        for (const auto &[each, stage] : stages) {
            if (each == index)
                heard.push_back(stage);
        }
        QCOMPARE(heard, (std::vector<WipeStage>{WipeStage::Pass1Overwrite, WipeStage::Pass1Remove,
                                                WipeStage::Pass2Overwrite, WipeStage::Pass2Remove}));
    }
}

void WipeBatchTest::aFailureMidBatchIsItsFilesAlone_data()
{
    // How many writes one file's fill takes, from a wipe of a file alike.
    TestDir dir;
    FaultyFileServices counting;
    int pass1 = 0, pass2 = 0;
    counting.beforeWrite = [&](int) {
        const bool anew = std::find(counting.calls.begin(), counting.calls.end(), "create alike") != counting.calls.end();
        ++(anew ? pass2 : pass1);
    };
    QVERIFY(WipeFile(enginePath(dir.createFile(QStringLiteral("alike"), someContent(4096))), {}, counting).succeeded());

    QTest::addColumn<int>("step");
    QTest::addColumn<int>("failOn");
    QTest::addColumn<bool>("nameStays"); // the failing file keeps its name
    QTest::newRow("pass 1's write of b") << int(FaultStep::Write) << pass1 + 1 << true;
    QTest::newRow("removal of b in pass 1") << int(FaultStep::Remove) << 2 << true;
    QTest::newRow("pass 2's write of b") << int(FaultStep::Write) << 3 * pass1 + pass2 + 1 << false;
}

void WipeBatchTest::aFailureMidBatchIsItsFilesAlone()
{
    QFETCH(int, step);
    QFETCH(int, failOn);
    QFETCH(bool, nameStays);
    TestDir dir;
    QStringList paths;
    for (const char *name : {"a", "b", "c"})
        paths << dir.createFile(QLatin1String(name), someContent(4096));
    FaultyFileServices files;
    const std::vector<ChosenFile> chosen = chooseAll(paths, files);
    files.failStep = FaultStep(step);
    files.failOn = failOn;

    std::vector<WipeResult> results;
    {
        FilesWipe wipe(chosen, {}, files);
        wipe.runPasses();
        QVERIFY(wipe.anyFailed());
        // While the failure is told, the failed file is let go already:
        // another program opens it at once, not after waiting out a lease.
        if (nameStays) {
            const int other = ::open(QFile::encodeName(paths[1]).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            QVERIFY2(other >= 0, std::strerror(errno));
            ::close(other);
        }
        results = wipe.finish();
    }

    QVERIFY(results[0].succeeded() && results[2].succeeded());
    QCOMPARE(results[1].failure, WipeFailure::Destroy);
    QCOMPARE(results[1].error, EIO);
    QVERIFY(!QFileInfo::exists(paths[0]) && !QFileInfo::exists(paths[2]));
    // A failure in pass 2 takes its file of blanks away; one in pass 1
    // leaves the file, as a single wipe does.
    QCOMPARE(QFileInfo::exists(paths[1]), nameStays);
    QVERIFY(files.open.empty());
}

void WipeBatchTest::aFailedSyncLeavesEachFileToItsOwn_data()
{
    QTest::addColumn<int>("failOn");
    QTest::addColumn<QString>("ownSync"); // what each file falls back to
    QTest::newRow("after pass 1's fills") << 1 << QStringLiteral("sync");
    QTest::newRow("after pass 2's fills") << 2 << QStringLiteral("sync");
    // The names are gone: what is left to make durable is their directory.
    QTest::newRow("after the removals") << 3 << QStringLiteral("sync directory");
}

void WipeBatchTest::aFailedSyncLeavesEachFileToItsOwn()
{
    QFETCH(int, failOn);
    QFETCH(QString, ownSync);
    TestDir dir;
    QStringList paths;
    for (const char *name : {"a", "b"})
        paths << dir.createFile(QLatin1String(name), someContent(4096));
    FaultyFileServices files;
    const std::vector<ChosenFile> chosen = chooseAll(paths, files);
    files.failStep = FaultStep::SyncFileSystem;
    files.failOn = failOn;
    files.calls.clear();

    const std::vector<WipeResult> results = WipeFiles(chosen, {}, files);

    QVERIFY(results[0].succeeded() && results[1].succeeded());
    QVERIFY(!QFileInfo::exists(paths[0]) && !QFileInfo::exists(paths[1]));
    // The failed sync of the file system, then each file's own, before
    // anything else.
    auto failed = files.calls.begin();
    for (int i = 0; i < failOn; ++i)
        failed = std::find(i == 0 ? failed : failed + 1, files.calls.end(), "sync file system");
    QVERIFY(std::distance(failed, files.calls.end()) >= 3);
    QCOMPARE(QString::fromStdString(failed[1]), ownSync);
    QCOMPARE(QString::fromStdString(failed[2]), ownSync);
    QVERIFY(files.open.empty());
}

// Files in two folders, and one replaced since it was chosen: the
// replacement is not touched, the others are wiped.
void WipeBatchTest::filesOfTwoFoldersAndAFileChangedSinceChosen()
{
    TestDir dir;
    dir.createDir(QStringLiteral("one"));
    dir.createDir(QStringLiteral("two"));
    const QStringList paths{dir.createFile(QStringLiteral("one/a"), someContent(100)),
                            dir.createFile(QStringLiteral("two/b"), someContent(70000)),
                            dir.createFile(QStringLiteral("two/c"), someContent(10))};
    FaultyFileServices files;
    const std::vector<ChosenFile> chosen = chooseAll(paths, files);
    QVERIFY(QFile::remove(paths[2]));
    dir.createFile(QStringLiteral("two/c"), "new file under the chosen name");

    const std::vector<WipeResult> results = WipeFiles(chosen, {}, files);

    QVERIFY(results[0].succeeded() && results[1].succeeded());
    QCOMPARE(results[2].failure, WipeFailure::Locate);
    QCOMPARE(results[2].refusal, WipeRefusal::FileChanged);
    QCOMPARE(readAll(paths[2]), QByteArray("new file under the chosen name"));
    QVERIFY(!QFileInfo::exists(paths[0]) && !QFileInfo::exists(paths[1]));
}


// Choosing many files records what choosing each alone would, opening a
// folder once for the files that follow one another in it.
void WipeBatchTest::choosingManyOpensEachFolderOnce()
{
    class CountingOpens : public FaultyFileServices {
    public:
        int opens = 0;
        int openDirectory(const std::string &path, int &fd) override
        {
            ++opens;
            return FaultyFileServices::openDirectory(path, fd);
        }
    };
    TestDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a/sub")) && QDir(dir.path()).mkpath(QStringLiteral("b")));
    int length = 100;
    for (const char *name : {"a/x", "a/y", "a/w", "b/z"})
        dir.createFile(QLatin1String(name), someContent(length += 4096));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("a/x")), dir.filePath(QStringLiteral("a/link"))));
    std::vector<std::string> paths;
    for (const char *name : {"a/x", "a/y", "b/z", "a/w", "a/.", "a/missing", "a/link", "a/sub"})
        paths.push_back(enginePath(dir.filePath(QLatin1String(name))));

    CountingOpens files;
    const std::vector<ChosenFile> chosen = ChooseFiles(paths, files);

    QCOMPARE(files.opens, 4); // a, b, a again, and a after the name that is no file
    QCOMPARE(chosen.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const ChosenFile alone = ChooseFile(paths[i], files);
        const ChosenFile &many = chosen[i];
        QCOMPARE(many.path, paths[i]);
        QCOMPARE(many.located.failure, alone.located.failure);
        QCOMPARE(many.located.refusal, alone.located.refusal);
        QCOMPARE(many.located.error, alone.located.error);
        QCOMPARE(many.directoryInode, alone.directoryInode);
        QCOMPARE(many.directoryStamp, alone.directoryStamp);
        QCOMPARE(many.inode, alone.inode);
        QCOMPARE(many.stamp, alone.stamp);
        QCOMPARE(many.size, alone.size);
    }
    QVERIFY(chosen[0].located.succeeded() && chosen[3].located.succeeded());
    QCOMPARE(chosen[5].located.error, ENOENT);
    QCOMPARE(chosen[6].located.refusal, WipeRefusal::NotRegularFile);
    QVERIFY(files.open.empty());
}

void WipeBatchTest::aFolderPutInPlaceOfTheChosenOneIsRefused_data()
{
    QTest::addColumn<bool>("batch");
    QTest::newRow("a file alone") << false;
    QTest::newRow("files in a batch") << true;
}

// The folder the files were chosen in was renamed away and another put in
// its place, holding the very same files (hard links): the files match, the
// folder does not, and nothing is wiped.
void WipeBatchTest::aFolderPutInPlaceOfTheChosenOneIsRefused()
{
    QFETCH(bool, batch);
    TestDir dir;
    const QString folder = dir.createDir(QStringLiteral("d"));
    QStringList paths;
    for (const char *name : {"a", "b"})
        paths << dir.createFile(QStringLiteral("d/") + QLatin1String(name), someContent(4096));
    FaultyFileServices files;
    const std::vector<ChosenFile> chosen = chooseAll(paths, files);
    QVERIFY(QDir(dir.path()).rename(QStringLiteral("d"), QStringLiteral("d.old")));
    QVERIFY(QDir().mkdir(folder));
    for (const char *name : {"a", "b"}) {
        const QByteArray from = QFile::encodeName(dir.filePath(QStringLiteral("d.old/") + QLatin1String(name)));
        const QByteArray to = QFile::encodeName(dir.filePath(QStringLiteral("d/") + QLatin1String(name)));
        QVERIFY(::link(from.constData(), to.constData()) == 0);
    }

    const std::vector<WipeResult> results =
        batch ? WipeFiles(chosen, {}, files) : std::vector<WipeResult>{WipeFile(chosen[0], {}, files)};

    for (const WipeResult &result : results) {
        QCOMPARE(result.failure, WipeFailure::Locate);
        QCOMPARE(result.refusal, WipeRefusal::FileChanged);
    }
    for (const QString &path : paths)
        QCOMPARE(readAll(path), someContent(4096));
}

// A batch checks where the fill went as a file alone does: the file system
// wrote it elsewhere (the extent map after the sync is not the one before),
// unannounced, and each file says so.
void WipeBatchTest::blocksMovedInABatchAreTold()
{
    TestDir dir;
    QStringList paths;
    for (const char *name : {"a", "b"})
        paths << dir.createFile(QLatin1String(name), someContent(100000));
    FaultyFileServices files;
    std::set<int> mapped;
    std::mutex lock;
    files.extentMap = [&](int fd, std::vector<Extent> &extents) {
        const std::lock_guard<std::mutex> guard(lock);
        const std::uint64_t elsewhere = mapped.insert(fd).second ? 0 : 1 << 30;
        extents = {Extent{0, (std::uint64_t(fd) << 24) + elsewhere, 102400, 0}};
        return 0;
    };
    const std::vector<ChosenFile> chosen = chooseAll(paths, files);

    const std::vector<WipeResult> results = WipeFiles(chosen, {}, files);

    for (const WipeResult &result : results) {
        QCOMPARE(result.failure, WipeFailure::Destroy);
        QCOMPARE(result.refusal, WipeRefusal::FillMisplaced);
    }
    for (const QString &path : paths)
        QVERIFY2(!QFileInfo::exists(path), "the file is removed as asked either way");
}

// Closing pass 1's removed file is done beside pass 2, on another thread;
// its error still fails the file.
void WipeBatchTest::aFailedCloseOfPassOnesFileFailsIt()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("a"), someContent(4096));
    FaultyFileServices choosing;
    const std::vector<ChosenFile> chosen = chooseAll({path}, choosing);
    FaultyFileServices files;
    files.failStep = FaultStep::Close;
    files.failOn = 1; // the first close of the wipe: pass 1's file, once its name is gone

    const std::vector<WipeResult> results = WipeFiles(chosen, {}, files);

    QCOMPARE(results[0].failure, WipeFailure::Destroy);
    QCOMPARE(results[0].error, EIO);
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(WipeBatchTest)
#include "wipe_batch_test.moc"
