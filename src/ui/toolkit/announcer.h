// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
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
// weightiest (a file's start outweighs a stage), so that a thousand files a
// second never flood the reader and some file's start is heard each
// second. The end drops a stage that still waits, and is told last and
// once.
//
// Each message is a notice of its own whose text never changes: a screen
// reader that is behind reads every message as it was sent, never a newer
// text in an older one's place.
class Announcer : public QObject {
    Q_OBJECT
public:
    static constexpr int MinimumGapMs = 1000;
    enum class Weight { Stage, Start, End };

    explicit Announcer(QWidget *window);

    void announce(const QString &text, Weight weight = Weight::Start);
    // The notice screen readers were last sent: hidden, its name the
    // message; null before the first.
    QWidget *notice() const { return m_notices.isEmpty() ? nullptr : m_notices.last(); }

Q_SIGNALS:
    // A message was sent to screen readers.
    void announced(const QString &text);

private:
    void send();

    // The newest notices, which a screen reader may still be reading; older
    // ones go.
    static constexpr int NoticesKept = 16;
    QWidget *m_window;
    QList<QWidget *> m_notices;
    Pace *m_pace;
    // Waiting for the gap to pass: a start or stage, and an end.
    QString m_waiting;
    Weight m_waitingWeight = Weight::Stage;
    QString m_end;
};

} // namespace purgix
