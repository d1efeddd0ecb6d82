// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/wipe_texts.h"

#include "platform/display_name.h"
#include "wipe/wipe_failure.h"

#include <QLocale>

#include <cerrno>

namespace purgix {

namespace {

// What can be done about copies overwriting cannot reach.
const QString FreeSpaceHint = QStringLiteral(
    "\rAfterwards, the drive's free space can be wiped: \"Wipe free space of this drive...\" in the drive box's "
    "menu, or purgix --free-space FOLDER.");

} // namespace

QString CopyWarningForFile(const QString &fileSystem)
{
    return QStringLiteral("\r\rWarning: this file lies on a file system that keeps copies of old data (%1); "
                          "overwriting cannot reach them. The file will be deleted, but its former contents "
                          "may remain on the disk.")
               .arg(fileSystem)
           + FreeSpaceHint;
}

QString CopyWarningForFiles(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    QString warning;
    if (names.size() == 1)
        warning = QStringLiteral("\r\rWarning: 1 of these files lies on a file system that keeps copies of old data; "
                                 "overwriting cannot reach them. It will be deleted, but its former contents may "
                                 "remain on the disk:");
    else
        warning = QStringLiteral("\r\rWarning: %1 of these files lie on file systems that keep copies of old data; "
                                 "overwriting cannot reach them. They will be deleted, but their former contents "
                                 "may remain on the disk:")
                      .arg(names.size());
    // Named, so that the user can take them off the list first; a long
    // list by its first few.
    constexpr int Named = 5;
    for (qsizetype i = 0; i < names.size() && i < Named; ++i)
        warning += QLatin1Char('\r') + names[i];
    if (names.size() > Named)
        warning += QStringLiteral("\r… and %1 more").arg(names.size() - Named);
    return warning + FreeSpaceHint;
}

QString OpenElsewhereWarningForFile()
{
    return QStringLiteral("\r\rAnother program has this file open; it may write the file again after the wipe.");
}

QString OpenElsewhereWarningForFiles(int count)
{
    if (count == 1)
        return QStringLiteral("\r\r1 of these files is open in another program, which may write it again after "
                              "the wipe.");
    return QStringLiteral("\r\r%1 of these files are open in other programs, which may write them again after "
                          "the wipe.")
        .arg(count);
}

QString CountOf(qint64 count, const QString &one, const QString &many)
{
    return QLocale().toString(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

QString EarlierVersionsWarningForFile(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    return QStringLiteral("\r\rEarlier versions of this file lie beside it, and keep its former contents; they are "
                          "not wiped unless you choose them too:\r")
           + names.join(QStringLiteral(", "));
}

QString EarlierVersionsWarningForFiles(int count)
{
    if (count <= 0)
        return {};
    return (count == 1 ? QStringLiteral("\r\r1 file of the list has earlier versions beside it (a backup, a swap "
                                        "or autosave file), which keep its former contents")
                       : QStringLiteral("\r\r%1 files of the list have earlier versions beside them (backups, swap "
                                        "or autosave files), which keep their former contents")
                             .arg(QLocale().toString(count)))
           + QStringLiteral("; they are not wiped unless put on the list too.");
}

QString LeftOutWarningForFiles(int count)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("\r\r1 file of the list cannot be wiped and is left out; it is named at the end.");
    return QStringLiteral("\r\r%1 files of the list cannot be wiped and are left out; they are named at the end.")
        .arg(QLocale().toString(count));
}

bool NothingThere(const WipeResult &result)
{
    return result.failure == WipeFailure::Locate && (result.error == ENOENT || result.error == ENOTDIR);
}

QString WithReason(const QString &text, const WipeResult &result)
{
    // The engine gives the reason as UTF-8, whatever the locale's encoding.
    return text + QLatin1Char('\r') + QString::fromUtf8(WipeReasonText(result));
}

QString OtherNamesWarningForFile(int otherNames)
{
    if (otherNames <= 0)
        return {};
    if (otherNames == 1)
        return QStringLiteral("\r\rThis file has 1 other name (a hard link), which will show the blanks "
                              "afterwards.");
    return QStringLiteral("\r\rThis file has %1 other names (hard links), which will show the blanks afterwards.")
        .arg(otherNames);
}

QString OtherNamesWarningForFiles(int count)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("\r\r1 of these files has other names (hard links), which will show the blanks "
                              "afterwards.");
    return QStringLiteral("\r\r%1 of these files have other names (hard links), which will show the blanks "
                          "afterwards.")
        .arg(count);
}

QString ListSummary(qsizetype files, quint64 bytes, qsizetype folders)
{
    const QLocale locale;
    QString text = files == 1 ? QStringLiteral("1 file, %1").arg(locale.formattedDataSize(qint64(bytes)))
                              : QStringLiteral("%1 files, %2").arg(locale.toString(files),
                                                                    locale.formattedDataSize(qint64(bytes)));
    if (folders == 1)
        text += QStringLiteral(", and their folder once it is empty");
    else if (folders > 1)
        text += QStringLiteral(", and %1 folders once they are empty").arg(locale.toString(folders));
    return QStringLiteral("\r") + text + QLatin1Char('.');
}

QString ScreenfulList(const QString &heading, const QStringList &lines)
{
    constexpr qsizetype Shown = 20;
    QString text = heading + QLatin1Char('\r') + lines.mid(0, Shown).join(u'\r');
    if (lines.size() > Shown)
        text += QStringLiteral("\r… and %1 more").arg(QLocale().toString(lines.size() - Shown));
    return text;
}

QString ErrorWords(int error)
{
    return QString::fromUtf8(WipeReasonText(WipeResult{WipeFailure::Locate, error}));
}

QString TracesLeftText(const std::vector<std::pair<std::string, WipeResult>> &left)
{
    QStringList lines;
    for (const auto &[path, why] : left)
        lines << DisplayName(QByteArray::fromStdString(path)) + QStringLiteral(": ") + QString::fromUtf8(WipeReasonText(why));
    return ScreenfulList(QStringLiteral("The files were wiped, but these copies the desktop kept of them could not be:"),
                         lines);
}

} // namespace purgix
