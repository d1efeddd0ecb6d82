// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace purgix {

// `directory`, the separator unless it already ends with one (as a root
// does), then `name`: "/" and "a.txt" give "/a.txt".
QString JoinPath(const QString &directory, const QString &name);
QByteArray JoinPath(const QByteArray &directory, const QByteArray &name);

// The folder `path` lies in, as the engine splits paths: "/" for a name at
// the root, "." for a name alone.
QByteArray FolderOf(const QByteArray &path);

// The process's working directory as bytes, exactly as on disk (a name
// that is not valid UTF-8 included); empty when it cannot be told.
QByteArray CurrentDirectory();

// Whether `directory` (bytes, as on disk) is a directory, readable or not:
// one the user may not read is entered all the same, and listed as empty
// with the reason.
bool IsDirectory(const QByteArray &directory);

// Where this user's desktop keeps its data: $XDG_DATA_HOME where it is an
// absolute path, else ~/.local/share.
QByteArray DataHome();

} // namespace purgix
