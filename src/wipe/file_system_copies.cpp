// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/file_system_copies.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace purgix {
namespace {

// Copy-on-write and log-structured file systems write anew instead of in
// place; network file systems and overlays write where this machine cannot
// see.
constexpr std::array<std::string_view, 11> CopyKeepingTypes{
    "btrfs", "zfs", "f2fs", "nilfs2", "bcachefs", "nfs", "nfs4", "cifs", "smb3", "smbfs", "overlay"};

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

// Options separated by commas or line ends, as mountinfo and /proc/fs give them.
bool hasOption(std::string_view options, std::string_view wanted)
{
    while (!options.empty()) {
        const auto end = options.find_first_of(",\n");
        if (options.substr(0, end) == wanted)
            return true;
        if (end == std::string_view::npos)
            break;
        options.remove_prefix(end + 1);
    }
    return false;
}

// The file's attribute flags (lsattr's letters); 0 when they cannot be read.
int attributeFlags(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        flags = 0;
    ::close(fd);
    return flags;
}

std::string readWhole(const std::string &path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What the kernel reports as in force for the ext3/ext4 file system on
// device `dev`, whose name under /proc/fs/ext4 is the block device's own.
std::string ext4Options(dev_t dev)
{
    char link[PATH_MAX];
    const std::string sysfs = "/sys/dev/block/" + std::to_string(major(dev)) + ':' + std::to_string(minor(dev));
    const ssize_t length = ::readlink(sysfs.c_str(), link, sizeof link - 1);
    if (length <= 0)
        return {};
    const std::string target(link, std::size_t(length));
    return readWhole("/proc/fs/ext4/" + target.substr(target.rfind('/') + 1) + "/options");
}

} // namespace

std::string CopyKeepingFileSystem(const FileSystemFacts &facts)
{
    if (facts.type == "btrfs" && facts.noCopyOnWrite)
        return {};
    for (std::string_view type : CopyKeepingTypes) {
        if (facts.type == type)
            return facts.type;
    }
    if (facts.type != "ext3" && facts.type != "ext4")
        return {};
    if (hasOption(facts.superOptions, "data=journal") || hasOption(facts.kernelOptions, "data=journal")
        || facts.journalData)
        return facts.type + ", data=journal";
    if (facts.inlineData)
        return facts.type + ", inline data";
    return {};
}

std::vector<MountEntry> ParseMountInfo(std::string_view text)
{
    // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue"
    std::vector<MountEntry> mounts;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, field;
        fields >> id >> parent >> device;
        MountEntry entry;
        const auto colon = device.find(':');
        if (colon == std::string::npos)
            continue;
        try {
            entry.major = unsigned(std::stoul(device.substr(0, colon)));
            entry.minor = unsigned(std::stoul(device.substr(colon + 1)));
        } catch (const std::exception &) {
            continue;
        }
        while (fields >> field && field != "-") {
        }
        std::string source;
        if (fields >> entry.type >> source >> entry.superOptions)
            mounts.push_back(std::move(entry));
    }
    return mounts;
}

FileSystemProbe::FileSystemProbe()
    : m_mounts(ParseMountInfo(readWhole("/proc/self/mountinfo")))
{
}

std::string FileSystemProbe::copyKeepingFileSystem(const std::string &path) const
{
    struct stat st {};
    struct statfs fs {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::statfs(path.c_str(), &fs) != 0)
        return {};

    // statfs names the file system the file really lies on, even under an
    // overlay whose files show a lower layer's device; the mount table tells
    // the kernel's own name (nfs4 beside nfs) and the options.
    std::string_view magicType;
    for (const Magic &magic : CopyKeepingMagics) {
        if (static_cast<unsigned long>(fs.f_type) == magic.number)
            magicType = magic.type;
    }
    FileSystemFacts facts;
    for (const MountEntry &mount : m_mounts) {
        if (mount.major == major(st.st_dev) && mount.minor == minor(st.st_dev)) {
            facts.type = mount.type;
            facts.superOptions = mount.superOptions;
            break;
        }
    }
    if (!magicType.empty()) {
        FileSystemFacts byName;
        byName.type = facts.type;
        if (CopyKeepingFileSystem(byName).empty())
            facts.type = std::string(magicType);
    }
    if (facts.type == "btrfs" || facts.type == "ext3" || facts.type == "ext4") {
        const int flags = attributeFlags(path);
        facts.noCopyOnWrite = (flags & FS_NOCOW_FL) != 0;
        facts.journalData = (flags & FS_JOURNAL_DATA_FL) != 0;
        facts.inlineData = (flags & FS_INLINE_DATA_FL) != 0;
    }
    if (facts.type == "ext3" || facts.type == "ext4")
        facts.kernelOptions = ext4Options(st.st_dev);
    return CopyKeepingFileSystem(facts);
}

} // namespace purgix
