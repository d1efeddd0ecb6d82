// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wipe_job.h"

#include "platform/free_descriptors.h"
#include "platform/session_signals.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <system_error>

namespace purgix {

WipeJob *WipeJob::s_running = nullptr;

WipeJob::WipeJob(std::vector<ChosenFile> files, FileServices &services, QObject *parent)
    : QObject(parent)
    , m_files(std::move(files))
    , m_services(services)
{
    static const bool exitHandled = [] {
        // The toolkit ends the program with exit() when the display goes
        // away; this handler, registered after the toolkit's own, runs first.
        return std::atexit(&WipeJob::endAtExit) == 0;
    }();
    Q_UNUSED(exitHandled);
}

WipeJob::~WipeJob()
{
    if (m_worker.joinable())
        m_worker.join();
    if (running()) {
        SessionSignals::disarm();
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
    m_index = 0;
    // Batches leave room for what a wipe needs beside them.
    int why = 0;
    const int free = CountFreeDescriptors(MostFilesInABatch * DescriptorsPerFileInABatch + DescriptorsForAWipe, why);
    m_batchLimit = std::clamp((free - DescriptorsForAWipe) / DescriptorsPerFileInABatch, 1, MostFilesInABatch);
    if (m_files.empty())
        QMetaObject::invokeMethod(this, &WipeJob::finish, Qt::QueuedConnection);
    else
        startBatch();
    return true;
}

int WipeJob::exitStatus() const
{
    return m_wiped == int(m_files.size()) ? 0 : 2;
}

void WipeJob::startBatch()
{
    const int first = m_index;
    const auto small = [this](int index) { return m_files[std::size_t(index)].size <= LongestFileInABatch; };
    m_count = 1;
    if (small(first)) {
        while (m_count < m_batchLimit && first + m_count < int(m_files.size()) && small(first + m_count))
            ++m_count;
    }
    // Reports are queued to this object, so they run on the window thread
    // in the order they were made, and the batch's end after all of them.
    BatchProgress progress;
    progress.stage = [this, first](std::size_t index, WipeStage stage) {
        const int file = first + int(index);
        QMetaObject::invokeMethod(this, [this, file, stage] { Q_EMIT stageReached(file, stage); },
                                  Qt::QueuedConnection);
    };
    progress.bytes = [this, first](std::size_t index, std::uint64_t done, std::uint64_t total) {
        const int file = first + int(index);
        QMetaObject::invokeMethod(this, [this, file, done, total] { Q_EMIT bytesWritten(file, done, total); },
                                  Qt::QueuedConnection);
    };
    std::vector<ChosenFile> batch(m_files.begin() + first, m_files.begin() + first + m_count);
    m_worker = std::thread([this, batch = std::move(batch), progress] {
        SessionSignals::blockInThisThread();
        std::vector<WipeResult> results;
        try {
            if (batch.size() == 1) {
                // A file alone syncs itself and its directory only, never a
                // whole file system that others write to.
                WipeProgress single;
                single.stage = [&progress](WipeStage stage) { progress.stage(0, stage); };
                single.bytes = [&progress](std::uint64_t done, std::uint64_t total) { progress.bytes(0, done, total); };
                results.push_back(WipeFile(batch.front(), single, m_services));
            } else {
                results = WipeFiles(batch, progress, m_services);
            }
        } catch (const std::bad_alloc &) {
            results.assign(batch.size(), {WipeFailure::Destroy, ENOMEM});
        } catch (const std::system_error &error) {
            results.assign(batch.size(), {WipeFailure::Destroy, error.code().value()});
        } catch (...) {
            results.assign(batch.size(), {WipeFailure::Destroy, 0, WipeRefusal::InternalError});
        }
        m_results = std::move(results);
        QMetaObject::invokeMethod(this, &WipeJob::onBatchDone, Qt::QueuedConnection);
    });
}

void WipeJob::onBatchDone()
{
    m_worker.join();
    account();
    // Once the batch is finished, a session that is ending ends here: no box
    // waits for an answer that nobody will give.
    if (SessionSignals::endRequested())
        endNow();
    for (int i = 0; i < m_count; ++i) {
        Q_EMIT fileFinished(m_index + i, m_results[std::size_t(i)]);
        if (SessionSignals::endRequested())
            endNow();
    }
    m_index += m_count;
    m_count = 0;
    m_results.clear();
    if (m_index < int(m_files.size()))
        startBatch();
    else if (!m_folders.empty())
        startFolders();
    else
        finish();
}

void WipeJob::startFolders()
{
    // The deepest first: a folder is empty only once those inside it are gone.
    std::stable_sort(m_folders.begin(), m_folders.end(), [](const ChosenFolder &a, const ChosenFolder &b) {
        return std::count(a.path.begin(), a.path.end(), '/') > std::count(b.path.begin(), b.path.end(), '/');
    });
    m_worker = std::thread([this] {
        SessionSignals::blockInThisThread();
        std::vector<std::pair<ChosenFolder, int>> kept;
        for (const ChosenFolder &folder : m_folders) {
            if (const int error = RemoveChosenFolder(folder, m_services))
                kept.emplace_back(folder, error);
        }
        m_keptFolders = std::move(kept);
        QMetaObject::invokeMethod(this, &WipeJob::onFoldersDone, Qt::QueuedConnection);
    });
}

void WipeJob::onFoldersDone()
{
    m_worker.join();
    finish();
}

void WipeJob::account()
{
    for (const WipeResult &result : m_results) {
        if (result.succeeded())
            ++m_wiped;
    }
}

void WipeJob::finish()
{
    SessionSignals::disarm();
    s_running = nullptr;
    // A request that came after the last file's end is not dropped.
    if (SessionSignals::endRequested())
        endNow();
    Q_EMIT finished();
}

void WipeJob::onEndRequested()
{
    // Between files (a failure box is up), nothing is left half-done.
    if (!m_worker.joinable())
        endNow();
}

void WipeJob::endNow() const
{
    // Files never started count as not wiped.
    std::fflush(nullptr);
    std::_Exit(exitStatus());
}

void WipeJob::endAtExit()
{
    WipeJob *job = s_running;
    if (!job)
        return;
    // The display went away (or something else ended the program) during a
    // job: the file being wiped is finished first.
    if (job->m_worker.joinable()) {
        job->m_worker.join();
        job->account();
    }
    job->endNow();
}

} // namespace purgix
