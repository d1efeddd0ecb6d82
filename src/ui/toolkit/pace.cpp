// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/pace.h"

namespace purgix {

// Limits how often m_show runs: request() shows at once or marks a change as waiting, and the
// timer's end shows it.
Pace::Pace(int gapMs, std::function<void()> show, QObject *parent)
    : QObject(parent)
    , m_show(std::move(show))
{
    m_gap.setSingleShot(true);
    m_gap.setInterval(gapMs);
    connect(&m_gap, &QTimer::timeout, this, [this] {
        if (m_waiting)
            showNow();
    });
}

void Pace::request()
{
    if (m_gap.isActive())
        m_waiting = true;
    else
        showNow();
}

void Pace::settle()
{
    if (m_waiting)
        showNow();
}

void Pace::drop()
{
    m_waiting = false;
}

void Pace::showNow()
{
    // State is settled before the callback, so a request made inside it waits instead of
    // recursing.
    m_waiting = false;
    m_gap.start();
    m_show();
}

} // namespace purgix
