// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/wipe_texts.h"

#include "platform/display_name.h"
#include "ui/toolkit/translations.h"
#include "wipe/wipe_failure.h"

#include <QCoreApplication>
#include <QLocale>

#include <cerrno>

namespace purgix {

namespace {

// What can be done about copies overwriting cannot reach.
QString FreeSpaceHint()
{
    return QCoreApplication::translate("purgix::WipeTexts", "\rAfterwards, the drive's free space can be wiped: \"Wipe free space of this drive...\" in the drive "
              "box's menu, or purgix --free-space FOLDER.");
}

} // namespace

QString CopyWarningForFile(const QString &fileSystem)
{
    return QCoreApplication::translate("purgix::WipeTexts", "\r\rWarning: this file lies on a file system that keeps copies of old data (%1); "
              "overwriting cannot reach them. The file will be deleted, but its former contents "
              "may remain on the disk.")
               .arg(fileSystem)
           + FreeSpaceHint();
}

QString CopyWarningForFiles(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    QString warning = Plural("purgix::WipeTexts",
                             "\r\rWarning: %n of these files lie on file systems that keep copies of old data; "
                             "overwriting cannot reach them. They will be deleted, but their former contents "
                             "may remain on the disk:",
                             nullptr, names.size());
    // Named, so that the user can take them off the list first; a long
    // list by its first few.
    constexpr int Named = 5;
    for (qsizetype i = 0; i < names.size() && i < Named; ++i)
        warning += QLatin1Char('\r') + names[i];
    if (names.size() > Named)
        warning += QCoreApplication::translate("purgix::WipeTexts", "\r… and %1 more").arg(names.size() - Named);
    return warning + FreeSpaceHint();
}

QString OpenElsewhereWarningForFile()
{
    return QCoreApplication::translate("purgix::WipeTexts", "\r\rAnother program has this file open; it may write the file again after the wipe.");
}

QString OpenElsewhereWarningForFiles(int count)
{
    return Plural("purgix::WipeTexts", "\r\r%n of these files are open in other programs, which may write them again after the wipe.", nullptr, count);
}


QString EarlierVersionsWarningForFile(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    return QCoreApplication::translate("purgix::WipeTexts", "\r\rEarlier versions of this file lie beside it, and keep its former contents; they are "
              "not wiped unless you choose them too:\r")
           + names.join(QStringLiteral(", "));
}

QString EarlierVersionsWarningForFiles(int count)
{
    if (count <= 0)
        return {};
    return Plural("purgix::WipeTexts", "\r\r%Ln files of the list have earlier versions beside them (backups, swap or autosave files), "
              "which keep their former contents; they are not wiped unless put on the list too.", nullptr, count);
}

QString LeftOutWarningForFiles(int count)
{
    if (count <= 0)
        return {};
    return Plural("purgix::WipeTexts", "\r\r%Ln files of the list cannot be wiped and are left out; they are named at the end.", nullptr, count);
}

bool NothingThere(const WipeResult &result)
{
    return result.failure == WipeFailure::Locate && (result.error == ENOENT || result.error == ENOTDIR);
}

// The text comes first and stays as it is; a single carriage return puts the reason on the line
// right below it, without a blank line between.
QString WithReason(const QString &text, const WipeResult &result)
{
    // The engine gives the reason as UTF-8, whatever the locale's encoding.
    return text + QLatin1Char('\r') + QString::fromUtf8(WipeReasonText(result));
}

QString OtherNamesWarningForFile(int otherNames)
{
    if (otherNames <= 0)
        return {};
    return Plural("purgix::WipeTexts", "\r\rThis file has %n other names (hard links), which will show the blanks afterwards.", nullptr, otherNames);
}

QString OtherNamesWarningForFiles(int count)
{
    if (count <= 0)
        return {};
    return Plural("purgix::WipeTexts", "\r\r%n of these files have other names (hard links), which will show the blanks afterwards.", nullptr, count);
}

QString ListSummary(qsizetype files, quint64 bytes, qsizetype folders)
{
    const QLocale locale;
    QString text = Plural("purgix::WipeTexts", "%Ln files, %1", nullptr, int(files)).arg(locale.formattedDataSize(qint64(bytes)));
    if (folders > 0)
        text += Plural("purgix::WipeTexts", ", and %Ln folders once they are empty", nullptr, int(folders));
    return QStringLiteral("\r") + text + QLatin1Char('.');
}

QString ScreenfulList(const QString &heading, const QStringList &lines)
{
    constexpr qsizetype Shown = 20;
    QString text = heading + QLatin1Char('\r') + lines.mid(0, Shown).join(u'\r');
    if (lines.size() > Shown)
        text += QCoreApplication::translate("purgix::WipeTexts", "\r… and %1 more").arg(QLocale().toString(lines.size() - Shown));
    return text;
}

// Wraps the bare errno in a WipeResult so that it takes the same way through WipeReasonText as the
// reasons in WithReason, and both are decoded as UTF-8.
QString ErrorWords(int error)
{
    return QString::fromUtf8(WipeReasonText(WipeResult{WipeFailure::Locate, error}));
}

QString TracesLeftText(const std::vector<std::pair<std::string, WipeResult>> &left)
{
    QStringList lines;
    for (const auto &[path, why] : left)
        lines << DisplayName(QByteArray::fromStdString(path)) + QStringLiteral(": ") + QString::fromUtf8(WipeReasonText(why));
    return ScreenfulList(QCoreApplication::translate("purgix::WipeTexts", "The files were wiped, but these copies the desktop kept of them could not be:"), lines);
}

} // namespace purgix
