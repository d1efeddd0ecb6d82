// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/folder_walk.h"
#include "wipe/folder_removal.h"
#include "wipe/wipe_file.h"

#include <QByteArrayList>
#include <QMetaType>
#include <QStringList>

#include <vector>

namespace purgix {

// The files `purgix --add` was given, sorted out before the main window
// opens: the regular files, each once, in the order given (a folder's
// files in its place), as whole paths; and the rest, each with the reason
// it was left out.
struct FilesToAdd {
    // What each accepted file is, recorded as it was found (by ChooseFile).
    std::vector<ChosenFile> chosen;
    QStringList leftOut; // "PATH: reason"
    // The folders given and those inside them, and what they held.
    std::vector<ChosenFolder> folders;
    qsizetype filesInFolders = 0;
    quint64 bytesInFolders = 0;
    // The sorting was cancelled: nothing of it counts.
    bool cancelled = false;

    QByteArrayList acceptedPaths() const;
};

// Sorts out `arguments` (paths as bytes, relative ones taken from
// `workingDirectory`, or file: locations); a folder stands for every
// regular file under it. Looks, never follows a link, writes nothing.
// With a `watch` (run beside the window), counts the files found and stops
// when it is cancelled.
FilesToAdd SortFilesToAdd(const QByteArrayList &arguments, const QByteArray &workingDirectory,
                          WalkWatch *watch = nullptr);

// The box that says what was found in folders, if any were given, and
// names the files left out: the first twenty, then how many more. Empty
// when there is nothing to say.
QString FoundText(const FilesToAdd &sorted);

} // namespace purgix

Q_DECLARE_METATYPE(purgix::FilesToAdd)
