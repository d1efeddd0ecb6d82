// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace purgix {

// What a command-line argument names: the path of a file (bytes, as on
// disk), or why it names none Purgix may wipe.
struct HandedOverPath {
    QByteArray path;
    QString refusal; // empty when `path` may be used
};

// Whether `argument` is written as a location ("SCHEME://…" or "file:…")
// rather than as a path.
bool IsLocation(const QByteArray &argument);

// The exact bytes of the local file that the location `location` names:
// "file:///…" or "file://localhost/…", every %-escape decoded to its byte.
// Any other scheme, another host, a malformed escape, an escaped NUL or
// slash, a query or a fragment is refused. Touches nothing on disk.
HandedOverPath PathFromLocation(const QByteArray &location);

// The path an argument names: a location decoded; a path kept as given,
// unless one of its names holds U+FFFD and its directory holds another
// name that reads the same once invalid bytes are replaced by U+FFFD.
// A file manager that keeps names as text hands such a name over in
// place of the real one, which then cannot be told from its lookalike.
// Reads the directories of those names only.
HandedOverPath PathFromArgument(const QByteArray &argument);
// The same for an argument given in `workingDirectory`: a relative path is
// taken from there.
HandedOverPath PathFromArgumentIn(const QByteArray &argument, const QByteArray &workingDirectory);

} // namespace purgix
