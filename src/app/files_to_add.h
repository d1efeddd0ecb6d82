// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayList>
#include <QStringList>

namespace purgix {

// The files `purgix --add` was given, sorted out before the main window
// opens: the regular files, each once, in the order given, as whole paths;
// and the rest, each with the reason it was left out.
struct FilesToAdd {
    QByteArrayList accepted;
    QStringList leftOut; // "PATH: reason"
};

// Sorts out `arguments` (paths as bytes, relative ones taken from
// `workingDirectory`, or file: locations). Looks, never follows a link,
// writes nothing.
FilesToAdd SortFilesToAdd(const QByteArrayList &arguments, const QByteArray &workingDirectory);

// The box that names the files left out: the first twenty, then how many
// more.
QString LeftOutText(const QStringList &leftOut);

} // namespace purgix
