// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wipe_job.h"

#include "platform/free_descriptors.h"
#include "platform/session_signals.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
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
    stopWorker();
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
    // Batches leave room for what a wipe needs beside them.
    int why = 0;
    const int free = CountFreeDescriptors(2 * MostFilesInABatch * DescriptorsPerFileInABatch + DescriptorsForAWipe, why);
    m_batchLimit = std::clamp((free - DescriptorsForAWipe) / (2 * DescriptorsPerFileInABatch), 1, MostFilesInABatch);
    if (m_files.empty())
        QMetaObject::invokeMethod(this, &WipeJob::finish, Qt::QueuedConnection);
    else
        m_worker = std::thread([this] { wipeFiles(); });
    return true;
}

int WipeJob::exitStatus() const
{
    return m_wiped == int(m_files.size()) ? 0 : 2;
}

int WipeJob::batchAt(int first) const
{
    const auto small = [this](int index) { return m_files[std::size_t(index)].size <= LongestFileInABatch; };
    int count = 1;
    if (small(first)) {
        while (count < m_batchLimit && first + count < int(m_files.size()) && small(first + count))
            ++count;
    }
    return count;
}

// A batch of small files under way, with what its wipe refers to.
struct WipeJob::Flight {
    int first = 0;
    std::vector<ChosenFile> files;
    BatchProgress progress;
    std::unique_ptr<FilesWipe> wipe;
};

bool WipeJob::stopping()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_stop || SessionSignals::endRequested();
}

namespace {

// An error thrown outside any one file's steps fails the `count` files it hit.
template <typename Work>
std::vector<WipeResult> Guarded(std::size_t count, Work work)
{
    try {
        return work();
    } catch (const std::bad_alloc &) {
        return std::vector<WipeResult>(count, {WipeFailure::Destroy, ENOMEM});
    } catch (const std::system_error &error) {
        return std::vector<WipeResult>(count, {WipeFailure::Destroy, error.code().value()});
    } catch (...) {
        return std::vector<WipeResult>(count, {WipeFailure::Destroy, 0, WipeRefusal::InternalError});
    }
}

} // namespace

BatchProgress WipeJob::reportsFrom(int first)
{
    // Reports are queued to this object, so they run on the window thread
    // in the order they were made, and each batch's end after all of them.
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
    return progress;
}

std::vector<WipeResult> WipeJob::wipeAlone(const Flight &flight)
{
    // A file alone syncs itself and its directory only, never a whole file
    // system that others write to.
    const BatchProgress &progress = flight.progress;
    WipeProgress single;
    single.stage = [&progress](WipeStage stage) { progress.stage(0, stage); };
    single.bytes = [&progress](std::uint64_t done, std::uint64_t total) { progress.bytes(0, done, total); };
    return {WipeFile(flight.files.front(), single, m_services)};
}

void WipeJob::wipeFiles()
{
    SessionSignals::blockInThisThread();
    // The batch whose files are being let go while the next one runs.
    std::unique_ptr<Flight> lettingGo;
    const auto landLettingGo = [&] {
        if (!lettingGo)
            return true;
        const std::unique_ptr<Flight> flight = std::move(lettingGo);
        return land(flight->first, Guarded(flight->files.size(), [&] { return flight->wipe->finish(); }));
    };
    // The first file (or batch) is the one the person said Yes to: it is
    // wiped whatever came meanwhile. A session end stops the job only
    // between files.
    for (int first = 0; first < int(m_files.size()) && (first == 0 || !stopping());) {
        const int count = batchAt(first);
        auto flight = std::make_unique<Flight>();
        flight->first = first;
        flight->files.assign(m_files.begin() + first, m_files.begin() + first + count);
        flight->progress = reportsFrom(first);
        first += count;
        if (count == 1) {
            if (!landLettingGo() || !land(flight->first, Guarded(1, [&] { return wipeAlone(*flight); })))
                break;
            continue;
        }
        std::vector<WipeResult> failed = Guarded(std::size_t(count), [&] {
            flight->wipe = std::make_unique<FilesWipe>(flight->files, flight->progress, m_services);
            flight->wipe->runPasses();
            return std::vector<WipeResult>();
        });
        // Whatever happens, every batch that ran is told of, in order.
        bool goOn = landLettingGo();
        if (!failed.empty()) {
            goOn = land(flight->first, std::move(failed)) && goOn;
        } else {
            lettingGo = std::move(flight);
            // After a failure, its boxes are answered before anything more starts.
            if (lettingGo->wipe->anyFailed())
                goOn = landLettingGo() && goOn;
        }
        if (!goOn)
            break;
    }
    landLettingGo();
    QMetaObject::invokeMethod(this, &WipeJob::onFilesDone, Qt::QueuedConnection);
}

bool WipeJob::land(int first, std::vector<WipeResult> results)
{
    const auto wiped = std::count_if(results.begin(), results.end(), [](const WipeResult &r) { return r.succeeded(); });
    m_wiped += int(wiped);
    const bool anyFailed = wiped < std::ssize(results);
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_goAhead = false;
    }
    QMetaObject::invokeMethod(
        this, [this, first, results = std::move(results), anyFailed] { onBatchDone(first, results, anyFailed); },
        Qt::QueuedConnection);
    if (!anyFailed)
        return true;
    // A failure's box is answered before the next file starts.
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait(lock, [this] { return m_goAhead || m_stop; });
    return !m_stop;
}

void WipeJob::onBatchDone(int first, const std::vector<WipeResult> &results, bool anyFailed)
{
    // After a failure the worker waits for the boxes: a session that is
    // ending ends here, and no box waits for an answer nobody will give.
    // Otherwise the worker goes on to its next check and stops there.
    m_tellingFailures = anyFailed;
    if (anyFailed && SessionSignals::endRequested())
        endNow();
    for (std::size_t i = 0; i < results.size(); ++i) {
        Q_EMIT fileFinished(first + int(i), results[i]);
        if (anyFailed && SessionSignals::endRequested())
            endNow();
    }
    m_tellingFailures = false;
    if (anyFailed) {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_goAhead = true;
        m_wake.notify_all();
    }
}

void WipeJob::onFilesDone()
{
    m_worker.join();
    if (SessionSignals::endRequested())
        endNow();
    if (!m_folders.empty())
        startFolders();
    else
        finish();
}

void WipeJob::stopWorker()
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
        m_wake.notify_all();
    }
    if (m_worker.joinable())
        m_worker.join();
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
    if (!m_worker.joinable() || m_tellingFailures)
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
    // job: the files being wiped are finished first.
    job->stopWorker();
    job->endNow();
}

} // namespace purgix
