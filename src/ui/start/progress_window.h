// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QProgressDialog;

namespace purgix {

// The small window that shows work done before the main window opens
// (`maximum` 0: a busy bar), with a Cancel button. It shows itself only
// once the work has lasted a second, and stays until it is hidden (its
// owner deletes it when the work ends, so that its own timer never shows it
// late).
std::unique_ptr<QProgressDialog> MakeProgressWindow(const QString &text, int maximum, const char *name);

} // namespace purgix
