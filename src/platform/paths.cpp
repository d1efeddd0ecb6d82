#include "platform/paths.h"

#include <dirent.h>

namespace purgix {

QString JoinPath(const QString &directory, const QString &name)
{
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

QByteArray JoinPath(const QByteArray &directory, const QByteArray &name)
{
    return directory.endsWith('/') ? directory + name : directory + '/' + name;
}

bool CanOpenDirectory(const QByteArray &directory)
{
    DIR *dir = ::opendir(directory.constData());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
}

} // namespace purgix
