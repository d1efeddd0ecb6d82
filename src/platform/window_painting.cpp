/*
 * Keeps windows drawn while their thread is busy, by running the event loop in short turns that
 * leave user input queued.
 */
#include "platform/window_painting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace purgix {

void ShowPaintedNow(QWidget &window)
{
    window.show();
    // A window that is never exposed holds the caller for about a second, not forever.
    const QDeadlineTimer deadline(1000);
    while (window.windowHandle() && !window.windowHandle()->isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    window.repaint();
}

WindowSystemPump::WindowSystemPump()
    : m_last(QDeadlineTimer::current().deadline())
{
}

void WindowSystemPump::letThrough()
{
    constexpr qint64 IntervalMs = 100;
    const qint64 now = QDeadlineTimer::current().deadline();
    if (now - m_last < IntervalMs)
        return;
    // Stored before events run, so a nested call from a handler returns at once.
    m_last = now;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace purgix
