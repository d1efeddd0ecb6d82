// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace purgix {

// The application-wide hourglass for as long as the guard lives, so that
// every way out of a long operation restores the pointer.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace purgix
