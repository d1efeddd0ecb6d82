// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace purgix {

// Makes the program's own windows known to screen readers for what they
// are: a top-level window as a frame, a dialog or tool window as a dialog
// (Qt would call both a mere "filler"), and a window marked busy as busy.
// Call once, after the application object exists.
void InstallWindowRoles();

// Marks `window` busy (a wipe runs in it) or not, and tells screen readers.
void SetWindowBusy(QWidget *window, bool busy);

} // namespace purgix
