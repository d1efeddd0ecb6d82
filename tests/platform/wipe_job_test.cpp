// SPDX-License-Identifier: GPL-3.0-or-later
#include "faulty_file_services.h"
#include "platform/session_signals.h"
#include "platform/wipe_job.h"
#include "test_dir.h"
#include "wipe/wipe_file.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace purgix;

namespace {

ChosenFile Chosen(const QString &path, FileServices &files)
{
    return ChooseFile(QFile::encodeName(path).toStdString(), files);
}

// A device whose first sync blocks until the window thread lets it go, as
// a slow USB stick or a stalled network share blocks.
class LatchedSync : public FaultyFileServices {
public:
    std::atomic<bool> released{false};
    std::atomic<bool> waited{false};
    int syncData(int fd) override
    {
        const QDeadlineTimer deadline(20000);
        while (!waited && !released && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        waited = true;
        return FaultyFileServices::syncData(fd);
    }
};

// Raises the signals named in WIPE_JOB_SIGNALS ("TERM,HUP") at the moment
// WIPE_JOB_WHEN names, during a job over the files given as arguments, and
// ends with the job's status: what a session ending does to a real run.
int RunSignalledJob(const QStringList &arguments)
{
    FaultyFileServices files;
    const QStringList signalNames = qEnvironmentVariable("WIPE_JOB_SIGNALS").split(u',');
    const bool atTheEnd = qEnvironmentVariable("WIPE_JOB_WHEN") == QLatin1String("end");
    std::atomic<int> removals{0};
    bool raised = false;
    const auto raiseAll = [&] {
        if (std::exchange(raised, true))
            return;
        for (const QString &name : signalNames) {
            const int signal = name == QLatin1String("TERM") ? SIGTERM : name == QLatin1String("HUP") ? SIGHUP : SIGINT;
            ::kill(::getpid(), signal);
            // Each taken before the next is sent, so that two alike never
            // merge into one.
            const QDeadlineTimer deadline(5000);
            while (!SessionSignals::endRequested() && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    };
    std::vector<ChosenFile> chosen;
    for (const QString &path : arguments)
        chosen.push_back(Chosen(path, files));
    WipeJob job(chosen, files);
    // Right after Yes: the job holds at its start until the request is in.
    if (qEnvironmentVariable("WIPE_JOB_WHEN") == QLatin1String("start"))
        job.setStartHook(raiseAll);
    else if (atTheEnd)
        files.beforeRemove = [&] {
            if (++removals == 2) // the first file's second name, its very end
                raiseAll();
        };
    else
        files.beforeWrite = [&](int) { raiseAll(); };
    QObject::connect(&job, &WipeJob::finished, &job, [&job] { QCoreApplication::exit(job.exitStatus()); });
    job.start();
    return QCoreApplication::exec();
}

// Wipes the file given with the file-size limit (ulimit -f) at `bytes`, as
// a FAT32 stick's 4 GiB limit meets a file of that size.
int RunSizeLimitedJob(const QString &path, qint64 bytes)
{
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = rlim_t(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 3;
    FaultyFileServices files;
    WipeJob job({Chosen(path, files)}, files);
    QObject::connect(&job, &WipeJob::finished, &job, [&job] { QCoreApplication::exit(job.exitStatus()); });
    job.start();
    return QCoreApplication::exec();
}

// Wipes the files given in one job, in a process allowed `descriptors`
// open at most (ulimit -n, soft and hard).
int RunCrowdedJob(int descriptors, const QStringList &paths)
{
    FaultyFileServices files;
    std::vector<ChosenFile> chosen;
    for (const QString &path : paths)
        chosen.push_back(Chosen(path, files));
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = rlim_t(descriptors);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 3;
    WipeJob job(chosen, files);
    QObject::connect(&job, &WipeJob::finished, &job, [&job] { QCoreApplication::exit(job.exitStatus()); });
    job.start();
    return QCoreApplication::exec();
}

} // namespace

class WipeJobTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowThreadServesEventsWhileASyncBlocks();
    void reportsArriveInOrderAndTheEndLast();
    void onlyOneJobRuns();
    void aWorkerErrorIsAFailureOfItsFile();
    void aBatchThatThrowsIsToldUnderItsOwnNumbers();
    void foldersGoDeepestFirst();
    void theSessionEndFinishesTheFile_data();
    void theSessionEndFinishesTheFile();
    void aFileAtTheSizeLimitIsWiped_data();
    void aFileAtTheSizeLimitIsWiped();
    void fewDescriptorsMakeSmallerBatches();
    void aFailureHoldsBackTheNextBatch();
};

void WipeJobTest::windowThreadServesEventsWhileASyncBlocks()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), QByteArray(5000, 'x'));
    LatchedSync files;
    // Only the window thread, serving its events, lets the sync go on.
    QTimer::singleShot(50, QCoreApplication::instance(), [&] { files.released = true; });
    WipeJob job({Chosen(path, files)}, files);
    QSignalSpy finished(&job, &WipeJob::finished);
    QVERIFY(job.start());
    QVERIFY(finished.wait(30000));
    QVERIFY2(files.released, "the window thread did not run while a sync blocked");
    QCOMPARE(job.exitStatus(), 0);
    QVERIFY(!QFile::exists(path));
}

void WipeJobTest::reportsArriveInOrderAndTheEndLast()
{
    TestDir dir;
    const QString a = dir.createFile(QStringLiteral("a"), QByteArray(9 << 20, 'x')); // reports along the way
    const QString b = dir.createFile(QStringLiteral("b"), QByteArray(5000, 'x'));
    FaultyFileServices files;
    WipeJob job({Chosen(a, files), Chosen(b, files)}, files);
    QStringList heard;
    bool allOnWindowThread = true;
    connect(&job, &WipeJob::stageReached, this, [&](int index, WipeStage stage) {
        allOnWindowThread = allOnWindowThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        heard << QStringLiteral("%1 stage %2").arg(index).arg(int(stage));
        // Held here, the last reports and the file's end queue up together.
        if (stage == WipeStage::Pass2Remove)
            QThread::msleep(300);
    });
    connect(&job, &WipeJob::bytesWritten, this, [&](int index, quint64 done, quint64 total) {
        allOnWindowThread = allOnWindowThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (done == total)
            heard << QStringLiteral("%1 filled").arg(index);
    });
    connect(&job, &WipeJob::fileFinished, this, [&](int index, const WipeResult &result) {
        heard << QStringLiteral("%1 end %2").arg(index).arg(result.succeeded());
    });
    QSignalSpy finished(&job, &WipeJob::finished);
    QVERIFY(job.start());
    QVERIFY(finished.wait(30000));
    QVERIFY(allOnWindowThread);
    QCOMPARE(heard, (QStringList{"0 stage 0", "0 filled", "0 stage 1", "0 stage 2", "0 filled", "0 stage 3", "0 end 1",
                                 "1 stage 0", "1 filled", "1 stage 1", "1 stage 2", "1 filled", "1 stage 3", "1 end 1"}));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!job.running());
}

void WipeJobTest::onlyOneJobRuns()
{
    TestDir dir;
    const QString a = dir.createFile(QStringLiteral("a"), QByteArray(5000, 'x'));
    const QString b = dir.createFile(QStringLiteral("b"), QByteArray(5000, 'x'));
    LatchedSync files;
    WipeJob first({Chosen(a, files)}, files);
    WipeJob second({Chosen(b, files)}, files);
    QSignalSpy firstFinished(&first, &WipeJob::finished);
    QVERIFY(first.start());
    QVERIFY(!first.start());
    QVERIFY(!second.start()); // refused while the first runs
    QVERIFY(WipeJob::anyRunning());
    files.released = true;
    QVERIFY(firstFinished.wait(30000));
    QVERIFY(QFile::exists(b));
    QSignalSpy secondFinished(&second, &WipeJob::finished);
    QVERIFY(second.start());
    QVERIFY(secondFinished.wait(30000));
    QVERIFY(!QFile::exists(b));
}

void WipeJobTest::aWorkerErrorIsAFailureOfItsFile()
{
    TestDir dir;
    const QString a = dir.createFile(QStringLiteral("a"), QByteArray(5000, 'x'));
    const QString b = dir.createFile(QStringLiteral("b"), QByteArray(5000, 'x'));
    FaultyFileServices files;
    bool thrown = false;
    files.beforeWrite = [&](int) {
        if (!std::exchange(thrown, true))
            throw std::bad_alloc();
    };
    WipeJob job({Chosen(a, files), Chosen(b, files)}, files);
    QList<WipeResult> results;
    connect(&job, &WipeJob::fileFinished, this, [&](int, const WipeResult &result) { results << result; });
    QSignalSpy finished(&job, &WipeJob::finished);
    QVERIFY(job.start());
    QVERIFY(finished.wait(30000));
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0].failure, WipeFailure::Destroy);
    QCOMPARE(WipeReasonText(results[0]), std::string(std::strerror(ENOMEM)));
    QVERIFY(results[1].succeeded());
    QCOMPARE(job.exitStatus(), 2);
}

// An error thrown outside any one file's steps (the batch's shared sync)
// fails the batch's files, each told under its own number.
void WipeJobTest::aBatchThatThrowsIsToldUnderItsOwnNumbers()
{
    TestDir dir;
    FaultyFileServices files;
    std::vector<ChosenFile> chosen{Chosen(dir.createFile(QStringLiteral("large"), QByteArray(300 << 10, 'x')), files)};
    for (int i = 0; i < 3; ++i)
        chosen.push_back(Chosen(dir.createFile(QStringLiteral("small-%1").arg(i), QByteArray(5000, 'x')), files));
    files.beforeFileSystemSync = [] { throw std::bad_alloc(); };
    WipeJob job(chosen, files);
    QMap<int, WipeResult> results;
    connect(&job, &WipeJob::fileFinished, this, [&](int index, const WipeResult &result) { results.insert(index, result); });
    QSignalSpy finished(&job, &WipeJob::finished);
    QVERIFY(job.start());
    QVERIFY(finished.wait(30000));
    QCOMPARE(results.keys(), (QList<int>{0, 1, 2, 3}));
    QVERIFY(results[0].succeeded()); // alone: no shared sync
    for (int index : {1, 2, 3})
        QCOMPARE(WipeReasonText(results[index]), std::string(std::strerror(ENOMEM)));
    QCOMPARE(job.errorText(), QString::fromLocal8Bit(std::strerror(ENOMEM)));
    QCOMPARE(job.exitStatus(), 2);
}

// Folders chosen with the files go once the files are gone, the deepest
// first, however they were given: each is empty only once those inside it
// are gone.
void WipeJobTest::foldersGoDeepestFirst()
{
    TestDir dir;
    const QString deepest = dir.createDir(QStringLiteral("a/b/c"));
    FaultyFileServices files;
    const ChosenFile file = Chosen(dir.createFile(QStringLiteral("a/b/c/f"), "x"), files);
    std::vector<ChosenFolder> folders;
    for (const char *name : {"a", "a/b", "a/b/c"}) {
        const QString path = dir.filePath(QLatin1String(name));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        folders.push_back(ChosenFolder{QFile::encodeName(path).toStdString(), st.st_dev, st.st_ino});
    }
    WipeJob job({file}, files);
    job.setFoldersToRemove(folders);
    QSignalSpy finished(&job, &WipeJob::finished);
    QVERIFY(job.start());
    QVERIFY(finished.wait(30000));
    QVERIFY(job.keptFolders().empty());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("a"))));
    QCOMPARE(job.exitStatus(), 0);
}

void WipeJobTest::theSessionEndFinishesTheFile_data()
{
    QTest::addColumn<QString>("signalNames");
    QTest::addColumn<QString>("when"); // "start" (of the job), "mid-file" or "end" (of the first file)
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("firstGone");
    QTest::newRow("TERM, one file") << "TERM" << "mid-file" << 1 << 0 << true;
    QTest::newRow("TERM then HUP, as a logout sends") << "TERM,HUP" << "mid-file" << 2 << 2 << true;
    QTest::newRow("HUP then TERM") << "HUP,TERM" << "mid-file" << 2 << 2 << true;
    QTest::newRow("INT then TERM") << "INT,TERM" << "mid-file" << 2 << 2 << true;
    QTest::newRow("TERM at the first file's end") << "TERM" << "end" << 2 << 2 << true;
    // Before the worker began: the file said Yes to is wiped all the same.
    QTest::newRow("TERM right after Yes, one file") << "TERM" << "start" << 1 << 0 << true;
    QTest::newRow("HUP then TERM right after Yes") << "HUP,TERM" << "start" << 2 << 2 << true;
    QTest::newRow("INT twice: at once") << "INT,INT" << "mid-file" << 2 << 128 + SIGINT << false;
}

void WipeJobTest::theSessionEndFinishesTheFile()
{
    QFETCH(QString, signalNames);
    QFETCH(QString, when);
    QFETCH(int, files);
    QFETCH(int, status);
    QFETCH(bool, firstGone);
#ifdef __SANITIZE_THREAD__
    // The sanitizer hands a signal to its handler only at its own next
    // stop, by which time a file of 1 MiB may be wiped whole.
    if (!firstGone)
        QSKIP("ThreadSanitizer delays signals: the plain build checks that two SIGINTs end at once");
#endif
    TestDir dir;
    QStringList paths;
    for (int i = 0; i < files; ++i)
        paths << dir.createFile(QStringLiteral("file%1").arg(i), QByteArray(1 << 20, 'x'));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WIPE_JOB_SIGNALS"), signalNames);
    environment.insert(QStringLiteral("WIPE_JOB_WHEN"), when);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--signalled-job")} + paths);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), status);
    QCOMPARE(!QFile::exists(paths[0]), firstGone);
    for (int i = 1; i < files; ++i) // never started
        QCOMPARE(readAll(paths[i]), QByteArray(1 << 20, 'x'));
}

void WipeJobTest::aFileAtTheSizeLimitIsWiped_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("limit"); // bytes a file may reach; the fill's whole lines run past it
    QTest::newRow("one line, limit at the length") << 40000 << 40000;
    QTest::newRow("four lines, limit at the length (ulimit -f 100)") << 102400 << 102400;
    QTest::newRow("four lines, limit inside the last line") << 102400 << 120000;
    QTest::newRow("33 lines, limit one byte past the length") << (1 << 20) + 1 << (1 << 20) + 2;
}

void WipeJobTest::aFileAtTheSizeLimitIsWiped()
{
    QFETCH(int, length);
    QFETCH(int, limit);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("at-the-limit"), QByteArray(length, 'x'));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--size-limited-job"), path, QString::number(limit)});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit); // not killed by SIGXFSZ
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(!QFile::exists(path));
}

// Small files go in batches no larger than the descriptors left allow: a
// process with few to spare wipes every file all the same.
void WipeJobTest::fewDescriptorsMakeSmallerBatches()
{
    TestDir dir;
    QStringList paths;
    for (int i = 0; i < 40; ++i)
        paths << dir.createFile(QStringLiteral("small-%1").arg(i), QByteArray(100, 'x'));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--crowded-job"), QStringLiteral("60")} + paths);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    for (const QString &path : std::as_const(paths))
        QVERIFY2(!QFile::exists(path), qPrintable(path));
}

// Many small files, one failing in the first batch: while its failure is
// told (a box would be up), the next batch has not begun; every end comes
// once, in order, and every other file is wiped.
void WipeJobTest::aFailureHoldsBackTheNextBatch()
{
    TestDir dir;
    const int count = WipeJob::MostFilesInABatch + 40;
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << dir.createFile(QStringLiteral("small-%1").arg(i), QByteArray(100, 'x'));
    FaultyFileServices files;
    std::vector<ChosenFile> chosen;
    for (const QString &path : std::as_const(paths))
        chosen.push_back(Chosen(path, files));
    files.failStep = FaultStep::Open;
    files.failOn = 2;
    WipeJob job(chosen, files);
    QList<int> ends;
    int laterLeftWhileTold = -1;
    connect(&job, &WipeJob::fileFinished, this, [&](int index, const WipeResult &result) {
        ends << index;
        if (result.succeeded())
            return;
        QThread::msleep(300);
        laterLeftWhileTold = int(std::count_if(paths.begin() + count - 40, paths.end(),
                                               [](const QString &path) { return QFile::exists(path); }));
    });
    QSignalSpy finished(&job, &WipeJob::finished);
    QVERIFY(job.start());
    QVERIFY(finished.wait(60000));
    QCOMPARE(laterLeftWhileTold, 40);
    QCOMPARE(ends.size(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(ends[i], i);
    QCOMPARE(job.exitStatus(), 2);
    for (int i = 0; i < count; ++i)
        QCOMPARE(QFile::exists(paths[i]), i == 1);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && qstrcmp(argv[1], "--signalled-job") == 0)
        return RunSignalledJob(app.arguments().mid(2));
    if (argc == 4 && qstrcmp(argv[1], "--size-limited-job") == 0)
        return RunSizeLimitedJob(app.arguments().at(2), app.arguments().at(3).toLongLong());
    if (argc >= 3 && qstrcmp(argv[1], "--crowded-job") == 0)
        return RunCrowdedJob(app.arguments().at(2).toInt(), app.arguments().mid(3));
    WipeJobTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "wipe_job_test.moc"
