#pragma once

#include <QByteArray>
#include <QString>

namespace purgix {

// `directory`, the separator unless it already ends with one (as a root
// does), then `name`: "/" and "a.txt" give "/a.txt".
QString JoinPath(const QString &directory, const QString &name);
QByteArray JoinPath(const QByteArray &directory, const QByteArray &name);

// Whether `directory` (bytes, as on disk) can be opened for listing.
bool CanOpenDirectory(const QByteArray &directory);

} // namespace purgix
