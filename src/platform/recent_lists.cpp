// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/recent_lists.h"

#include "platform/desktop_traces.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <glib.h>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace purgix {
namespace {

// A value as KDE's configuration files write it: "\s" a blank, "\\" a
// backslash, "$HOME" at the start the home folder (a "[$e]" key's).
QByteArray kdeValue(QByteArray value, bool expands)
{
    QByteArray out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += value[i];
        }
    }
    if (expands && out.startsWith("$HOME") && (out.size() == 5 || out[5] == '/'))
        out = qgetenv("HOME") + out.mid(5);
    return out;
}

// The URL an entry's file names, as a path or a location; empty when none.
QByteArray kdeEntryUrl(const QByteArray &path)
{
    QFile file(QFile::decodeName(path));
    if (file.size() > (1 << 16) || !file.open(QIODevice::ReadOnly))
        return {};
    bool inEntry = false;
    for (QByteArray line : file.readAll().split('\n')) {
        line = line.trimmed();
        if (line.startsWith('['))
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.startsWith("URL[$e]="))
            return kdeValue(line.mid(8), true);
        else if (inEntry && line.startsWith("URL="))
            return kdeValue(line.mid(4), false);
    }
    return {};
}

} // namespace

QByteArray GtkRecentList()
{
    return DataHome() + "/recently-used.xbel";
}

QByteArray KdeRecentFolder()
{
    return DataHome() + "/RecentDocuments";
}

int ForgetInGtkRecentList(const QByteArray &list, const QByteArrayList &uris, QByteArray &formerCopy)
{
    formerCopy.clear();
    const std::unique_ptr<GBookmarkFile, void (*)(GBookmarkFile *)> bookmarks(g_bookmark_file_new(),
                                                                            g_bookmark_file_free);
    if (!g_bookmark_file_load_from_file(bookmarks.get(), list.constData(), nullptr))
        return -1;
    int forgotten = 0;
    for (const QByteArray &uri : uris) {
        if (g_bookmark_file_remove_item(bookmarks.get(), uri.constData(), nullptr))
            ++forgotten;
    }
    if (forgotten == 0)
        return 0;
    // The list as it was keeps a second name: once the new one is renamed
    // over it, that name alone leads to its bytes.
    QByteArray former;
    for (int number = 0; former.isEmpty() && number < 100; ++number) {
        const QByteArray name = list + ".purgix-former-" + QByteArray::number(number);
        if (::link(list.constData(), name.constData()) == 0)
            former = name;
        else if (errno != EEXIST)
            return -1;
    }
    if (former.isEmpty())
        return -1;
    if (!g_bookmark_file_to_file(bookmarks.get(), list.constData(), nullptr)) {
        ::unlink(former.constData());
        return -1;
    }
    formerCopy = former;
    return forgotten;
}

QByteArrayList KdeRecentEntriesOf(const QByteArray &folder, const QByteArrayList &paths)
{
    QByteArrayList entries;
    const QDir dir(QFile::decodeName(folder));
    if (!dir.exists())
        return entries;
    // An entry names a file by its path or by its location.
    QSet<QByteArray> named;
    for (const QByteArray &path : paths)
        named << path << FileUri(path);
    for (const QString &name : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Hidden)) {
        const QByteArray entry = QFile::encodeName(dir.filePath(name));
        if (named.contains(kdeEntryUrl(entry)))
            entries << entry;
    }
    return entries;
}

} // namespace purgix
