#include "platform/paths.h"

#include <sys/stat.h>

namespace purgix {

QString JoinPath(const QString &directory, const QString &name)
{
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

QByteArray JoinPath(const QByteArray &directory, const QByteArray &name)
{
    return directory.endsWith('/') ? directory + name : directory + '/' + name;
}

bool IsDirectory(const QByteArray &directory)
{
    struct stat st {};
    return ::stat(directory.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace purgix
