// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace purgix {

// Where this user's desktop lists the files it opened lately: GTK's
// $XDG_DATA_HOME/recently-used.xbel and KDE's $XDG_DATA_HOME/RecentDocuments
// (~/.local/share by default).
QByteArray GtkRecentList();
QByteArray KdeRecentFolder();

// Takes the entries of the files at `uris` out of GTK's list at `list`,
// through GLib's own bookmark-file code, and writes it back atomically as
// GTK does (a new file renamed over the old): every other entry stays as
// GLib wrote it. The list's former bytes, which name the files, are kept
// under a second name, `formerCopy`, for the caller to wipe; empty when
// nothing was taken out. Returns how many entries went, or -1 when the list
// could not be read or written (it is then as it was).
int ForgetInGtkRecentList(const QByteArray &list, const QByteArrayList &uris, QByteArray &formerCopy);

// KDE's entries in `folder` (one .desktop file each) whose URL is one of
// the files at `paths` (absolute paths), to be wiped with them.
QByteArrayList KdeRecentEntriesOf(const QByteArray &folder, const QByteArrayList &paths);

} // namespace purgix
