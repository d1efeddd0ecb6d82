// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/path_parts.h"
#include "wipe/removal_check.h"
#include "wipe/wipe_file.h"
#include "wipe/wipe_steps.h"

#include <unistd.h>

#include <cerrno>

namespace purgix {

namespace detail {

WipeResult refusalBeforeOpening(FileServices &files, int dir, const FileStatus &directory, const std::string &name,
                                const ChosenFile &chosen, FileStatus &located)
{
    if (int error = files.statAt(dir, name, located))
        return failed(WipeFailure::Locate, error);
    if (!located.regular)
        return refused(WipeFailure::Locate, WipeRefusal::NotRegularFile);
    if (!isChosenFile(located, chosen))
        return refused(WipeFailure::Locate, WipeRefusal::FileChanged);
    // Opening it for writing would copy the whole file up, and leave
    // the lower layer's copy as it is.
    if (files.dataInLowerLayer(dir, name))
        return refused(WipeFailure::Locate, WipeRefusal::LowerLayer);
    const RemovalFacts removal{files.checkDirectoryAccess(dir), directory, located, ::geteuid(),
                               files.overridesStickyDirectory()};
    if (int error = RemovalRefusal(removal))
        return failed(WipeFailure::Locate, error);
    return Succeeded;
}

} // namespace detail

using namespace detail;

void RefuseBeforeAsking(std::vector<ChosenFile> &chosen, FileServices &services)
{
    Anchor anchor(services);
    std::string anchored; // the directory `anchor` holds open, or empty
    std::string directory, name;
    for (ChosenFile &file : chosen) {
        if (!file.located.succeeded())
            continue;
        SplitPath(file.path, directory, name);
        if (anchored.empty() || directory != anchored) {
            anchored.clear();
            if (WipeResult result = anchorChosen(file, services, anchor); !result.succeeded()) {
                file.located = result;
                continue;
            }
            anchored = directory;
        } else if (!isChosen(anchor.directoryStatus, file.directoryDevice, file.directoryInode, file.directoryStamp,
                             file.renumbered)) {
            file.located = refused(WipeFailure::Locate, WipeRefusal::FileChanged);
            continue;
        }
        FileStatus located;
        WipeResult result = refusalBeforeOpening(services, anchor.directory.get(), anchor.directoryStatus, name, file, located);
        // The owner may give themselves write permission, as the wipe does;
        // anyone else is refused by the kernel, and a read-only file system
        // refuses everyone.
        if (result.succeeded()) {
            const int error = services.checkFileAccess(anchor.directory.get(), name);
            if (error != 0 && (error == EROFS || located.owner != ::geteuid()))
                result = failed(WipeFailure::Locate, error);
        }
        if (!result.succeeded())
            file.located = result;
    }
}

} // namespace purgix
