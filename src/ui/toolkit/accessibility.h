// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
class QLabel;
class QMenu;
class QPoint;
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
// - an announced label reads as its whole text.
// Call once, after the application object exists.
void InstallAccessibility();

// Marks `window` busy (a wipe runs in it) or not, and tells screen readers.
void SetWindowBusy(QWidget *window, bool busy);

// Hides `decoration` from screen readers: a picture made of text, a gap,
// an inner part that means nothing read aloud. Call before the window is
// shown.
void MarkDecorative(QWidget *decoration);

// Makes `label` read as its whole text (SetWholeText), as plain text,
// however much of it is shown.
void MarkAnnounced(QLabel *label);
// The whole text of a label made with MarkAnnounced: what a screen reader
// reads whenever it asks, with no event sent (the caller tells of changes
// as often as it sees fit, with a NameChanged event).
void SetWholeText(QLabel *label, const QString &text);

// Tells screen readers `text` as a notification they speak wherever the
// keyboard is: a hidden notice of `owner`'s, named `text` for good (never
// renamed, so that a reader that is behind reads it as it was sent).
// Returns it; the caller decides how long it stays.
QWidget *SendNotice(QWidget *owner, const QString &text);
// The same, for a notice that goes a minute later, when a reader that was
// behind has long read it.
void SendPassingNotice(QWidget *owner, const QString &text);

// Opens `menu` at `at` as a context menu and returns the action chosen, or
// null: its first item highlighted as it opens, so that a screen reader
// hears the menu and that item, and each item the arrows move to.
QAction *ExecHeardMenu(QMenu &menu, const QPoint &at);

} // namespace purgix
