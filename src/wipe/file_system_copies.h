// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/file_services.h"

#include <map>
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

// The kernel's name of the block device `device` ("sda1", "loop0"), as
// /dev, /sys/fs and /proc/fs name it; empty when it is no block device.
std::string BlockDeviceName(dev_t device);

// The names that programs give a file's earlier versions beside it: an
// editor's backup (NAME~, NAME.bak), vim's swap files (.NAME.swp, .swo,
// .swn), Emacs's autosave (#NAME#) and LibreOffice's lock (.~lock.NAME#).
std::vector<std::string> EarlierVersionNames(const std::string &name);

// One line of /proc/self/mountinfo, as far as the verdict needs it.
struct MountEntry {
    unsigned major = 0;
    unsigned minor = 0;
    std::string mountPoint; // with the table's escapes (\040 …) undone
    std::string type;
    std::string superOptions;
};

std::vector<MountEntry> ParseMountInfo(std::string_view text);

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
