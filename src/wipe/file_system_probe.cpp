// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/file_system_probe.h"

#include "wipe/file_extents.h"
#include "wipe/file_system_copies.h"
#include "wipe/overlay_layers.h"
#include "wipe/overwrite_plan.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace purgix {
namespace {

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

std::vector<std::string> EarlierVersionsFound(const std::string &path)
{
    std::vector<std::string> found;
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    for (const std::string &beside : EarlierVersionNames(path.substr(slash == std::string::npos ? 0 : slash + 1))) {
        struct stat version {};
        if (::lstat((folder + beside).c_str(), &version) == 0 && S_ISREG(version.st_mode))
            found.push_back(beside);
    }
    return found;
}

FileSystemProbe::FileSystemProbe()
    : m_mounts(ReadMountTable())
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
    advice.earlierVersions = EarlierVersionsFound(path);
    if (::statfs(path.c_str(), &fs) != 0)
        return advice;

    // statfs names the file system the file really lies on, even under an
    // overlay whose files show a lower layer's device; the mount table tells
    // the kernel's own name (nfs4 beside nfs) and the options.
    const std::string_view magicType = CopyKeepingTypeOfMagic(static_cast<unsigned long>(fs.f_type));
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
