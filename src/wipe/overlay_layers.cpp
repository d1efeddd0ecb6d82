// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/overlay_layers.h"

#include "wipe/mount_table.h"

#include <cerrno>
#include <climits>
#include <string_view>
#include <vector>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace purgix {
namespace {

// The lower layers an overlay was mounted with: "lowerdir=a:b" (a colon
// escaped within a name), or one "lowerdir+=" or "datadir+=" each.
std::vector<std::string> overlayLowerLayers(std::string_view superOptions)
{
    std::vector<std::string> lowers;
    for (std::string_view key : {"lowerdir", "lowerdir+", "datadir+"}) {
        std::string_view options = superOptions;
        while (const auto value = MountOptionValue(options, key)) {
            std::string layer;
            for (std::size_t i = 0; i < value->size(); ++i) {
                if ((*value)[i] == '\\' && i + 1 < value->size() && (*value)[i + 1] == ':') {
                    layer += ':';
                    ++i;
                } else if ((*value)[i] == ':') {
                    if (!layer.empty())
                        lowers.push_back(UnescapedMountField(layer));
                    layer.clear();
                } else {
                    layer += (*value)[i];
                }
            }
            if (!layer.empty())
                lowers.push_back(UnescapedMountField(layer));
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

} // namespace

bool OverlayUpperOnly(const std::string &superOptions, const std::string &relative)
{
    // Metadata-only copies keep the data below; redirected folders hide
    // where a lower copy lies.
    for (std::string_view risky : {"metacopy=on", "redirect_dir=on", "redirect_dir=follow"}) {
        if (HasMountOption(superOptions, risky))
            return false;
    }
    const auto upper = MountOptionValue(superOptions, "upperdir");
    if (!upper)
        return false;
    struct stat st {};
    if (::lstat((UnescapedMountField(*upper) + relative).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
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
    const auto upper = MountOptionValue(superOptions, "upperdir");
    if (!upper)
        return true; // an overlay of lower layers alone: every file lies below
    const std::string upperCopy = UnescapedMountField(*upper) + relative;
    struct stat st {};
    if (::lstat(upperCopy.c_str(), &st) != 0)
        return errno == ENOENT;
    // A copy of its metadata alone keeps the data below.
    return HasMountOption(superOptions, "metacopy=on")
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
    for (const MountEntry &mount : ReadMountTable()) {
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

} // namespace purgix
