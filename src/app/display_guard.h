// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayList>

namespace purgix {

// Watches the toolkit's messages while the application object is made.
// Where no display can be opened the toolkit would abort the program (a
// core dump for a user who merely has no graphical session); instead one
// line goes to standard error and the program ends with status 2, before
// anything was touched. The toolkit's other messages of that time are held
// and passed on once the display is open.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard(); // passes the held messages on

    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};

} // namespace purgix
