// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/path_parts.h"

namespace purgix {

void SplitPath(const std::string &path, std::string &directory, std::string &name)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        directory.assign(1, '.');
        name.assign(path);
        return;
    }
    // The root keeps its slash: "/name" lies in "/".
    directory.assign(path, 0, slash == 0 ? 1 : slash);
    name.assign(path, slash + 1, std::string::npos);
}

bool NamesAnEntry(const std::string &name)
{
    return !name.empty() && name != "." && name != "..";
}

} // namespace purgix
