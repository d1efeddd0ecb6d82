// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <mutex>
#include <utility>

namespace detail {

// Work for the window thread, handed over under a lock the thread
// sanitizer sees, never inside a functor that Qt's queue carries.
class WindowThreadRunner : public QObject {
    Q_OBJECT
public:
    // Made as the test program starts, on its main thread, which becomes
    // the window thread: never on a worker, whose writes Qt's queue would
    // hand over unseen.
    static WindowThreadRunner &instance()
    {
        static WindowThreadRunner *runner = new WindowThreadRunner;
        return *runner;
    }
    void post(std::function<void()> work)
    {
        const std::lock_guard<std::mutex> held(m_lock);
        m_work = std::move(work);
    }

public Q_SLOTS:
    void runPosted()
    {
        std::function<void()> work;
        {
            const std::lock_guard<std::mutex> held(m_lock);
            work = std::exchange(m_work, nullptr);
        }
        if (work)
            work();
    }

private:
    std::mutex m_lock;
    std::function<void()> m_work;
};

inline WindowThreadRunner &madeAtStart = WindowThreadRunner::instance();

} // namespace detail

// Runs `work` on the window thread and waits for it: what a test does to
// the windows from a file-service hook, which the wipe calls on a thread
// of its own. One caller at a time.
template <typename Work>
void OnWindowThread(Work &&work)
{
    if (QThread::currentThread() == qApp->thread()) {
        work();
        return;
    }
    detail::WindowThreadRunner &runner = detail::WindowThreadRunner::instance();
    runner.post(std::function<void()>(std::forward<Work>(work)));
    // By name: the call carries nothing of this thread's.
    QMetaObject::invokeMethod(&runner, "runPosted", Qt::BlockingQueuedConnection);
}
