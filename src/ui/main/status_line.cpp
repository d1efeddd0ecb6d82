// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/status_line.h"

#include "ui/main/path_elision.h"
#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/pace.h"
#include "ui/toolkit/quiet_tool_tip.h"

#include <QAccessible>

namespace purgix {
namespace {

constexpr int NameGapMs = 250;

} // namespace

StatusLine::StatusLine(const QString &text, QWidget *parent)
    : QLabel(parent)
    , m_namePace(new Pace(NameGapMs,
                          [this] {
                              QAccessibleEvent changed(this, QAccessible::NameChanged);
                              QAccessible::updateAccessibility(&changed);
                          },
                          this))
{
    // As narrow as the status bar makes it: the text gives way, not the bar.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    MarkAnnounced(this);
    // A label without a name of its own tells screen readers of every text
    // it is given; this one is read as its whole text, and its changes are
    // told at this line's own pace.
    setAccessibleName(tr("Status"));
    setFullText(text);
}

void StatusLine::setFullText(const QString &text)
{
    if (text == m_fullText && !text.isEmpty())
        return;
    m_fullText = text;
    SetQuietToolTip(this, text);
    // The name is the whole text, so the shortened one shown is never read.
    // Its changes are not sent as text events: screen readers present those
    // only for what has the keyboard, and a wipe's stages would flood them;
    // the window tells what matters as notifications instead.
    SetWholeText(this, text);
    m_namePace->request();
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
