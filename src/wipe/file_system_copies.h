// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace purgix {

// What decides whether overwriting a file in place reaches its old blocks.
struct FileSystemFacts {
    std::string type;         // as the kernel names it: "ext4", "btrfs", "nfs4" …
    std::string superOptions; // the file system's own mount options, comma-separated
    // The options in force as the kernel reports them for an ext3/ext4 file
    // system (/proc/fs/ext4/DEVICE/options): those from the superblock's
    // defaults too, which the mount table leaves out. One a line.
    std::string kernelOptions;
    bool noCopyOnWrite = false; // the file carries the no-copy-on-write attribute
    bool journalData = false;   // the file's own data-journaling attribute
    bool inlineData = false;    // the file's data lives inside its inode
};

// The name to warn with when the file system keeps copies of old data that
// overwriting in place cannot reach ("btrfs", "ext4, data=journal",
// "ext4, inline data"), or an empty text when overwriting reaches the old
// blocks.
std::string CopyKeepingFileSystem(const FileSystemFacts &facts);

// One line of /proc/self/mountinfo, as far as the verdict needs it.
struct MountEntry {
    unsigned major = 0;
    unsigned minor = 0;
    std::string type;
    std::string superOptions;
};

std::vector<MountEntry> ParseMountInfo(std::string_view text);

// Asks the running system about files: the file system's type (statfs and
// the mount table), its options and the file's attributes. It only advises
// the question before a wipe, so it goes by path and never writes.
class FileSystemProbe {
public:
    FileSystemProbe(); // reads the mount table once

    // CopyKeepingFileSystem for the file at `path`; empty when that cannot
    // be found out (the wipe will then say why the file cannot be wiped).
    std::string copyKeepingFileSystem(const std::string &path) const;

private:
    std::vector<MountEntry> m_mounts;
};

} // namespace purgix
