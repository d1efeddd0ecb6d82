// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/removal_check.h"

#include <sys/stat.h>

#include <cerrno>

namespace purgix {

int RemovalRefusal(const RemovalFacts &facts)
{
    if (facts.directoryAccess != 0)
        return facts.directoryAccess;
    // In a sticky directory (/tmp) only the file's owner, the directory's
    // owner or a capable user may remove a name.
    const bool sticky = (facts.directory.mode & S_ISVTX) != 0;
    if (sticky && facts.user != facts.file.owner && facts.user != facts.directory.owner && !facts.overridesSticky)
        return EPERM;
    if (facts.file.mountRoot)
        return EBUSY;
    // Not even root removes a name from an append-only or immutable
    // directory, or a name of such a file.
    if (facts.directory.appendOnly || facts.directory.immutable || facts.file.appendOnly || facts.file.immutable)
        return EPERM;
    return 0;
}

} // namespace purgix
