// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wipe_job.h"

#include "platform/free_descriptors.h"
#include "platform/program_end.h"
#include "platform/session_signals.h"

#include <QCoreApplication>

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

namespace purgix {

WipeJob *WipeJob::s_running = nullptr;

WipeJob::WipeJob(std::vector<ChosenFile> files, FileServices &services, QObject *parent)
    : QObject(parent)
    , m_files(std::move(files))
    , m_fileCount(int(m_files.size()))
    , m_services(services)
{
    m_thread.setObjectName(QStringLiteral("wipe"));
}

WipeJob::~WipeJob()
{
    stopThread();
    if (running()) {
        SessionSignals::disarm();
        ProgramEnd::release(this);
        s_running = nullptr;
    }
}

bool WipeJob::start()
{
    if (s_running || m_started)
        return false;
    m_started = true;
    s_running = this;
    SessionSignals::arm(this, [this] { onEndRequested(); });
    // The display going away (or something else ending the program) during
    // the job: the files being wiped are finished first, and the program
    // ends with the job's status.
    ProgramEnd::holdWhileRunning(this, [this] {
        stopThread();
        return std::optional<int>(exitStatus());
    });
    if (m_files.empty()) {
        QMetaObject::invokeMethod(this, &WipeJob::finish, Qt::QueuedConnection);
        return true;
    }
    // Batches leave room for what a wipe needs beside them; no more are
    // counted than the files could take.
    const int mostInABatch = int(std::min<std::size_t>(m_files.size(), MostFilesInABatch));
    int why = 0;
    const int free = CountFreeDescriptors(2 * mostInABatch * DescriptorsPerFileInABatch + DescriptorsForAWipe, why);
    const int batchLimit =
        std::clamp((free - DescriptorsForAWipe) / (2 * DescriptorsPerFileInABatch), 1, MostFilesInABatch);
    m_hasFolders = !m_folders.empty();
    m_worker = std::make_unique<WipeWorker>(std::move(m_files), m_services, batchLimit, std::move(m_folders));
    m_worker->setStartHook(m_startHook);
    m_worker->moveToThread(&m_thread);
    // Queued both ways: each side runs on its own thread.
    connect(m_worker.get(), &WipeWorker::stageReached, this,
            [this](int index, int stage) { Q_EMIT stageReached(index, WipeStage(stage)); });
    connect(m_worker.get(), &WipeWorker::bytesWritten, this, &WipeJob::bytesWritten);
    connect(m_worker.get(), &WipeWorker::batchDone, this, &WipeJob::onBatchDone);
    connect(m_worker.get(), &WipeWorker::filesDone, this, &WipeJob::onFilesDone);
    connect(m_worker.get(), &WipeWorker::foldersDone, this, &WipeJob::onFoldersDone);
    // What the worker's thread did is the window thread's once the thread
    // has ended: its last act takes this lock, which stopThread takes after
    // it (QThread::wait orders them too, but with a lock of Qt's own that the
    // thread sanitizer cannot see).
    connect(&m_thread, &QThread::finished, this, [this] { const std::lock_guard<std::mutex> ended(m_threadEnded); },
            Qt::DirectConnection);
    m_thread.start();
    QMetaObject::invokeMethod(m_worker.get(), "wipeFrom", Qt::QueuedConnection, Q_ARG(int, 0));
    return true;
}

void WipeJob::requestStop()
{
    if (m_worker)
        m_worker->requestStop();
}

int WipeJob::exitStatus() const
{
    const int wiped = m_worker ? m_worker->wiped() : 0;
    return wiped == m_fileCount ? 0 : 2;
}

void WipeJob::onBatchDone(int first, bool anyFailed, int next)
{
    const std::vector<WipeResult> results = m_worker->takeResults(first);
    if (m_ending)
        return;
    // After a failure the worker waits for the boxes: a session that is
    // ending ends here, and no box waits for an answer nobody will give.
    m_tellingFailures = anyFailed;
    if (anyFailed && SessionSignals::endRequested())
        return endNow();
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!results[i].succeeded() && m_errorText.isEmpty())
            m_errorText = QString::fromStdString(WipeReasonText(results[i]));
        Q_EMIT fileFinished(first + int(i), results[i]);
        // The session ended while a box was up: the boxes close with it.
        if (m_ending)
            return;
        if (anyFailed && SessionSignals::endRequested())
            return endNow();
    }
    m_tellingFailures = false;
    // Answered: the worker goes on, unless the job is to stop.
    if (next >= 0)
        QMetaObject::invokeMethod(m_worker.get(), "wipeFrom", Qt::QueuedConnection, Q_ARG(int, next));
}

void WipeJob::onFilesDone()
{
    if (m_ending)
        return;
    if (SessionSignals::endRequested())
        return endNow();
    if (m_hasFolders)
        // By name: nothing of the window thread's is queued for the worker
        // to read but the call itself.
        QMetaObject::invokeMethod(m_worker.get(), "removeFolders", Qt::QueuedConnection);
    else
        finish();
}

void WipeJob::onFoldersDone()
{
    m_keptFolders = m_worker->takeKeptFolders();
    finish();
}

void WipeJob::finish()
{
    if (m_ending)
        return;
    stopThread();
    if (m_worker)
        m_tracesLeft = m_worker->takeTracesLeft();
    SessionSignals::disarm();
    ProgramEnd::release(this);
    s_running = nullptr;
    // A request that came after the last file's end is not dropped.
    if (SessionSignals::endRequested())
        return endNow();
    Q_EMIT finished();
}

void WipeJob::onEndRequested()
{
    requestStop();
    // Between files (a failure box is up), nothing is left half-done.
    if (!m_thread.isRunning() || m_tellingFailures)
        endNow();
}

void WipeJob::endNow()
{
    if (std::exchange(m_ending, true))
        return;
    // Files never started count as not wiped.
    QCoreApplication::exit(exitStatus());
}

void WipeJob::stopThread()
{
    requestStop();
    m_thread.quit();
    m_thread.wait();
    const std::lock_guard<std::mutex> ended(m_threadEnded);
}

} // namespace purgix
