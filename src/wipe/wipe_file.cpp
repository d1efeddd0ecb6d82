// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/wipe_file.h"

#include "wipe/file_services.h"
#include "wipe/file_wipe.h"

namespace purgix {

using namespace detail;

// Wipes one file, given as a recorded choice or as a path that is first turned into one. The
// chosen directory must open and still be the same before FileWipe runs; otherwise that failure is
// the result.
WipeResult WipeFile(const ChosenFile &chosen, const WipeProgress &progress, FileServices &files)
{
    // Lives until the return, so the directory stays open for the whole run and is closed on every
    // way out.
    Anchor anchor(files);
    if (WipeResult result = anchorChosen(chosen, files, anchor); !result.succeeded())
        return result;
    return FileWipe(files, progress, anchor).run(chosen);
}

WipeResult WipeFile(const std::string &path, const WipeProgress &progress)
{
    return WipeFile(path, progress, SystemFileServices());
}

WipeResult WipeFile(const std::string &path, const WipeProgress &progress, FileServices &files)
{
    return WipeFile(ChooseFile(path, files), progress, files);
}

} // namespace purgix
