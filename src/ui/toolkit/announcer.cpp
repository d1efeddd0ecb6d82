// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/announcer.h"

#include "ui/toolkit/accessible_interfaces.h"
#include "ui/toolkit/pace.h"

#include <QAccessible>
#include <QWidget>

namespace purgix {

Announcer::Announcer(QWidget *window)
    : QObject(window)
    , m_pace(new Pace(MinimumGapMs, [this] { send(); }, this))
{
    for (QWidget *&notice : m_notices) {
        notice = new QWidget(window);
        notice->setObjectName(QStringLiteral("Announcement"));
        notice->setProperty(NoticeProperty, true);
        notice->hide();
    }
}

void Announcer::announce(const QString &text, Weight weight)
{
    if (weight == Weight::End) {
        m_end = text;
    } else if (m_waiting.isEmpty() || weight >= m_waitingWeight) {
        m_waiting = text;
        m_waitingWeight = weight;
    }
    m_pace->request();
}

void Announcer::send()
{
    const QString text = std::exchange(m_waiting.isEmpty() ? m_end : m_waiting, QString());
    if (text.isEmpty())
        return;
    m_last = (m_last + 1) % Notices;
    QWidget *notice = m_notices[m_last];
    notice->setAccessibleName(text);
    // A notification that shows is what screen readers speak, wherever
    // the keyboard is.
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    Q_EMIT announced(text);
    // An end that waited behind this one is told after the next gap.
    if (!m_end.isEmpty())
        m_pace->request();
}

} // namespace purgix
