// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

#include "wipe/path_parts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace purgix {

QString JoinPath(const QString &directory, const QString &name)
{
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

QByteArray FolderOf(const QByteArray &path)
{
    std::string directory, name;
    SplitPath(path.toStdString(), directory, name);
    return QByteArray::fromStdString(directory);
}

QByteArray JoinPath(const QByteArray &directory, const QByteArray &name)
{
    return directory.endsWith('/') ? directory + name : directory + '/' + name;
}

QByteArray CurrentDirectory()
{
    // A path of 300 bytes fails with ERANGE at 256 and fits once the buffer has doubled to 512;
    // another error ends the loop with an empty result.
    QByteArray buffer(256, '\0');
    while (!::getcwd(buffer.data(), std::size_t(buffer.size()))) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    // Copies up to the first zero byte, dropping the unused tail.
    return QByteArray(buffer.constData());
}

bool IsDirectory(const QByteArray &directory)
{
    struct stat st {};
    // stat follows symbolic links, so a link to a directory counts too.
    return ::stat(directory.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QByteArray DataHome()
{
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    return home.startsWith('/') ? home : qgetenv("HOME") + "/.local/share";
}

} // namespace purgix
