// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_walk.h"

#include "platform/paths.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace purgix {
namespace {

QString OtherMount()
{
    return QStringLiteral("On another file system (a mount), not entered");
}

void leaveOut(FolderFinds &finds, const QByteArray &path, int error)
{
    finds.leftOut.push_back({path, error, {}});
}

void leaveOut(FolderFinds &finds, const QByteArray &path, const QString &reason)
{
    finds.leftOut.push_back({path, 0, reason});
}

// Walks the open folder `folder`, at `path`, on device `device`; takes
// ownership of the descriptor.
void walkOpenFolder(int folder, const QByteArray &path, dev_t device, FolderFinds &finds, WalkWatch *watch)
{
    struct stat self {};
    if (::fstat(folder, &self) == 0)
        finds.folders.push_back({path.toStdString(), self.st_dev, self.st_ino});
    DIR *entries = ::fdopendir(folder);
    if (!entries) {
        leaveOut(finds, path, errno);
        ::close(folder);
        return;
    }
    // Entries are read to the end before any folder inside is entered, so
    // that only one listing is open per level.
    struct Inner {
        QByteArray name;
    };
    std::vector<Inner> innerFolders;
    errno = 0;
    while (const dirent *entry = ::readdir(entries)) {
        if (watch && watch->cancelled.load(std::memory_order_relaxed))
            break;
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const QByteArray inner = JoinPath(path, QByteArray(name));
        struct stat st {};
        if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            leaveOut(finds, inner, errno);
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            if (st.st_dev != device)
                leaveOut(finds, inner, OtherMount());
            else
                innerFolders.push_back({QByteArray(name)});
        } else if (S_ISLNK(st.st_mode)) {
            leaveOut(finds, inner, QStringLiteral("A symbolic link, not followed"));
        } else if (!S_ISREG(st.st_mode)) {
            leaveOut(finds, inner, QStringLiteral("Not a regular file"));
        } else if (!finds.seen.contains({quint64(st.st_dev), quint64(st.st_ino)})) {
            finds.seen.insert({quint64(st.st_dev), quint64(st.st_ino)});
            finds.files << inner;
            finds.totalBytes += quint64(st.st_size);
            if (watch)
                watch->filesFound.fetch_add(1, std::memory_order_relaxed);
        }
        errno = 0;
    }
    if (errno != 0)
        leaveOut(finds, path, errno);
    for (const Inner &inner : innerFolders) {
        if (watch && watch->cancelled.load(std::memory_order_relaxed))
            break;
        const QByteArray innerPath = JoinPath(path, inner.name);
        // Opened from its folder, not by its path, and never through a link:
        // a folder swapped for a link meanwhile is refused, not followed.
        const int opened = ::openat(folder, inner.name.constData(),
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (opened < 0) {
            leaveOut(finds, innerPath, errno);
            continue;
        }
        struct stat st {};
        if (::fstat(opened, &st) != 0 || st.st_dev != device) {
            leaveOut(finds, innerPath, OtherMount());
            ::close(opened);
            continue;
        }
        walkOpenFolder(opened, innerPath, device, finds, watch);
    }
    ::closedir(entries);
}

} // namespace

void WalkFolder(const QByteArray &path, FolderFinds &finds, WalkWatch *watch)
{
    const int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        leaveOut(finds, path, errno);
        return;
    }
    struct stat st {};
    if (::fstat(folder, &st) != 0) {
        leaveOut(finds, path, errno);
        ::close(folder);
        return;
    }
    walkOpenFolder(folder, path, st.st_dev, finds, watch);
}

} // namespace purgix
