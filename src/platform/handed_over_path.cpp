// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/handed_over_path.h"

#include "platform/paths.h"

#include <QCoreApplication>

#include <dirent.h>

#include <memory>

namespace purgix {

namespace {

// Turns a command-line argument into the path bytes of a local file, or into a refusal with a
// translated reason. PathFromArgumentIn first makes a relative argument whole, then
// PathFromArgument either hands a location to PathFromLocation or checks a plain path for
// lookalike names. Decoding a location is work on the text alone, while the lookalike check reads
// directories. A refusal comes with an empty path, so callers must look at `refusal` before using
// `path`.
bool IsSchemeCharacter(char c, bool first)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

// The scheme's length, or 0 when `text` does not begin with "SCHEME:".
qsizetype SchemeLength(const QByteArray &text)
{
    qsizetype length = 0;
    while (length < text.size() && IsSchemeCharacter(text[length], length == 0))
        ++length;
    return length > 0 && length < text.size() && text[length] == ':' ? length : 0;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // No digit has a negative value, so callers need only test the sign.
    return -1;
}

HandedOverPath Refused(const QString &reason)
{
    return {{}, reason};
}

const QByteArray ReplacementCharacter = "\xEF\xBF\xBD";

// Whether the directory `directory` holds a name other than `name` that
// reads as `name` does once invalid UTF-8 is replaced.
bool HasLookalike(const QByteArray &directory, const QByteArray &name)
{
    // An empty `directory` means the name was given without one, and opendir needs "." for that.
    // The pointer closes the directory on every way out.
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(directory.isEmpty() ? "." : directory.constData()),
                                                   ::closedir);
    if (!dir)
        return false;
    const QString shown = QString::fromUtf8(name);
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray other(entry->d_name);
        // The bytes are compared first so that the name does not match itself. Different bytes can
        // still read the same: "a" followed by 0xFF and "a" followed by U+FFFD both decode to "a"
        // and U+FFFD.
        if (other != name && QString::fromUtf8(other) == shown)
            return true;
    }
    return false;
}

} // namespace

bool IsLocation(const QByteArray &argument)
{
    const qsizetype scheme = SchemeLength(argument);
    if (scheme == 0)
        return false;
    return argument.mid(scheme + 1).startsWith("//") || argument.left(scheme).compare("file", Qt::CaseInsensitive) == 0;
}

HandedOverPath PathFromLocation(const QByteArray &location)
{
    const qsizetype scheme = SchemeLength(location);
    if (scheme == 0 || location.left(scheme).compare("file", Qt::CaseInsensitive) != 0)
        return Refused(QCoreApplication::translate("purgix::HandedOverPath", "Only files on this computer (file:) can be wiped, not a %1: location")
                           .arg(QString::fromUtf8(location.left(scheme))));
    QByteArray rest = location.mid(scheme + 1);
    if (rest.startsWith("//")) {
        // The search starts past the two slashes. In "//localhost/a" it finds 11, so the host is
        // the 9 bytes from 2; in "///a" it finds 2 and the host is empty. With no further slash,
        // everything left is the host and the path becomes empty, which is refused below.
        const qsizetype pathStart = rest.indexOf('/', 2);
        const QByteArray host = rest.mid(2, pathStart < 0 ? -1 : pathStart - 2);
        if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0)
            return Refused(QCoreApplication::translate("purgix::HandedOverPath", "The location names another computer (%1); only files on this one can "
                                                                   "be wiped")
                               .arg(QString::fromUtf8(host)));
        rest = pathStart < 0 ? QByteArray() : rest.mid(pathStart);
    }
    // Tested before decoding, so that a name holding these characters can still be given as %3F or
    // %23.
    if (rest.contains('?') || rest.contains('#'))
        return Refused(QCoreApplication::translate("purgix::HandedOverPath", "The location has a query or a fragment (? or #), which no file's has"));
    if (!rest.startsWith('/'))
        return Refused(QCoreApplication::translate("purgix::HandedOverPath", "The location holds no absolute path"));

    QByteArray path;
    path.reserve(rest.size());
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both digits must lie inside the text before they are read; a trailing "%4" leaves `high`
        // at -1, which keeps `low` at -1 too.
        const int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(rest[i + 2]) : -1;
        if (low < 0)
            return Refused(QCoreApplication::translate("purgix::HandedOverPath", "The location has a malformed %-escape"));
        // For example, "%C3" gives 12 * 16 + 3 = 195, the byte 0xC3, kept as it is even if the
        // result is not valid UTF-8.
        const char byte = char(high * 16 + low);
        // A name holds neither; decoded, they would name another file.
        if (byte == '\0' || byte == '/')
            return Refused(QCoreApplication::translate("purgix::HandedOverPath", "The location escapes a NUL or a slash, which no file name can hold"));
        path += byte;
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return {path, {}};
}

HandedOverPath PathFromArgument(const QByteArray &argument)
{
    if (IsLocation(argument))
        return PathFromLocation(argument);
    // A path without U+FFFD is returned without reading any directory.
    if (argument.contains(ReplacementCharacter)) {
        qsizetype start = 0;
        while (start <= argument.size()) {
            qsizetype end = argument.indexOf('/', start);
            // The last name has no slash after it; ending it at the size moves `start` past the
            // end, which stops the loop.
            if (end < 0)
                end = argument.size();
            const QByteArray name = argument.mid(start, end - start);
            // Each name on the way is checked, not just the last, as a folder's name may have been
            // replaced too. The directory part keeps its slash: for "/d/x" the name "x" is looked
            // for in "/d/".
            if (name.contains(ReplacementCharacter) && HasLookalike(argument.left(start), name))
                return Refused(QCoreApplication::translate("purgix::HandedOverPath", "Another file's name here reads the same once the characters "
                                                                       "that are not valid UTF-8 are replaced; the file manager may "
                                                                       "have meant that one. Rename it, or pick it in Purgix's main "
                                                                       "window"));
            start = end + 1;
        }
    }
    return {argument, {}};
}

HandedOverPath PathFromArgumentIn(const QByteArray &argument, const QByteArray &workingDirectory)
{
    // Joined to the working directory, an empty name would stand for it.
    if (argument.isEmpty())
        return Refused(QCoreApplication::translate("purgix::HandedOverPath", "An empty name was given"));
    // Joining comes before the lookalike check, so that the check reads directories under
    // `workingDirectory` rather than the process's own current one. A location is left unjoined,
    // or its scheme would no longer be at the front.
    const bool whole = IsLocation(argument) || argument.startsWith('/');
    return PathFromArgument(whole ? argument : JoinPath(workingDirectory, argument));
}

} // namespace purgix
