// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace purgix {

// The directory part of `path` ("." when it has none, "/" for a name at
// the root) and its last name, so that the name can be reached through the
// opened directory.
void SplitPath(const std::string &path, std::string &directory, std::string &name);

// Whether `name`, a path's last part, names an entry of its own: a path
// that ends in a slash, ".", or ".." does not.
bool NamesAnEntry(const std::string &name);

} // namespace purgix
