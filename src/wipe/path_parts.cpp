// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/path_parts.h"

namespace purgix {

void SplitPath(const std::string &path, std::string &directory, std::string &name)
{
    const auto slash = path.rfind('/');
    directory = ".";
    name = path;
    if (slash != std::string::npos) {
        directory = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

bool NamesAnEntry(const std::string &name)
{
    return !name.empty() && name != "." && name != "..";
}

} // namespace purgix
