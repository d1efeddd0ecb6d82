// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>

namespace purgix {

namespace detail {
// Runs the work it was made with, once, on the thread it was moved to.
class BackgroundWorker : public QObject {
    Q_OBJECT
public:
    explicit BackgroundWorker(std::function<void()> work)
        : m_work(std::move(work))
    {
    }
    Q_INVOKABLE void run();

Q_SIGNALS:
    void ran();

private:
    std::function<void()> m_work;
};
} // namespace detail

// One piece of disk work that can block (a folder search, a look over a
// long list, a free-space fill) on a thread of its own: a worker object on
// a QThread, as the wipe job's, while the window thread stays in its event
// loop. The work reports progress through what it was given (atomics its
// owner reads on a timer) and is cancelled the same way; done() comes on
// the owner's thread once it has returned, with everything it wrote then
// the owner's to read.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    explicit BackgroundWork(const QString &name, QObject *parent = nullptr);
    // Waits for work still running: cancel it first.
    ~BackgroundWork() override;

    // Starts `work`; refused while earlier work still runs.
    bool start(std::function<void()> work);
    bool running() const { return m_worker != nullptr; }
    // Blocks until the work has returned (done() is then not emitted):
    // for the program's end, past its event loop.
    void wait();

Q_SIGNALS:
    void done();

private:
    void onThreadFinished();

    QThread m_thread;
    // Taken by the thread as it ends and by the owner after it: the order
    // QThread::wait gives too, but through a lock of Qt's own that the
    // thread sanitizer cannot see.
    std::mutex m_threadEnded;
    std::unique_ptr<detail::BackgroundWorker> m_worker;
};

} // namespace purgix
