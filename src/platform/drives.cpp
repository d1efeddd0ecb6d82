// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drives.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cctype>

namespace purgix {
namespace {

bool isPseudoFileSystem(const QByteArray &type)
{
    static const QSet<QByteArray> pseudo{
        "proc",  "sysfs",    "cgroup",     "cgroup2", "devpts",      "devtmpfs", "securityfs", "pstore",
        "bpf",   "tracefs",  "debugfs",    "configfs", "fusectl",    "mqueue",   "hugetlbfs",  "autofs",
        "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "ramfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};
    return pseudo.contains(type);
}

bool isSystemArea(const QByteArray &mountPoint)
{
    for (const char *area : {"/proc", "/sys", "/dev", "/run"}) {
        const QByteArray prefix(area);
        if (mountPoint == prefix || mountPoint.startsWith(prefix + '/'))
            return true;
    }
    return false;
}

bool isWithin(const QByteArray &path, const QByteArray &directory)
{
    if (directory == "/")
        return path.startsWith('/');
    return path == directory || path.startsWith(directory + '/');
}

// Undoes the octal escapes of the mount table.
QByteArray unescaped(std::string_view text)
{
    QByteArray out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == '\\' && i + 3 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))
                            && std::isdigit(static_cast<unsigned char>(text[i + 2]))
                            && std::isdigit(static_cast<unsigned char>(text[i + 3]));
        if (escape) {
            out += char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The fields of a line, split at blanks.
std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const auto start = line.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        line.remove_prefix(start);
        const auto end = line.find(' ');
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos)
            break;
        line.remove_prefix(end);
    }
    return fields;
}

} // namespace

QList<MountPoint> ParseMountPoints(std::string_view mountInfo)
{
    // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw"
    QList<MountPoint> mounts;
    while (!mountInfo.empty()) {
        const auto end = mountInfo.find('\n');
        const std::vector<std::string_view> fields = fieldsOf(mountInfo.substr(0, end));
        mountInfo.remove_prefix(end == std::string_view::npos ? mountInfo.size() : end + 1);
        const auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
        if (fields.size() < 5 || dash == fields.end() || dash + 1 == fields.end())
            continue;
        mounts.append({unescaped(fields[4]), unescaped(*(dash + 1))});
    }
    return mounts;
}

QByteArrayList MountedDrives()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    const QByteArray text = table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
    QByteArrayList drives;
    for (const MountPoint &mount : ParseMountPoints(std::string_view(text.constData(), std::size_t(text.size())))) {
        if (isPseudoFileSystem(mount.type) || isSystemArea(mount.path) || drives.contains(mount.path))
            continue;
        drives.append(mount.path);
    }
    if (!drives.contains("/"))
        drives.append("/");
    std::sort(drives.begin(), drives.end(), [](const QByteArray &a, const QByteArray &b) {
        if ((a == "/") != (b == "/"))
            return a == "/";
        return a < b;
    });
    return drives;
}

QByteArray DriveOf(const QByteArray &path, const QByteArrayList &drives)
{
    QByteArray best = "/";
    for (const QByteArray &drive : drives)
        if (isWithin(path, drive) && drive.size() > best.size())
            best = drive;
    return best;
}

} // namespace purgix
