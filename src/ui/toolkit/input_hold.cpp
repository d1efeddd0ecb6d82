// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/input_hold.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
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

// Whether `receiver` is, or lies in, a message box: the one window that
// asks the user something while input is held.
bool inMessageBox(QObject *receiver)
{
    if (auto *widget = qobject_cast<QWidget *>(receiver))
        return qobject_cast<QMessageBox *>(widget->window()) != nullptr;
    if (receiver->isWindowType()) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->windowHandle() == receiver)
                return qobject_cast<QMessageBox *>(window) != nullptr;
        }
    }
    return false;
}

} // namespace

InputHold::InputHold()
{
    qApp->installEventFilter(this);
}

InputHold::~InputHold()
{
    // Input still queued for the program is delivered here, and dropped:
    // the first pass turns what the window system queued into events, the
    // second delivers them.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
}

bool InputHold::eventFilter(QObject *receiver, QEvent *event)
{
    return isUserInput(event->type()) && !inMessageBox(receiver);
}

} // namespace purgix
