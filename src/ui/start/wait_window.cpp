// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/wait_window.h"

#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/design_units.h"
#include "ui/toolkit/progress_scale.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

namespace purgix {
WaitWindow::WaitWindow(QWidget *parent)
    // A tool window stays out of the taskbar; it keeps its close box only.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_message(new QLabel(tr("Purgix is deleting files..."), this))
    , m_progress(new QProgressBar(this))
{
    PlaceWindow(this, "wait", tr("Please Wait"), QRect(1050, 1935, 4275, 765));
    setCursor(Qt::WaitCursor);

    m_message->setObjectName(QStringLiteral("Label1"));
    m_message->setGeometry(TwipsRect(120, 240, 3975, 255));
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Under the text, as wide as it, in the room the window has below it.
    const QRect label = m_message->geometry();
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setAccessibleName(tr("Progress of the file"));
    m_progress->setRange(0, ProgressSteps);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(label.left(), label.bottom() + 5, label.width(), 10);
}

void WaitWindow::showProgress(quint64 done, quint64 total)
{
    // Drawn when the window system is next let through, not at every report.
    m_progress->setValue(ProgressValue(done, total));
}

void WaitWindow::showEnd(const QString &text)
{
    unsetCursor();
    m_message->setText(text);
    m_progress->setValue(m_progress->maximum());
    SendNotice(this, text);
}

void WaitWindow::closeEvent(QCloseEvent *event)
{
    if (m_wiping) {
        event->ignore(); // never half-way through the file
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace purgix
