// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace purgix {

class FileServices;
class MessageBoxes;

// Asks, then wipes the one file named by `path` (bytes, used unchanged)
// while the wait window is up, reporting a failure by phase. Returns the
// program's exit status.
int RunCommandLineWipe(const QByteArray &path, MessageBoxes &boxes);
int RunCommandLineWipe(const QByteArray &path, MessageBoxes &boxes, FileServices &files);

} // namespace purgix
