// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/files_to_add.h"

#include "platform/display_name.h"
#include "ui/toolkit/wipe_texts.h"
#include "platform/handed_over_path.h"
#include "platform/paths.h"

#include <QFile>
#include <QSet>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace purgix {

FilesToAdd SortFilesToAdd(const QByteArrayList &arguments, const QByteArray &workingDirectory)
{
    FilesToAdd sorted;
    QSet<QByteArray> seen;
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
        else if (seen.contains(path))
            sorted.leftOut << shown + QStringLiteral(": given more than once");
        else {
            seen.insert(path);
            sorted.accepted << path;
        }
    }
    return sorted;
}

QString LeftOutText(const QStringList &leftOut)
{
    return QStringLiteral("These were not put on the delete list:\r") + leftOut.join(u'\r');
}

} // namespace purgix
