// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/folder_removal.h"

#include "wipe/file_services.h"
#include "wipe/path_parts.h"

#include <cerrno>

namespace purgix {

int RemoveChosenFolder(const ChosenFolder &folder, FileServices &files)
{
    // Folders are remembered by whole paths.
    std::string parent, name;
    SplitPath(folder.path, parent, name);
    if (folder.path.find('/') == std::string::npos || !NamesAnEntry(name))
        return EINVAL;
    int dir = -1;
    if (int error = files.openDirectory(parent, dir))
        return error;
    FileStatus status;
    int error = files.statAt(dir, name, status);
    if (error == 0 && !(status.directory && status.device == folder.device
                           && (folder.renumbered || status.inode == folder.inode)))
        error = ESTALE;
    if (error == 0)
        error = files.removeDirectoryAt(dir, name);
    if (error == EEXIST)
        error = ENOTEMPTY;
    // The folder is gone; after a crash it must not come back. A parent the
    // user may not read keeps its removal as the file system writes it out.
    if (error == 0) {
        const int synced = files.syncDirectory(dir);
        if (synced != 0 && synced != EACCES)
            error = synced;
    }
    files.closeFile(dir);
    return error;
}

} // namespace purgix
