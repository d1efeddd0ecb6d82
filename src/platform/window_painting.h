#pragma once

class QWidget;

namespace purgix {

// Shows `window` and draws it at once, before the caller goes on with
// blocking work: waits (briefly, taking no user input) until the window
// system has exposed it, then repaints.
void ShowPaintedNow(QWidget &window);

} // namespace purgix
