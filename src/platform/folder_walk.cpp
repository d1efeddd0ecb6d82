// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_walk.h"

#include "platform/name_order.h"
#include "platform/paths.h"
#include "wipe/file_services.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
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

// Walks the open folder `folder`, at `path`, as `self` was read through
// it; takes ownership of the descriptor. Every entry is looked at through
// the folder's descriptor, once: what is found is recorded then as the
// file the user chooses, never looked up again by its path.
void walkOpenFolder(int folder, const QByteArray &path, const FileStatus &self, FolderFinds &finds, WalkWatch *watch)
{
    FileServices &files = SystemFileServices();
    finds.folders.push_back({path.toStdString(), self.device, self.inode, self.renumbers});
    DIR *entries = ::fdopendir(folder);
    if (!entries) {
        leaveOut(finds, path, errno);
        ::close(folder);
        return;
    }
    // Entries are read to the end before any folder inside is entered, so
    // that only one listing is open per level.
    std::vector<QByteArray> innerFolders;
    // This folder's files: they go on the list by name, in the order the
    // listing shows them.
    std::vector<ChosenFile> here;
    errno = 0;
    while (const dirent *entry = ::readdir(entries)) {
        if (watch && watch->cancelled.load(std::memory_order_relaxed))
            break;
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const QByteArray inner = JoinPath(path, QByteArray(name));
        FileStatus st;
        if (const int error = files.statAt(folder, name, st)) {
            leaveOut(finds, inner, error);
        } else if (st.directory) {
            // A mount inside, of another file system or of this one (a
            // bind mount), is another place: never entered.
            if (st.device != self.device || st.mountRoot)
                leaveOut(finds, inner, OtherMount());
            else
                innerFolders.push_back(QByteArray(name));
        } else if (st.link) {
            leaveOut(finds, inner, QStringLiteral("A symbolic link, not followed"));
        } else if (!st.regular) {
            leaveOut(finds, inner, QStringLiteral("Not a regular file"));
        } else if (!finds.seen.contains({quint64(st.device), quint64(st.inode)})) {
            if (finds.rememberEveryFile || st.links > 1)
                finds.seen.insert({quint64(st.device), quint64(st.inode)});
            here.push_back(ChosenAt(self, inner.toStdString(), st));
            finds.totalBytes += st.size;
            if (watch)
                watch->filesFound.fetch_add(1, std::memory_order_relaxed);
        }
        errno = 0;
    }
    if (errno != 0)
        leaveOut(finds, path, errno);
    // Each name is read in place, at the end of its path.
    const auto nameOf = [](const ChosenFile &file) {
        const std::size_t start = file.path.rfind('/') + 1;
        return QByteArray::fromRawData(file.path.data() + start, qsizetype(file.path.size() - start));
    };
    finds.files.reserve(finds.files.size() + here.size());
    for (const std::size_t index : NameOrder(here, nameOf))
        finds.files.push_back(std::move(here[index]));
    std::vector<ChosenFile>().swap(here);
    SortByName(innerFolders, [](const QByteArray &name) -> const QByteArray & { return name; });
    for (const QByteArray &inner : innerFolders) {
        if (watch && watch->cancelled.load(std::memory_order_relaxed))
            break;
        const QByteArray innerPath = JoinPath(path, inner);
        if (watch && watch->beforeEntering)
            watch->beforeEntering(innerPath);
        // Opened from its folder, not by its path, and never through a link:
        // a folder swapped for a link meanwhile is refused, not followed.
        const int opened = ::openat(folder, inner.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (opened < 0) {
            leaveOut(finds, innerPath, errno);
            continue;
        }
        FileStatus st;
        if (files.statOpen(opened, st) != 0 || st.device != self.device || st.mountRoot) {
            leaveOut(finds, innerPath, OtherMount());
            ::close(opened);
            continue;
        }
        walkOpenFolder(opened, innerPath, st, finds, watch);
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
    FileStatus self;
    if (const int error = SystemFileServices().statOpen(folder, self)) {
        leaveOut(finds, path, error);
        ::close(folder);
        return;
    }
    walkOpenFolder(folder, path, self, finds, watch);
}

} // namespace purgix
