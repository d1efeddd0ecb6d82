// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/background_work.h"

namespace purgix {

void detail::BackgroundWorker::run()
{
    m_work();
    Q_EMIT ran();
}

BackgroundWork::BackgroundWork(const QString &name, QObject *parent)
    : QObject(parent)
{
    m_thread.setObjectName(name);
    connect(&m_thread, &QThread::finished, this, [this] { const std::lock_guard<std::mutex> ended(m_threadEnded); },
            Qt::DirectConnection);
    connect(&m_thread, &QThread::finished, this, &BackgroundWork::onThreadFinished, Qt::QueuedConnection);
}

BackgroundWork::~BackgroundWork()
{
    wait();
}

bool BackgroundWork::start(std::function<void()> work)
{
    if (m_worker)
        return false;
    m_worker = std::make_unique<detail::BackgroundWorker>(std::move(work));
    m_worker->moveToThread(&m_thread);
    // The thread ends with the work: quit() may be called from any thread.
    connect(m_worker.get(), &detail::BackgroundWorker::ran, &m_thread, &QThread::quit, Qt::DirectConnection);
    m_thread.start();
    // By name, as the wipe job calls its worker: nothing of ours is made
    // here for the worker's thread to read through Qt's queue, whose lock
    // the thread sanitizer cannot see.
    QMetaObject::invokeMethod(m_worker.get(), "run", Qt::QueuedConnection);
    return true;
}

void BackgroundWork::wait()
{
    if (!m_worker)
        return;
    m_thread.wait();
    const std::lock_guard<std::mutex> ended(m_threadEnded);
    m_worker.reset();
}

void BackgroundWork::onThreadFinished()
{
    // Already waited for (the program is ending), or queued from earlier work.
    if (!m_worker || m_thread.isRunning())
        return;
    wait();
    Q_EMIT done();
}

} // namespace purgix
