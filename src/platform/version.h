// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace purgix {

// The program's major and minor version numbers, "3.6" in this build.
QString VersionText();

// "Version 3.6 for Windows 95", as the splash and About windows show it.
QString VersionCaption();

// The reverse-domain id of the program's desktop entry, icon and window class.
QString ApplicationId();

} // namespace purgix
