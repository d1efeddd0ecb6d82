#include "platform/file_list_box.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace purgix {
namespace {

bool isRegularFile(DIR *dir, const dirent *entry)
{
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_UNKNOWN)
        return false;
    // Some file systems do not report the type: ask, without following links.
    struct stat st {};
    return ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

} // namespace

void FileListBox::setPath(const QString &directory)
{
    m_path = directory;
    refresh();
}

void FileListBox::refresh()
{
    m_files.clear();
    DIR *dir = ::opendir(QFile::encodeName(m_path).constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        if (!isRegularFile(dir, entry))
            continue;
        QByteArray nativeName(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        m_files.push_back({QFile::decodeName(nativeName), std::move(nativeName)});
    }
    ::closedir(dir);
    std::sort(m_files.begin(), m_files.end(), [](const Entry &a, const Entry &b) {
        const int order = a.name.compare(b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.nativeName < b.nativeName;
    });
}

} // namespace purgix
