// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/busy_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace purgix {

// Pushes a wait cursor onto Qt's override stack and pops it on destruction, so nested guards
// balance.
BusyPointer::BusyPointer()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyPointer::~BusyPointer()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace purgix
