// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/file_system_copies.h"

#include "wipe/mount_table.h"

#include <algorithm>
#include <array>

namespace purgix {
namespace {

// The file systems known to write a file's blocks in place (ext3 and ext4
// with the exceptions below). Every other one may not: copy-on-write and
// log-structured ones write anew, network and user-space ones (NFS, SMB,
// sshfs and the other FUSE file systems, 9p, virtiofs, Ceph, GlusterFS)
// write wherever their server does, overlays copy up.
constexpr std::array<std::string_view, 13> InPlaceTypes{
    "ext2", "ext3", "ext4", "xfs", "vfat", "msdos", "exfat", "ntfs3", "jfs", "hfsplus", "minix", "tmpfs", "ramfs"};

// The same file systems by statfs magic, for a file whose device the mount
// table does not list (a Btrfs subvolume that is not mounted of its own).
struct Magic {
    unsigned long number;
    std::string_view type;
};
constexpr std::array<Magic, 10> CopyKeepingMagics{{
    {0x9123683E, "btrfs"},
    {0x2FC12FC1, "zfs"},
    {0xF2F52010, "f2fs"},
    {0x3434, "nilfs2"},
    {0xCA451A4E, "bcachefs"},
    {0x6969, "nfs"},
    {0xFF534D42, "cifs"},
    {0xFE534D42, "smb3"},
    {0x517B, "smbfs"},
    {0x794C7630, "overlay"},
}};

} // namespace

std::string_view CopyKeepingTypeOfMagic(unsigned long number)
{
    for (const Magic &magic : CopyKeepingMagics) {
        if (number == magic.number)
            return magic.type;
    }
    return {};
}

std::vector<std::string> EarlierVersionNames(const std::string &name)
{
    return {name + "~", name + ".bak", "." + name + ".swp", "." + name + ".swo", "." + name + ".swn",
            "#" + name + "#", ".~lock." + name + "#"};
}

std::string CopyKeepingFileSystem(const FileSystemFacts &facts)
{
    // Shared blocks belong to another file or a snapshot too, whatever the
    // file system does with the rest.
    if (!facts.extentWarning.empty())
        return (facts.type.empty() ? std::string("unknown") : facts.type) + ", " + facts.extentWarning;
    if (facts.type == "btrfs" && facts.noCopyOnWrite)
        return {};
    if (facts.type == "overlay" && facts.upperLayerOnly)
        return {};
    // A file system the mount table does not name cannot be judged.
    if (facts.type.empty())
        return {};
    if (std::find(InPlaceTypes.begin(), InPlaceTypes.end(), facts.type) == InPlaceTypes.end())
        return facts.type;
    if (facts.type != "ext3" && facts.type != "ext4")
        return {};
    if (HasMountOption(facts.superOptions, "data=journal") || HasMountOption(facts.kernelOptions, "data=journal"))
        return facts.type + ", data=journal";
    // The file's own flag is obeyed only where delayed allocation is off.
    const bool delayedAllocationOff = HasMountOption(facts.superOptions, "nodelalloc") || HasMountOption(facts.kernelOptions, "nodelalloc");
    if (facts.journalData && delayedAllocationOff)
        return facts.type + ", data=journal";
    if (facts.inlineData || facts.inlineDataFeature)
        return facts.type + ", inline data";
    if (facts.attributesUnreadable)
        return facts.type + ", attributes unreadable";
    return {};
}

} // namespace purgix
