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
// come faster only the newest is told, once the gap has passed, so a
// thousand files a second never flood the reader and the last word is
// always heard.
class Announcer : public QObject {
    Q_OBJECT
public:
    static constexpr int MinimumGapMs = 500;

    explicit Announcer(QWidget *window);

    void announce(const QString &text);
    // The notice screen readers are sent: hidden, its name the message.
    QWidget *notice() const { return m_notice; }

Q_SIGNALS:
    // A message was sent to screen readers.
    void announced(const QString &text);

private:
    void send();

    QWidget *m_notice;
    Pace *m_pace;
    QString m_newest;
};

} // namespace purgix
