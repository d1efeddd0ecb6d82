// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/announcer.h"

#include "ui/toolkit/accessible_interfaces.h"
#include "ui/toolkit/pace.h"

#include <QAccessible>
#include <QWidget>

namespace purgix {

Announcer::Announcer(QWidget *window)
    : QObject(window)
    , m_notice(new QWidget(window))
    , m_pace(new Pace(MinimumGapMs, [this] { send(); }, this))
{
    m_notice->setObjectName(QStringLiteral("Announcement"));
    m_notice->setProperty(NoticeProperty, true);
    m_notice->hide();
}

void Announcer::announce(const QString &text)
{
    m_newest = text;
    m_pace->request();
}

void Announcer::send()
{
    m_notice->setAccessibleName(m_newest);
    // A notification that shows is what screen readers speak, wherever
    // the keyboard is.
    QAccessibleEvent shown(m_notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    Q_EMIT announced(m_newest);
}

} // namespace purgix
