// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

namespace purgix {

// The banner shown for three seconds at start.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int DisplayMs = 3000;

    explicit SplashWindow(QWidget *parent = nullptr);
    ~SplashWindow() override;

    QTimer *handOverTimer() const { return m_handOverTimer; }

Q_SIGNALS:
    // The timer ran out; the splash window has stopped its timer and hidden.
    void timerElapsed();
    // Closed by other means before the timer ran out.
    void closedEarly();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void onHandOverTimer();

    QFrame *m_banner;
    QLabel *m_name;
    QLabel *m_mark;
    QLabel *m_version;
    QTimer *m_handOverTimer;
};

} // namespace purgix
