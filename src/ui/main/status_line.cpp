// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/status_line.h"

#include "ui/main/path_elision.h"

namespace purgix {

StatusLine::StatusLine(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    // As narrow as the status bar makes it: the text gives way, not the bar.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void StatusLine::setFullText(const QString &text)
{
    m_fullText = text;
    setToolTip(text);
    setAccessibleName(text);
    showFitting();
}

void StatusLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFitting();
}

void StatusLine::showFitting()
{
    setText(ElideKeepingFileName(m_fullText, fontMetrics(), contentsRect().width()));
}

} // namespace purgix
