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
    // The ext4 file system keeps small files inside their inodes: any file
    // may have lived there once, its early bytes then in the journal's
    // copies of the inode. Known where the device can be read (root).
    bool inlineDataFeature = false;
    // The file could be opened neither for reading nor for writing, so its
    // attributes are not known.
    bool attributesUnreadable = false;
    // Why the file's extents keep old data where it is overwritten in place
    // ("shared blocks" …; see ExtentWarning), or empty.
    std::string extentWarning;
    // On an overlay: the file lies in the upper layer alone, with no copy
    // of it in a lower one.
    bool upperLayerOnly = false;
};

// The name to warn with when the file system keeps copies of old data that
// overwriting in place cannot reach ("btrfs", "ext4, data=journal",
// "ext4, inline data", "xfs, shared blocks"), or an empty text when
// overwriting reaches the old blocks.
std::string CopyKeepingFileSystem(const FileSystemFacts &facts);

// The names that programs give a file's earlier versions beside it: an
// editor's backup (NAME~, NAME.bak), vim's swap files (.NAME.swp, .swo,
// .swn), Emacs's autosave (#NAME#) and LibreOffice's lock (.~lock.NAME#).
std::vector<std::string> EarlierVersionNames(const std::string &name);

// The file system that keeps copies of old data, as CopyKeepingFileSystem
// names it, for a statfs number ("btrfs" …); empty for the others.
std::string_view CopyKeepingTypeOfMagic(unsigned long magic);

} // namespace purgix
