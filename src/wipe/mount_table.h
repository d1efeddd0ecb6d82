// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace purgix {

// One line of /proc/self/mountinfo, as far as Purgix needs it.
struct MountEntry {
    unsigned major = 0;
    unsigned minor = 0;
    std::string mountPoint; // with the table's escapes (\040 …) undone
    std::string type;
    std::string superOptions;
};

std::vector<MountEntry> ParseMountInfo(std::string_view text);
// This process's mount table, read now.
std::vector<MountEntry> ReadMountTable();

// Whether `wanted` is among options separated by commas or line ends, as
// mountinfo and /proc/fs give them.
bool HasMountOption(std::string_view options, std::string_view wanted);
// The value of `key=` among comma-separated options, or nothing.
std::optional<std::string_view> MountOptionValue(std::string_view options, std::string_view key);
// Undoes the octal escapes of the mount table ("\040" for a blank …).
std::string UnescapedMountField(std::string_view text);

// The kernel's name of the block device `device` ("sda1", "loop0"), as
// /dev, /sys/fs and /proc/fs name it; empty when it is no block device.
std::string BlockDeviceName(dev_t device);

} // namespace purgix
