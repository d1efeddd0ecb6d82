// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_walk.h"

#include "platform/name_order.h"
#include "platform/paths.h"
#include "wipe/file_services.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace purgix {
namespace {

QString OtherMount()
{
    return QCoreApplication::translate("purgix::FolderWalk", "On another file system (a mount), not entered");
}

void leaveOut(FolderFinds &finds, const QByteArray &path, int error)
{
    finds.leftOut.push_back({path, error, {}});
}

void leaveOut(FolderFinds &finds, const QByteArray &path, const QString &reason)
{
    finds.leftOut.push_back({path, 0, reason});
}

// One folder of the walk: open, listed, and the folders inside it still to
// enter. The walk keeps these on a stack of its own, never on the call
// stack: a tree may be deeper than any call stack.
struct OpenFolder {
    DIR *entries = nullptr; // holds the folder's descriptor, for opening what lies inside
    QByteArray path;
    FileStatus self;
    std::vector<QByteArray> innerFolders;
    std::size_t next = 0;
};

// Lists the open folder `folder`, at `path`, as `self` was read through
// it, taking ownership of the descriptor: its files go onto `finds` by
// name, in the order the listing shows them; the folders inside are
// returned, by name, to be entered next. Every entry is looked at through
// the folder's descriptor, once: what is found is recorded then as the
// file the user chooses, never looked up again by its path. False when the
// folder cannot be listed (left out with the reason).
bool listFolder(int folder, const QByteArray &path, const FileStatus &self, FolderFinds &finds, WalkWatch *watch,
                OpenFolder &listed)
{
    FileServices &files = SystemFileServices();
    finds.folders.push_back({path.toStdString(), self.device, self.inode, self.renumbers});
    DIR *entries = ::fdopendir(folder);
    if (!entries) {
        leaveOut(finds, path, errno);
        ::close(folder);
        return false;
    }
    listed.entries = entries;
    listed.path = path;
    listed.self = self;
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
        if (const int error = files.statAt(::dirfd(entries), name, st)) {
            leaveOut(finds, inner, error);
        } else if (st.directory) {
            // A mount inside, of another file system or of this one (a
            // bind mount), is another place: never entered.
            if (st.device != self.device || st.mountRoot)
                leaveOut(finds, inner, OtherMount());
            else
                listed.innerFolders.push_back(QByteArray(name));
        } else if (st.link) {
            leaveOut(finds, inner, QCoreApplication::translate("purgix::FolderWalk", "A symbolic link, not followed"));
        } else if (!st.regular) {
            leaveOut(finds, inner, QCoreApplication::translate("purgix::FolderWalk", "Not a regular file"));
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
    SortByName(listed.innerFolders, [](const QByteArray &name) -> const QByteArray & { return name; });
    return true;
}

// Walks the open folder `folder` and every folder inside it, depth first,
// each folder's files before those of the folders in it; takes ownership
// of the descriptor. Only the folders on the way down to the one being
// listed are held open.
void walkOpenFolder(int folder, const QByteArray &path, const FileStatus &self, FolderFinds &finds, WalkWatch *watch)
{
    FileServices &files = SystemFileServices();
    std::vector<OpenFolder> stack(1);
    if (!listFolder(folder, path, self, finds, watch, stack.back()))
        return;
    while (!stack.empty()) {
        OpenFolder &top = stack.back();
        const bool cancelled = watch && watch->cancelled.load(std::memory_order_relaxed);
        if (cancelled || top.next == top.innerFolders.size()) {
            ::closedir(top.entries);
            stack.pop_back();
            continue;
        }
        const QByteArray inner = std::move(top.innerFolders[top.next++]);
        const QByteArray innerPath = JoinPath(top.path, inner);
        if (watch && watch->beforeEntering)
            watch->beforeEntering(innerPath);
        // Opened from its folder, not by its path, and never through a link:
        // a folder swapped for a link meanwhile is refused, not followed.
        // Too deep a tree for the descriptors left is told, folder by folder.
        const int opened = ::openat(::dirfd(top.entries), inner.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (opened < 0) {
            leaveOut(finds, innerPath, errno);
            continue;
        }
        FileStatus st;
        if (files.statOpen(opened, st) != 0 || st.device != top.self.device || st.mountRoot) {
            leaveOut(finds, innerPath, OtherMount());
            ::close(opened);
            continue;
        }
        OpenFolder listed;
        if (listFolder(opened, innerPath, st, finds, watch, listed))
            stack.push_back(std::move(listed)); // `top` is not used past here
    }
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
