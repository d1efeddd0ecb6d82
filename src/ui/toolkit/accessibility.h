// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QString;
class QWidget;

namespace purgix {

// What screen readers are told of the program's windows and controls,
// beyond what Qt tells them itself:
// - a top-level window is a frame, a dialog or tool window a dialog (Qt
//   would call both a mere "filler"), and a window marked busy is busy;
// - the application is called by its product name;
// - decorations (a mark, a shadow) are not in the tree at all;
// - a drop-down box keeps the name it was given, with its choice as value;
// - an announced label delivers each new text with the text itself.
// Call once, after the application object exists.
void InstallAccessibility();

// Marks `window` busy (a wipe runs in it) or not, and tells screen readers.
void SetWindowBusy(QWidget *window, bool busy);

// Hides `decoration` from screen readers: a picture made of text, a gap,
// an inner part that means nothing read aloud. Call before the window is
// shown.
void MarkDecorative(QWidget *decoration);

// Makes `label` announce its text: its accessible name is its whole text,
// and each change is sent with the old and the new text.
void MarkAnnounced(QLabel *label);
// Tells screen readers that an announced label's text went from `before`
// to `after`; call after setting its accessible name to `after`.
void AnnounceTextChange(QLabel *label, const QString &before, const QString &after);

} // namespace purgix
