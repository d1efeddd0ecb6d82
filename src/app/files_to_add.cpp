// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/files_to_add.h"

#include "platform/display_name.h"
#include "ui/toolkit/wipe_texts.h"
#include "platform/handed_over_path.h"
#include "platform/paths.h"

#include <QFile>
#include <QLocale>
#include <QSet>

#include <utility>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace purgix {

FilesToAdd SortFilesToAdd(const QByteArrayList &arguments, const QByteArray &workingDirectory)
{
    FilesToAdd sorted;
    // One file reached by two paths ("./a", "../d/a", a hard link) is one
    // entry: files are told apart by what they are, not by how they are named.
    QSet<std::pair<quint64, quint64>> seen;
    for (const QByteArray &argument : arguments) {
        const bool whole = IsLocation(argument) || argument.startsWith('/');
        const HandedOverPath handedOver = PathFromArgument(whole ? argument : JoinPath(workingDirectory, argument));
        if (!handedOver.refusal.isEmpty()) {
            sorted.leftOut << DisplayName(argument) + QStringLiteral(": ") + handedOver.refusal;
            continue;
        }
        const QByteArray &path = handedOver.path;
        const QString shown = DisplayName(path);
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            sorted.leftOut << shown + QStringLiteral(": ") + ErrorWords(errno);
        else if (!S_ISREG(st.st_mode))
            sorted.leftOut << shown + QStringLiteral(": Not a regular file");
        else if (seen.contains({quint64(st.st_dev), quint64(st.st_ino)}))
            sorted.leftOut << shown + QStringLiteral(": given more than once");
        else {
            seen.insert({quint64(st.st_dev), quint64(st.st_ino)});
            sorted.accepted << path;
        }
    }
    return sorted;
}

QString LeftOutText(const QStringList &leftOut)
{
    // A screenful at most, so that the box and its button fit any screen.
    constexpr qsizetype Shown = 20;
    QString text = QStringLiteral("These were not put on the delete list:\r") + leftOut.mid(0, Shown).join(u'\r');
    if (leftOut.size() > Shown)
        text += QStringLiteral("\r… and %1 more").arg(QLocale().toString(leftOut.size() - Shown));
    return text;
}

} // namespace purgix
