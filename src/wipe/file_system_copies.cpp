// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/file_system_copies.h"

#include "wipe/file_extents.h"
#include "wipe/overwrite_plan.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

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

// Opens the file at `path` only to ask about it, for reading: never for
// writing, which an overlay answers by copying the whole file up, and other
// programs see as a change. -1 when reading is refused (a file of mode
// 0200, say: its attributes stay unknown), or the name no longer leads to
// `expected`.
int openToAsk(const std::string &path, const struct stat &expected)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != expected.st_dev || opened.st_ino != expected.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether another program has the open file `fd` open too: a write lease
// is granted only to the file's sole opener. Unknown (false) where the file
// system or the user's rights refuse leases.
bool openElsewhere(int fd)
{
    const int error = TakeWriteLease(fd);
    if (error == 0)
        ReleaseWriteLease(fd);
    return error == EAGAIN;
}

// Undoes the octal escapes of the mount table ("\040" for a blank …).
std::string unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == '\\' && i + 3 < text.size()
                            && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (escape) {
            out += char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value of `key=` among comma-separated options, or nothing.
std::optional<std::string_view> optionValue(std::string_view options, std::string_view key)
{
    while (!options.empty()) {
        const auto end = options.find(',');
        const std::string_view option = options.substr(0, end);
        if (option.size() > key.size() && option.substr(0, key.size()) == key && option[key.size()] == '=')
            return option.substr(key.size() + 1);
        if (end == std::string_view::npos)
            break;
        options.remove_prefix(end + 1);
    }
    return std::nullopt;
}

// The lower layers an overlay was mounted with: "lowerdir=a:b" (a colon
// escaped within a name), or one "lowerdir+=" or "datadir+=" each.
std::vector<std::string> overlayLowerLayers(std::string_view superOptions)
{
    std::vector<std::string> lowers;
    for (std::string_view key : {"lowerdir", "lowerdir+", "datadir+"}) {
        std::string_view options = superOptions;
        while (const auto value = optionValue(options, key)) {
            std::string layer;
            for (std::size_t i = 0; i < value->size(); ++i) {
                if ((*value)[i] == '\\' && i + 1 < value->size() && (*value)[i + 1] == ':') {
                    layer += ':';
                    ++i;
                } else if ((*value)[i] == ':') {
                    if (!layer.empty())
                        lowers.push_back(unescaped(layer));
                    layer.clear();
                } else {
                    layer += (*value)[i];
                }
            }
            if (!layer.empty())
                lowers.push_back(unescaped(layer));
            options.remove_prefix(std::size_t(value->data() + value->size() - options.data()));
        }
    }
    return lowers;
}

// Whether anything, even a whiteout or a dangling link, stands at `path`.
bool exists(const std::string &path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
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
    const std::string name = BlockDeviceName(dev);
    return name.empty() ? std::string() : readWhole("/proc/fs/ext4/" + name + "/options");
}

// ext4's superblock: 1024 bytes in, its incompatible features at 0x60.
constexpr off_t SuperblockOffset = 1024;
constexpr off_t IncompatibleFeatures = 0x60;
constexpr std::uint32_t InlineDataFeature = 0x8000;

} // namespace

std::string BlockDeviceName(dev_t device)
{
    char link[PATH_MAX];
    const std::string sysfs = "/sys/dev/block/" + std::to_string(major(device)) + ':' + std::to_string(minor(device));
    const ssize_t length = ::readlink(sysfs.c_str(), link, sizeof link - 1);
    if (length <= 0)
        return {};
    const std::string target(link, std::size_t(length));
    return target.substr(target.rfind('/') + 1);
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
    if (hasOption(facts.superOptions, "data=journal") || hasOption(facts.kernelOptions, "data=journal"))
        return facts.type + ", data=journal";
    // The file's own flag is obeyed only where delayed allocation is off.
    const bool delayedAllocationOff = hasOption(facts.superOptions, "nodelalloc") || hasOption(facts.kernelOptions, "nodelalloc");
    if (facts.journalData && delayedAllocationOff)
        return facts.type + ", data=journal";
    if (facts.inlineData || facts.inlineDataFeature)
        return facts.type + ", inline data";
    if (facts.attributesUnreadable)
        return facts.type + ", attributes unreadable";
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
        std::string id, parent, device, root, mountPoint, field;
        fields >> id >> parent >> device >> root >> mountPoint;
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
        entry.mountPoint = unescaped(mountPoint);
        while (fields >> field && field != "-") {
        }
        std::string source;
        if (fields >> entry.type >> source >> entry.superOptions)
            mounts.push_back(std::move(entry));
    }
    return mounts;
}

bool OverlayUpperOnly(const std::string &superOptions, const std::string &relative)
{
    // Metadata-only copies keep the data below; redirected folders hide
    // where a lower copy lies.
    for (std::string_view risky : {"metacopy=on", "redirect_dir=on", "redirect_dir=follow"}) {
        if (hasOption(superOptions, risky))
            return false;
    }
    const auto upper = optionValue(superOptions, "upperdir");
    if (!upper)
        return false;
    struct stat st {};
    if (::lstat((unescaped(*upper) + relative).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const std::vector<std::string> lowers = overlayLowerLayers(superOptions);
    if (lowers.empty())
        return false;
    for (const std::string &lower : lowers) {
        struct stat root {};
        if (::stat(lower.c_str(), &root) != 0) // out of reach: cannot tell
            return false;
        if (exists(lower + relative))
            return false;
    }
    return true;
}

bool OverlayDataBelow(const std::string &superOptions, const std::string &relative)
{
    const auto upper = optionValue(superOptions, "upperdir");
    if (!upper)
        return true; // an overlay of lower layers alone: every file lies below
    const std::string upperCopy = unescaped(*upper) + relative;
    struct stat st {};
    if (::lstat(upperCopy.c_str(), &st) != 0)
        return errno == ENOENT;
    // A copy of its metadata alone keeps the data below.
    return hasOption(superOptions, "metacopy=on")
           && ::lgetxattr(upperCopy.c_str(), "trusted.overlay.metacopy", nullptr, 0) >= 0;
}

bool OverlayLowerLayerOnly(int dir, const std::string &name)
{
    struct statfs fs {};
    if (::fstatfs(dir, &fs) != 0 || static_cast<unsigned long>(fs.f_type) != OVERLAYFS_SUPER_MAGIC)
        return false;
    // The folder the wipe holds open, by the name the kernel keeps for it.
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(dir);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    struct stat st {};
    if (length <= 0 || ::fstat(dir, &st) != 0)
        return false;
    const std::string folder(target, std::size_t(length));
    const MountEntry *overlay = nullptr;
    for (const MountEntry &mount : ParseMountInfo(readWhole("/proc/self/mountinfo"))) {
        const std::string &top = mount.mountPoint;
        const bool inside = folder.compare(0, top.size(), top) == 0
                            && (top == "/" || folder.size() == top.size() || folder[top.size()] == '/');
        if (mount.type == "overlay" && mount.major == major(st.st_dev) && mount.minor == minor(st.st_dev) && inside
            && (overlay == nullptr || top.size() >= overlay->mountPoint.size()))
            overlay = &mount;
    }
    if (overlay == nullptr)
        return false;
    std::string relative = folder.substr(overlay->mountPoint == "/" ? 0 : overlay->mountPoint.size());
    if (relative.empty() || relative.back() != '/')
        relative += '/';
    return OverlayDataBelow(overlay->superOptions, relative + name);
}

FileSystemProbe::FileSystemProbe()
    : m_mounts(ParseMountInfo(readWhole("/proc/self/mountinfo")))
{
}

WipeAdvice FileSystemProbe::advise(const std::string &path) const
{
    WipeAdvice advice;
    struct stat st {};
    struct statfs fs {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return advice;
    advice.otherNames = st.st_nlink > 1 ? int(st.st_nlink - 1) : 0;
    {
        const auto slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        for (const std::string &beside : EarlierVersionNames(path.substr(slash == std::string::npos ? 0 : slash + 1))) {
            struct stat version {};
            if (::lstat((folder + beside).c_str(), &version) == 0 && S_ISREG(version.st_mode))
                advice.earlierVersions.push_back(beside);
        }
    }
    if (::statfs(path.c_str(), &fs) != 0)
        return advice;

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
    if (facts.type == "overlay")
        facts.upperLayerOnly = overlayUpperOnly(path);

    const int fd = openToAsk(path, st);
    if (fd >= 0) {
        // FS_IOC_GETFLAGS' number declares a long, however much a file
        // system writes back.
        long flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            facts.noCopyOnWrite = (flags & FS_NOCOW_FL) != 0;
            facts.journalData = (flags & FS_JOURNAL_DATA_FL) != 0;
            facts.inlineData = (flags & FS_INLINE_DATA_FL) != 0;
        }
        // Blocks not yet written out are the file's alone: the flags that
        // warn are there without waiting for a write-back.
        std::vector<Extent> extents;
        if (MapExtents(fd, extents, ExtentSync::AsTheyAre) == 0)
            facts.extentWarning = ExtentWarning(extents);
        advice.openElsewhere = openElsewhere(fd);
        ::close(fd);
    } else {
        facts.attributesUnreadable = true;
    }
    if (facts.type == "ext3" || facts.type == "ext4") {
        facts.kernelOptions = ext4Options(st.st_dev);
        facts.inlineDataFeature = inlineDataFeature(st.st_dev);
    }
    advice.keepsCopies = CopyKeepingFileSystem(facts);
    return advice;
}

bool FileSystemProbe::inlineDataFeature(dev_t device) const
{
    if (const auto known = m_inlineData.find(device); known != m_inlineData.end())
        return known->second;
    bool on = false;
    const std::string name = BlockDeviceName(device);
    const std::string node = name.empty() ? std::string() : "/dev/" + name;
    const int fd = node.empty() ? -1 : ::open(node.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        unsigned char bytes[4] = {};
        if (::pread(fd, bytes, sizeof bytes, SuperblockOffset + IncompatibleFeatures) == ssize_t(sizeof bytes)) {
            const std::uint32_t features = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
            on = (features & InlineDataFeature) != 0;
        }
        ::close(fd);
    }
    m_inlineData.emplace(device, on);
    return on;
}

bool FileSystemProbe::overlayUpperOnly(const std::string &path) const
{
    // An overlay's files show their layer's device; its folders show the
    // overlay's own, which names its mount.
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    char *real = ::realpath(folder.c_str(), nullptr);
    if (real == nullptr)
        return false;
    const std::string realFolder = real;
    std::free(real);
    if (::stat(realFolder.c_str(), &st) != 0)
        return false;
    for (const MountEntry &mount : m_mounts) {
        if (mount.type != "overlay" || mount.major != major(st.st_dev) || mount.minor != minor(st.st_dev))
            continue;
        const std::string &top = mount.mountPoint;
        if (realFolder.compare(0, top.size(), top) != 0)
            continue;
        std::string relative = realFolder.substr(top == "/" ? 0 : top.size());
        if (relative.empty() || relative.back() != '/')
            relative += '/';
        return OverlayUpperOnly(mount.superOptions, relative + path.substr(slash == std::string::npos ? 0 : slash + 1));
    }
    return false;
}

} // namespace purgix
