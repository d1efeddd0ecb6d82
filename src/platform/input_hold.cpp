/*
 * Keeps mouse, keyboard, touch and tablet input from the program for as long as an InputHold
 * lives, except what is meant for the active modal widget. It works as an event filter on the
 * application object, which must therefore exist first and outlive it.
 */
#include "platform/input_hold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace purgix {
namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

// Whether `receiver` is, or lies in, the message box on top.
bool inModalBox(QObject *receiver)
{
    QWidget *box = QApplication::activeModalWidget();
    if (!box)
        return false;
    if (auto *widget = qobject_cast<QWidget *>(receiver))
        return widget == box || box->isAncestorOf(widget);
    // Input reaches a window's QWindow before its widgets, so without this case the box could not
    // be answered.
    return receiver == box->windowHandle();
}

} // namespace

InputHold::InputHold()
{
    qApp->installEventFilter(this);
}

InputHold::~InputHold()
{
    // Input still queued for the program is delivered here, and dropped.
    QCoreApplication::processEvents();
    // Removed only after the queue is emptied, or the held clicks would take effect now.
    qApp->removeEventFilter(this);
}

bool InputHold::eventFilter(QObject *receiver, QEvent *event)
{
    // Returning true drops the event; painting, timers and the like go through.
    return isUserInput(event->type()) && !inModalBox(receiver);
}

} // namespace purgix
