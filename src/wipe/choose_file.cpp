// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/wipe_file.h"

#include "wipe/path_parts.h"
#include "wipe/wipe_steps.h"

namespace purgix {

using namespace detail;

namespace detail {

bool isChosenFile(const FileStatus &status, const ChosenFile &chosen)
{
    if (!isChosen(status, chosen.device, chosen.inode, chosen.stamp, chosen.renumbered))
        return false;
    if (chosen.renumbered) // found again under its folder and name: as it was then
        return status.size == chosen.size && status.changed == chosen.changed && status.modified == chosen.modified;
    return chosen.stamp != 0 || (status.size == chosen.size && status.changed == chosen.changed);
}

WipeResult openAnchor(const std::string &path, FileServices &files, Anchor &anchor)
{
    std::string directory;
    SplitPath(path, directory, anchor.name);
    if (!NamesAnEntry(anchor.name))
        return refused(WipeFailure::Locate, WipeRefusal::NotRegularFile);
    int fd = -1;
    if (int error = files.openDirectory(directory, fd))
        return failed(WipeFailure::Locate, error);
    anchor.directory.reset(fd);
    // Asked of the open descriptor, not of the path, so the status is that of the directory
    // actually held.
    if (int error = files.statOpen(fd, anchor.directoryStatus))
        return failed(WipeFailure::Locate, error);
    return Succeeded;
}

WipeResult anchorChosen(const ChosenFile &chosen, FileServices &files, Anchor &anchor)
{
    if (!chosen.located.succeeded())
        return chosen.located;
    if (WipeResult result = openAnchor(chosen.path, files, anchor); !result.succeeded())
        return result;
    if (!isChosen(anchor.directoryStatus, chosen.directoryDevice, chosen.directoryInode, chosen.directoryStamp,
                  chosen.renumbered))
        return refused(WipeFailure::Locate, WipeRefusal::FileChanged);
    return Succeeded;
}

} // namespace detail

ChosenFile ChooseFile(const std::string &path)
{
    return ChooseFile(path, SystemFileServices());
}

namespace {

// Records in `chosen` what `file` is, found in the directory `directory`.
void record(const FileStatus &directory, const FileStatus &file, ChosenFile &chosen)
{
    if (!file.regular) {
        chosen.located = refused(WipeFailure::Locate, WipeRefusal::NotRegularFile);
        return;
    }
    chosen.directoryDevice = directory.device;
    chosen.directoryInode = directory.inode;
    chosen.directoryStamp = directory.stamp;
    chosen.device = file.device;
    chosen.inode = file.inode;
    chosen.stamp = file.stamp;
    chosen.changed = file.changed;
    chosen.modified = file.modified;
    chosen.renumbered = directory.renumbers;
    chosen.size = file.size;
    chosen.blocks = file.blocks;
}

// What the name `anchor` holds in its directory is now, for `chosen`.
void chooseAt(const Anchor &anchor, FileServices &files, ChosenFile &chosen)
{
    // The name itself is looked up without following a link, so a symbolic link is refused as not
    // regular, even when it leads to a regular file.
    FileStatus file;
    if (int error = files.statAt(anchor.directory.get(), anchor.name, file)) {
        chosen.located = failed(WipeFailure::Locate, error);
        return;
    }
    record(anchor.directoryStatus, file, chosen);
}

} // namespace

ChosenFile ChooseFile(const std::string &path, FileServices &files)
{
    ChosenFile chosen;
    chosen.path = path;
    Anchor anchor(files);
    chosen.located = openAnchor(path, files, anchor);
    if (chosen.located.succeeded())
        chooseAt(anchor, files, chosen);
    return chosen;
}

std::vector<ChosenFile> ChooseFiles(const std::vector<std::string> &paths, FileServices &files)
{
    std::vector<ChosenFile> chosen(paths.size());
    Anchor anchor(files);
    // Neighbouring paths in one directory share its descriptor: /a/x, /a/y, /b/z open two
    // directories, but /a/x, /b/z, /a/y open three.
    std::string anchored; // the directory `anchor` holds open, or empty
    std::string directory, name;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        chosen[i].path = paths[i];
        SplitPath(paths[i], directory, name);
        // A name that is no entry goes to openAnchor as well, which gives the refusal.
        if (anchored.empty() || directory != anchored || !NamesAnEntry(name)) {
            chosen[i].located = openAnchor(paths[i], files, anchor);
            // Forgotten after a failure, so the next path opens its directory afresh.
            anchored = chosen[i].located.succeeded() ? directory : std::string();
        } else {
            // The result stays as ChosenFile constructs it, which has to read as success for the
            // lookup below to run.
            anchor.name = name;
        }
        if (chosen[i].located.succeeded())
            chooseAt(anchor, files, chosen[i]);
    }
    return chosen;
}

// Looks nothing up: both statuses come from the caller and must belong to this path, which is only
// stored.
ChosenFile ChosenAt(const FileStatus &directoryStatus, const std::string &path, const FileStatus &status)
{
    ChosenFile chosen;
    chosen.path = path;
    record(directoryStatus, status, chosen);
    return chosen;
}

} // namespace purgix
