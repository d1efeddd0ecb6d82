// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wipe_job.h"

#include "platform/session_signals.h"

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
    if (m_files.empty())
        QMetaObject::invokeMethod(this, &WipeJob::finish, Qt::QueuedConnection);
    else
        startFile();
    return true;
}

int WipeJob::exitStatus() const
{
    return m_wiped == int(m_files.size()) ? 0 : 2;
}

void WipeJob::startFile()
{
    const int index = m_index;
    // Reports are queued to this object, so they run on the window thread
    // in the order they were made, and the file's end after all of them.
    WipeProgress progress;
    progress.stage = [this, index](WipeStage stage) {
        QMetaObject::invokeMethod(this, [this, index, stage] { Q_EMIT stageReached(index, stage); },
                                  Qt::QueuedConnection);
    };
    progress.bytes = [this, index](std::uint64_t done, std::uint64_t total) {
        QMetaObject::invokeMethod(this, [this, index, done, total] { Q_EMIT bytesWritten(index, done, total); },
                                  Qt::QueuedConnection);
    };
    m_worker = std::thread([this, chosen = m_files[std::size_t(index)], progress] {
        SessionSignals::blockInThisThread();
        try {
            m_result = WipeFile(chosen, progress, m_services);
        } catch (const std::bad_alloc &) {
            m_result = {WipeFailure::Destroy, ENOMEM};
        } catch (const std::system_error &error) {
            m_result = {WipeFailure::Destroy, error.code().value()};
        } catch (...) {
            m_result = {WipeFailure::Destroy, 0, WipeRefusal::InternalError};
        }
        QMetaObject::invokeMethod(this, &WipeJob::onFileDone, Qt::QueuedConnection);
    });
}

void WipeJob::onFileDone()
{
    m_worker.join();
    account();
    // Once the file is finished, a session that is ending ends here: no box
    // waits for an answer that nobody will give.
    if (SessionSignals::endRequested())
        endNow();
    Q_EMIT fileFinished(m_index, m_result);
    if (SessionSignals::endRequested())
        endNow();
    if (++m_index < int(m_files.size()))
        startFile();
    else
        finish();
}

void WipeJob::account()
{
    if (m_result.succeeded())
        ++m_wiped;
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
