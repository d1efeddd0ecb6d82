// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/folder_removal.h"
#include "wipe/wipe_file.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

namespace purgix {

// What a walk through folders found.
struct FolderFinds {
    // Regular files, each folder's by name as the listing shows them and
    // before those of the folders in it (taken by name too), each recorded
    // as it was found there (what ChooseFile records), by its whole path.
    std::vector<ChosenFile> files;
    // The folders walked, each before those inside it, as they were found.
    std::vector<ChosenFolder> folders;
    quint64 totalBytes = 0; // the files' sizes together
    // What is not a file to wipe: a path, with the error that kept it from
    // being read or else the reason it was left out.
    struct LeftOut {
        QByteArray path;
        int error = 0;
        QString reason;
    };
    std::vector<LeftOut> leftOut;
    // Files already found, told apart by what they are (device, inode), so
    // that a file reached twice is found once.
    QSet<std::pair<quint64, quint64>> seen;
    // Whether every file found goes into `seen`. One walk alone meets a file
    // of one name once (no mount is entered, and folders have no second
    // names), so it need only remember files with other names (hard links);
    // when more is looked at after it, everything.
    bool rememberEveryFile = true;
};

// Lets another thread follow a walk and stop it.
struct WalkWatch {
    std::atomic<bool> cancelled{false};
    std::atomic<qsizetype> filesFound{0};
    // For tests: runs on the walk's thread before it enters a folder inside
    // (by the path it will show), when the folder was listed and not yet opened.
    std::function<void(const QByteArray &path)> beforeEntering;
};

// Walks the folder at `path` (a whole path) and every folder in it, and
// adds what it finds to `finds`: regular files to wipe, hidden ones too,
// and the folders themselves. Each folder is opened from the one holding
// it, never through a symbolic link, and each file is recorded through its
// folder's descriptor; links, special files, and folders of another file
// system or of another mount of this one (a bind mount) are left out with
// the reason, as are folders that cannot be read. Reads only. With a
// `watch`, counts the files found in it as it goes, and stops soon after
// it is cancelled.
void WalkFolder(const QByteArray &path, FolderFinds &finds, WalkWatch *watch = nullptr);

} // namespace purgix
