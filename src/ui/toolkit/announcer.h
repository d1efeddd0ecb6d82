// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace purgix {

class Pace;

// Tells screen-reader users what a sighted user sees change in a window
// (a wipe's stage, its end, a file put on a list), as a notification they
// hear whatever has the keyboard; a changed label alone is read only when
// it has the focus. At most one message each MinimumGapMs: of those that
// come faster one is told once the gap has passed, the newest of the
// weightiest (a file's start outweighs a stage), and the end after it, so
// a thousand files a second never flood the reader, some file's start is
// heard each half second, and the last word is always heard.
class Announcer : public QObject {
    Q_OBJECT
public:
    static constexpr int MinimumGapMs = 500;
    enum class Weight { Stage, Start, End };

    explicit Announcer(QWidget *window);

    void announce(const QString &text, Weight weight = Weight::Start);
    // The notice screen readers were last sent: hidden, its name the message.
    QWidget *notice() const { return m_notices[m_last]; }

Q_SIGNALS:
    // A message was sent to screen readers.
    void announced(const QString &text);

private:
    void send();

    // Notices are taken in turn: a screen reader that is behind drops an
    // event when a newer one of the same object waits, and would read the
    // object's newest name in place of the message it was sent for.
    static constexpr int Notices = 4;
    QWidget *m_notices[Notices];
    int m_last = 0;
    Pace *m_pace;
    // Waiting for the gap to pass: a start or stage, and an end.
    QString m_waiting;
    Weight m_waitingWeight = Weight::Stage;
    QString m_end;
};

} // namespace purgix
