// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QThread>

#include <utility>

// Runs `work` on the window thread and waits for it: what a test does to
// the windows from a file-service hook, which the wipe calls on a thread
// of its own.
template <typename Work>
void OnWindowThread(Work &&work)
{
    if (QThread::currentThread() == qApp->thread())
        work();
    else
        QMetaObject::invokeMethod(qApp, std::forward<Work>(work), Qt::BlockingQueuedConnection);
}
