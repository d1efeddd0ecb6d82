// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace purgix {

// Whether the file at `relative` (inside an overlay mounted with the
// options `superOptions`) lies in the upper layer alone: it is there, and
// no lower layer has anything under its name. False whenever that cannot
// be told (layers out of reach, metadata-only copies, redirected folders).
bool OverlayUpperOnly(const std::string &superOptions, const std::string &relative);

// Whether a file at `relative` inside an overlay mounted with the options
// `superOptions` has its data in a lower layer alone: no upper copy of it,
// or one of its metadata only. Opening it for writing would copy the whole
// file up first.
bool OverlayDataBelow(const std::string &superOptions, const std::string &relative);

// Whether the file `name` in the open directory `dir` lies on an overlay
// with its data in a lower layer alone; false off an overlay, and where
// that cannot be told.
bool OverlayLowerLayerOnly(int dir, const std::string &name);

} // namespace purgix
