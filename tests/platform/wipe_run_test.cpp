// SPDX-License-Identifier: GPL-3.0-or-later
#include "faulty_file_services.h"
#include "platform/wipe_run.h"
#include "test_dir.h"
#include "wipe/wipe_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <thread>

using namespace purgix;

namespace {

// A device that blocks for `stall` at every sync, as a slow USB stick or a
// stalled network share does.
class StallingSync : public FaultyFileServices {
public:
    std::chrono::milliseconds stall{0};
    int syncData(int fd) override
    {
        // The wait comes before the real sync, on whichever thread makes the call, so that thread
        // does nothing else for the whole stall.
        std::this_thread::sleep_for(stall);
        return FaultyFileServices::syncData(fd);
    }
};

} // namespace

class WipeRunTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowThreadServesEventsWhileASyncBlocks();
    void reportsArriveInOrderOnTheWindowThread();
};

void WipeRunTest::windowThreadServesEventsWhileASyncBlocks()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), QByteArray(5000, 'x'));
    StallingSync files;
    files.stall = std::chrono::milliseconds(2000);
    QElapsedTimer clock;
    qint64 timerFiredAt = -1;
    // Fires only if events of this thread are served while the wipe goes on; otherwise
    // timerFiredAt keeps its -1 and the last check fails.
    QTimer::singleShot(100, qApp, [&] { timerFiredAt = clock.elapsed(); });

    clock.start();
    WipeRun run(1);
    const WipeResult result = run.wipe(ChooseFile(QFile::encodeName(path).toStdString(), files), {}, files);
    const qint64 wipeTook = clock.elapsed();

    QVERIFY(result.succeeded());
    // sleep_for waits at least as long as asked, so a shorter time would mean that the run
    // returned before both syncs had ended.
    QVERIFY(wipeTook >= 4000); // two syncs of 2 s
    // The bound of 300 ms lies well inside the first stall of 2000 ms, so serving events only
    // between the syncs fails too.
    QVERIFY2(timerFiredAt >= 0 && timerFiredAt < 100 + 200,
             qPrintable(QStringLiteral("the timer fired after %1 ms").arg(timerFiredAt)));
}

void WipeRunTest::reportsArriveInOrderOnTheWindowThread()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), QByteArray(9 << 20, 'x')); // reports along the way
    StallingSync files;
    QStringList heard;
    bool allOnWindowThread = true;
    WipeProgress progress;
    progress.stage = [&](WipeStage stage) {
        allOnWindowThread = allOnWindowThread && QThread::currentThread() == qApp->thread();
        heard << QStringLiteral("stage %1").arg(int(stage));
    };
    progress.bytes = [&](std::uint64_t done, std::uint64_t total) {
        allOnWindowThread = allOnWindowThread && QThread::currentThread() == qApp->thread();
        // Reports with done below total leave no entry, so the expected list does not depend on
        // how many of them come.
        if (done == total)
            heard << QStringLiteral("filled");
    };

    WipeRun run(1);
    QVERIFY(run.wipe(ChooseFile(QFile::encodeName(path).toStdString(), files), progress, files).succeeded());
    QVERIFY(allOnWindowThread);
    // A fill's last report must be heard before the next stage begins; one delivered late would
    // swap two entries here.
    QCOMPARE(heard, (QStringList{"stage 0", "filled", "stage 1", "stage 2", "filled", "stage 3"}));
    QVERIFY(!run.wiping());
}

QTEST_GUILESS_MAIN(WipeRunTest)
#include "wipe_run_test.moc"
