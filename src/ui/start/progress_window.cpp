// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/progress_window.h"

#include "ui/toolkit/message_boxes.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace purgix {

std::unique_ptr<QProgressDialog> MakeProgressWindow(const QString &text, int maximum, const char *name)
{
    auto window = std::make_unique<QProgressDialog>(text, QCoreApplication::translate("purgix::ProgressWindow", "Cancel"), 0, maximum);
    window->setWindowTitle(ApplicationTitle);
    window->setObjectName(QLatin1String(name));
    // A short piece of work opens the main window without a flash of this one.
    window->setMinimumDuration(1000);
    window->setAutoClose(false);
    window->setAutoReset(false);
    return window;
}

} // namespace purgix
