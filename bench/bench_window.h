// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/main/main_window.h"
#include "ui/toolkit/message_boxes.h"

#include <QApplication>
#include <QDir>

#include <memory>
#include <string>

namespace bench {

// Stands in for the message boxes: every question is answered Yes.
class AnswerYes : public purgix::MessageBoxes {
protected:
    int present(const QString &, int style, const QString &, const QString &) override
    {
        return style == purgix::MessageStyle::YesNoQuestion ? purgix::MessageAnswer::Yes : purgix::MessageAnswer::Ok;
    }
};

// The main window started in `dir`, shown and settled.
inline std::unique_ptr<purgix::MainWindow> OpenMainWindow(purgix::MessageBoxes &boxes, const std::string &dir)
{
    QDir::setCurrent(QString::fromStdString(dir));
    auto form = std::make_unique<purgix::MainWindow>(boxes);
    form->show();
    QApplication::processEvents();
    return form;
}

} // namespace bench
