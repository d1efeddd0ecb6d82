#pragma once

#include <QtGlobal>

class QWidget;

namespace purgix {

// Shows `window` and draws it at once, before the caller goes on with
// blocking work: waits (briefly, taking no user input) until the window
// system has exposed it, then repaints.
void ShowPaintedNow(QWidget &window);

// Keeps the program's windows alive during long work on the one thread:
// lets the window system's events that are not user input through
// (uncovered windows repaint, the window manager's ping is answered, a close
// request reaches its window), at most every 100 ms however often it is
// asked. User input stays queued for the caller to drop (InputHold).
class WindowSystemPump {
public:
    WindowSystemPump();
    void letThrough();

private:
    qint64 m_last = 0;
};

} // namespace purgix
