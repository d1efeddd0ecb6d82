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
    const QDeadlineTimer deadline(1000);
    while (window.windowHandle() && !window.windowHandle()->isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    window.repaint();
}

} // namespace purgix
