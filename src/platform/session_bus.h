// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace purgix {

// The toolkit asks for the desktop's session bus at start-up; with no bus
// address set, the bus library would launch a bus of its own for us, which
// outlives the program and writes under the home folder. Where the desktop
// offers no bus, this turns that launch off; a bus that is there (its
// address set, or $XDG_RUNTIME_DIR/bus) is used as before. Call it before
// the application object is made.
void DoNotLaunchSessionBus();

} // namespace purgix
