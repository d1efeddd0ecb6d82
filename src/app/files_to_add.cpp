// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/files_to_add.h"

#include "platform/display_name.h"
#include "platform/folder_walk.h"
#include "ui/toolkit/translations.h"
#include "ui/toolkit/wipe_texts.h"
#include "platform/handed_over_path.h"
#include "wipe/file_services.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <utility>

#include <sys/stat.h>

#include <algorithm>
#include <iterator>

#include <cerrno>
#include <cstring>

namespace purgix {

FilesToAdd SortFilesToAdd(const QByteArrayList &arguments, const QByteArray &workingDirectory, WalkWatch *watch)
{
    FilesToAdd sorted;
    // One file reached by two paths ("./a", "../d/a", a hard link) is one
    // entry: files are told apart by what they are, not by how they are named.
    FolderFinds finds;
    QSet<std::pair<quint64, quint64>> &seen = finds.seen;
    // A folder given alone is walked once, and nothing is compared with it.
    finds.rememberEveryFile = arguments.size() > 1;
    // Files given one by one are chosen together, in their place among the
    // folders' files: those of one folder that follow one another open it once.
    std::vector<std::string> given;
    const auto chooseGiven = [&] {
        std::vector<ChosenFile> chosen = ChooseFiles(given, SystemFileServices());
        std::move(chosen.begin(), chosen.end(), std::back_inserter(sorted.chosen));
        given.clear();
    };
    for (const QByteArray &argument : arguments) {
        const HandedOverPath handedOver = PathFromArgumentIn(argument, workingDirectory);
        if (!handedOver.refusal.isEmpty()) {
            sorted.leftOut << DisplayName(argument) + QStringLiteral(": ") + handedOver.refusal;
            continue;
        }
        const QByteArray &path = handedOver.path;
        const QString shown = DisplayName(path);
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0) {
            sorted.leftOut << shown + QStringLiteral(": ") + ErrorWords(errno);
        } else if (S_ISDIR(st.st_mode)) {
            // Recorded by the walk through each folder's descriptor, in place.
            chooseGiven();
            const quint64 bytesBefore = finds.totalBytes;
            WalkFolder(path, finds, watch);
            sorted.filesInFolders += qsizetype(finds.files.size());
            sorted.bytesInFolders += finds.totalBytes - bytesBefore;
            // The common case, a folder alone, hands its million over whole.
            if (sorted.chosen.empty())
                sorted.chosen = std::move(finds.files);
            else
                std::move(finds.files.begin(), finds.files.end(), std::back_inserter(sorted.chosen));
            finds.files.clear();
        } else if (!S_ISREG(st.st_mode)) {
            sorted.leftOut << shown + QStringLiteral(": ") + QCoreApplication::translate("purgix::FilesToAdd", "Not a regular file");
        } else if (seen.contains({quint64(st.st_dev), quint64(st.st_ino)})) {
            sorted.leftOut << shown + QStringLiteral(": ") + QCoreApplication::translate("purgix::FilesToAdd", "given more than once");
        } else {
            seen.insert({quint64(st.st_dev), quint64(st.st_ino)});
            // What the file is now is what the user chose; the wipe checks
            // that its path still leads to it.
            given.push_back(path.toStdString());
        }
        if (watch && watch->cancelled.load()) {
            sorted.cancelled = true;
            sorted.chosen.clear();
            return sorted;
        }
    }
    chooseGiven();
    sorted.folders = finds.folders;
    for (const FolderFinds::LeftOut &left : finds.leftOut)
        sorted.leftOut << DisplayName(left.path) + QStringLiteral(": ")
                              + (left.error != 0 ? ErrorWords(left.error) : left.reason);
    return sorted;
}

QByteArrayList FilesToAdd::acceptedPaths() const
{
    QByteArrayList paths;
    for (const ChosenFile &file : chosen)
        paths << QByteArray::fromStdString(file.path);
    return paths;
}

QString FoundText(const FilesToAdd &sorted)
{
    QStringList parts;
    if (!sorted.folders.empty()) {
        const QLocale locale;
        parts << QCoreApplication::translate("purgix::FilesToAdd", "Found %1 (%2) in %3.")
                     .arg(Plural("purgix::FilesToAdd", "%Ln files", nullptr, sorted.filesInFolders),
                          locale.formattedDataSize(qint64(sorted.bytesInFolders)),
                          Plural("purgix::FilesToAdd", "%Ln folders", nullptr, qsizetype(sorted.folders.size())));
    }
    if (!sorted.leftOut.isEmpty())
        parts << ScreenfulList(QCoreApplication::translate("purgix::FilesToAdd", "These were not put on the delete list:"), sorted.leftOut);
    return parts.join(QStringLiteral("\r\r"));
}

} // namespace purgix
