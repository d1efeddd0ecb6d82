// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/mount_table.h"

#include <cctype>
#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/sysmacros.h>
#include <unistd.h>

namespace purgix {

// Reads the kernel's mount table into entries, searches their option strings, and names block
// devices through sysfs. ReadMountTable hands the whole table to ParseMountInfo, which undoes the
// escapes of the mount point but leaves superOptions raw. Callers therefore split options first,
// with HasMountOption or MountOptionValue, and pass a value through UnescapedMountField
// afterwards. Nothing here reports an error: unreadable input gives an empty result or a skipped
// line.
bool HasMountOption(std::string_view options, std::string_view wanted)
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

std::optional<std::string_view> MountOptionValue(std::string_view options, std::string_view key)
{
    while (!options.empty()) {
        const auto end = options.find(',');
        const std::string_view option = options.substr(0, end);
        // The '=' must follow the key at once, so "lowerdir" does not match "lowerdir+=/a"; the
        // size test keeps that index in range.
        if (option.size() > key.size() && option.substr(0, key.size()) == key && option[key.size()] == '=')
            return option.substr(key.size() + 1);
        if (end == std::string_view::npos)
            break;
        options.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::string UnescapedMountField(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == '\\' && i + 3 < text.size()
                            && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (escape) {
            // Three octal digits make one byte: "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
            out += char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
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
        entry.mountPoint = UnescapedMountField(mountPoint);
        // The optional fields ("master:1") vary in number, from none up; the lone "-" ends them.
        while (fields >> field && field != "-") {
        }
        std::string source;
        if (fields >> entry.type >> source >> entry.superOptions)
            mounts.push_back(std::move(entry));
    }
    return mounts;
}

std::vector<MountEntry> ReadMountTable()
{
    std::ifstream file("/proc/self/mountinfo");
    return ParseMountInfo(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

std::string BlockDeviceName(dev_t device)
{
    char link[PATH_MAX];
    const std::string sysfs = "/sys/dev/block/" + std::to_string(major(device)) + ':' + std::to_string(minor(device));
    // readlink writes no terminating zero, so the name is built from the returned length.
    const ssize_t length = ::readlink(sysfs.c_str(), link, sizeof link - 1);
    if (length <= 0)
        return {};
    const std::string target(link, std::size_t(length));
    // Keeps the link's last component; without a slash, npos + 1 wraps to 0 and the whole target
    // is kept.
    return target.substr(target.rfind('/') + 1);
}

} // namespace purgix
