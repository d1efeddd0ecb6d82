// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/announcer.h"

#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/pace.h"

#include <QWidget>

namespace purgix {

Announcer::Announcer(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_pace(new Pace(MinimumGapMs, [this] { send(); }, this))
{
}

void Announcer::announce(const QString &text, Weight weight)
{
    if (weight == Weight::End) {
        // A stage that waited is older news than the end: dropped. A file's
        // start that waited is told before it.
        m_end = text;
        if (m_waitingWeight == Weight::Stage)
            m_waiting.clear();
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
    m_notices.append(SendNotice(m_window, text));
    while (m_notices.size() > NoticesKept)
        m_notices.takeFirst()->deleteLater();
    Q_EMIT announced(text);
    // An end that waited behind this one is told after the next gap.
    if (!m_end.isEmpty())
        m_pace->request();
}

} // namespace purgix
