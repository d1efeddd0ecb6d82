// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/file_services.h"
#include "wipe/mount_table.h"

#include <map>
#include <string>
#include <vector>

namespace purgix {

// The names beside the file at `path` that programs give its earlier
// versions (EarlierVersionNames) and that are there, regular files, no
// links.
std::vector<std::string> EarlierVersionsFound(const std::string &path);

// Asks the running system about files: the file system's type (statfs and
// the mount table), its options, the file's attributes and extents, and
// whether another program has it open. It only advises the question before
// a wipe, so it goes by path and never writes: the file is opened for
// reading only, and only to ask.
class FileSystemProbe {
public:
    FileSystemProbe(); // reads the mount table once

    // What the question should tell about the file at `path`; nothing when
    // that cannot be found out (the wipe will then say why the file cannot
    // be wiped).
    WipeAdvice advise(const std::string &path) const;

private:
    bool overlayUpperOnly(const std::string &path) const;
    // Whether the ext4 on `device` has its inline-data feature on: read
    // from its superblock once per device.
    bool inlineDataFeature(dev_t device) const;

    std::vector<MountEntry> m_mounts;
    mutable std::map<dev_t, bool> m_inlineData;
};

} // namespace purgix
