// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop_traces.h"

#include "platform/drives.h"
#include "platform/paths.h"
#include "wipe/file_system_probe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace purgix {
namespace {

// Which of the printable ASCII characters (from the blank on) a path keeps
// unescaped in a location: GLib's table for paths.
constexpr bool keptInPath(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::strchr("!$&'()*+,-./:=@_~", c) != nullptr && c != '\0';
}

// A thumbnail is small; anything larger is no thumbnail of ours to read.
constexpr qint64 LargestThumbnail = qint64(16) << 20;

// A zlib stream, as a PNG's compressed text holds it; empty when it is no
// such stream.
QByteArray inflated(const QByteArray &stream)
{
    // qUncompress takes the expected length first; a guess it grows from.
    QByteArray framed("\x00\x00\x10\x00", 4);
    framed += stream;
    return qUncompress(framed);
}

quint32 bigEndian(const char *bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

} // namespace

QByteArray FileUri(const QByteArray &absolutePath)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray uri("file://");
    uri.reserve(uri.size() + absolutePath.size() * 3);
    for (const char each : absolutePath) {
        const auto c = static_cast<unsigned char>(each);
        if (c > 32 && c < 127 && keptInPath(c)) {
            uri += each;
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

QByteArrayList ThumbnailFolders()
{
    const QByteArray home = qgetenv("HOME");
    QByteArray cache = qgetenv("XDG_CACHE_HOME");
    if (cache.isEmpty() || !cache.startsWith('/'))
        cache = home + "/.cache";
    QByteArrayList roots{cache + "/thumbnails"};
    if (!home.isEmpty())
        roots << home + "/.thumbnails";
    QByteArrayList folders;
    for (const QByteArray &root : std::as_const(roots)) {
        for (const char *size : {"normal", "large", "x-large", "xx-large"}) {
            const QByteArray folder = root + '/' + size;
            struct stat st {};
            if (::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode))
                folders << folder;
        }
        // One folder a program for the files it could not thumbnail.
        const QDir failed(QFile::decodeName(root + "/fail"));
        for (const QString &program : failed.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            folders << root + "/fail/" + QFile::encodeName(program);
    }
    return folders;
}

QByteArray ThumbnailUri(const QByteArray &path)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestThumbnail)
        return {};
    const QByteArray png = file.readAll();
    if (!png.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    static const QByteArray key("Thumb::URI");
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = bigEndian(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        if (length < 0 || at + 12 + length > png.size())
            return {};
        const QByteArray data = png.mid(at + 8, length);
        if ((type == "tEXt" || type == "zTXt" || type == "iTXt") && data.startsWith(key + '\0')) {
            QByteArray text = data.mid(key.size() + 1);
            // zTXt: a compression method, then the text compressed. iTXt:
            // whether it is compressed and how, the language and the
            // translated key, then the text.
            if (type == "zTXt")
                return text.isEmpty() || text[0] != '\0' ? QByteArray() : inflated(text.mid(1));
            if (type == "iTXt") {
                if (text.size() < 2)
                    return {};
                const bool compressed = text[0] != '\0';
                text = text.mid(2);
                for (int field = 0; field < 2; ++field) {
                    const qsizetype end = text.indexOf('\0');
                    if (end < 0)
                        return {};
                    text = text.mid(end + 1);
                }
                return compressed ? inflated(text) : text;
            }
            return text;
        }
        if (type == "IEND")
            break;
        at += 12 + length;
    }
    return {};
}

namespace {

QByteArray homeTrash()
{
    return DataHome() + "/Trash";
}

// A folder itself, not a link to one.
bool isFolder(const QByteArray &path, struct stat &st)
{
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

QByteArray TrashRecordOf(const QByteArray &path)
{
    const qsizetype nameAt = path.lastIndexOf('/');
    if (nameAt <= 0 || nameAt + 1 == path.size())
        return {};
    const QByteArray filesFolder = path.left(nameAt);
    if (!filesFolder.endsWith("/files"))
        return {};
    const QByteArray trash = filesFolder.left(filesFolder.size() - 6);
    const QByteArray trashName = trash.mid(trash.lastIndexOf('/') + 1);
    const QByteArray uid = QByteArray::number(::getuid());
    const bool isTrash = trash == homeTrash() || trashName == ".Trash-" + uid
                         || (trashName == uid && trash.endsWith("/.Trash/" + uid));
    if (!isTrash)
        return {};
    return trash + "/info/" + path.mid(nameAt + 1) + ".trashinfo";
}


QByteArrayList TrashContents()
{
    const QByteArray uid = QByteArray::number(::getuid());
    QByteArrayList trashes{homeTrash()};
    for (const QByteArray &drive : MountedDrives()) {
        const QByteArray root = drive == "/" ? QByteArray() : drive;
        trashes << root + "/.Trash-" + uid;
        struct stat shared {};
        if (isFolder(root + "/.Trash", shared) && (shared.st_mode & S_ISVTX))
            trashes << root + "/.Trash/" + uid;
    }
    QByteArrayList contents;
    for (const QByteArray &trash : std::as_const(trashes)) {
        struct stat st {};
        if (!isFolder(trash + "/files", st) || st.st_uid != ::getuid())
            continue;
        const QDir files(QFile::decodeName(trash + "/files"));
        for (const QString &name : files.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            contents << trash + "/files/" + QFile::encodeName(name);
        if (::lstat((trash + "/directorysizes").constData(), &st) == 0 && S_ISREG(st.st_mode))
            contents << trash + "/directorysizes";
    }
    return contents;
}

QByteArrayList ThumbnailsOf(const QByteArray &uri, const QByteArrayList &folders)
{
    const QByteArray name = QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
    QByteArrayList found;
    for (const QByteArray &folder : folders) {
        const QByteArray path = folder + '/' + name;
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && ThumbnailUri(path) == uri)
            found << path;
    }
    return found;
}

QByteArrayList EarlierVersionsBeside(const QByteArray &path)
{
    QByteArrayList found;
    if (path.isEmpty() || path.endsWith('/'))
        return found;
    const QByteArray folder = FolderOf(path);
    for (const std::string &beside : EarlierVersionsFound(path.toStdString()))
        found << JoinPath(folder, QByteArray::fromStdString(beside));
    return found;
}

} // namespace purgix
