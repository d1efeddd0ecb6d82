// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace purgix {

// The location the desktop names a local file by: "file://" and the
// absolute path, each byte outside the characters a path may show as they
// are escaped as %XX, exactly as GLib's g_filename_to_uri escapes it
// (what thumbnailers, recent lists and trash records hash and store).
QByteArray FileUri(const QByteArray &absolutePath);

// The thumbnail folders of this user, as the freedesktop thumbnail
// standard places them: normal, large, x-large, xx-large and every
// fail/PROGRAM folder, under $XDG_CACHE_HOME/thumbnails (~/.cache by
// default) and the older ~/.thumbnails; only those that exist.
QByteArrayList ThumbnailFolders();

// The thumbnails in `folders` of the file whose location is `uri`: each
// named by the MD5 of the location, and kept only where its own Thumb::URI
// names that very location, so that a thumbnail of another file is never
// taken for it.
QByteArrayList ThumbnailsOf(const QByteArray &uri, const QByteArrayList &folders);

// Where `path` lies in a trash, as the freedesktop trash standard
// lays one out (the home trash's files/, a drive's .Trash-UID/files/ or
// .Trash/UID/files/), and is a name at the top of its files/: the record
// of where it came from, TRASH/info/NAME.trashinfo. Empty otherwise.
QByteArray TrashRecordOf(const QByteArray &path);

// Everything in this user's trashes: the home trash
// ($XDG_DATA_HOME/Trash) and, on every mounted drive, .Trash-UID and
// .Trash/UID (the latter only where .Trash is a sticky folder, no link, as
// the trash standard asks): each entry of their files/ folders, and
// their cache of folder sizes, which names them. The records in info/ go
// with their entries.
QByteArrayList TrashContents();

// The files beside the file at `path` that programs keep as its earlier
// versions (NAME~, NAME.bak, .NAME.swp and its kin, #NAME#,
// .~lock.NAME#): regular files, no links; their paths.
QByteArrayList EarlierVersionsBeside(const QByteArray &path);

// What a thumbnail at `path` says it shows (its PNG text Thumb::URI), or
// empty when it says nothing or is no PNG.
QByteArray ThumbnailUri(const QByteArray &path);

} // namespace purgix
