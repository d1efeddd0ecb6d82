// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace purgix {

// Keeps something that screen readers are told of (a message, a progress
// value) from changing more often than once a gap: the first change shows at
// once, those that come within the gap wait, and only the newest of them
// shows when the gap has passed. Nothing is lost at the end: the last change
// always shows.
class Pace : public QObject {
    Q_OBJECT
public:
    // `show` shows the newest change; it is called on this thread.
    Pace(int gapMs, std::function<void()> show, QObject *parent = nullptr);

    // A change: shown now, or once the gap has passed.
    void request();
    // Shows a waiting change now.
    void settle();
    // Forgets a waiting change.
    void drop();
    bool waiting() const { return m_waiting; }

private:
    void showNow();

    std::function<void()> m_show;
    QTimer m_gap;
    bool m_waiting = false;
};

} // namespace purgix
