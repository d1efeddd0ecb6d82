// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace purgix {

// Gives `widget` a tool tip that shows as any other, but that screen
// readers do not read as its description (Qt makes a widget's tool tip its
// description when it has none): where the tip says what the name already
// says, it would be heard twice.
void SetQuietToolTip(QWidget *widget, const QString &text);

// The tip SetQuietToolTip gave `widget`.
QString QuietToolTip(const QWidget *widget);

} // namespace purgix
