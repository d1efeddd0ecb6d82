// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/directory_reader.h"

#include "platform/name_order.h"
#include "platform/confusable_names.h"
#include "platform/display_name.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace purgix {
namespace {

// Entries of kind Other go on neither list.
enum class Kind { File, Directory, Other };

Kind kindOf(DIR *dir, const dirent *entry)
{
    switch (entry->d_type) {
    case DT_REG: return Kind::File;
    case DT_DIR: return Kind::Directory;
    case DT_LNK:
    case DT_UNKNOWN: break;
    default: return Kind::Other;
    }
    // A link counts as a directory when it leads to one; a file system that
    // does not report types is asked, without following links.
    struct stat st {};
    const int flags = entry->d_type == DT_LNK ? 0 : AT_SYMLINK_NOFOLLOW;
    // Looking the name up relative to the open directory saves joining paths. A link whose target
    // is gone fails here and is left out.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, flags) != 0)
        return Kind::Other;
    if (S_ISDIR(st.st_mode))
        return Kind::Directory;
    // A link to a regular file ends as Other, since File is given here only when the type was
    // unknown.
    return entry->d_type == DT_UNKNOWN && S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

void DirectoryReader::setPath(const QByteArray &directory)
{
    m_path = directory;
    refresh();
}

void DirectoryReader::refresh()
{
    m_files.clear();
    m_fileLooksLikeAnother.clear();
    m_subdirectories.clear();
    m_readError = 0;
    DIR *dir = ::opendir(m_path.constData());
    if (!dir) {
        m_readError = errno;
        return;
    }
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            m_readError = errno;
            break;
        }
        if (isDotOrDotDot(entry->d_name))
            continue;
        const Kind kind = kindOf(dir, entry);
        if (kind == Kind::Other)
            continue;
        QByteArray nativeName(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        if (kind == Kind::File)
            m_files.push_back(std::move(nativeName));
        else
            m_subdirectories.push_back({QString(), std::move(nativeName)});
    }
    ::closedir(dir);
    SortByName(m_files, [](const QByteArray &name) -> const QByteArray & { return name; });
    SortByName(m_subdirectories, [](const DirectoryEntry &entry) -> const QByteArray & { return entry.nativeName; });
    m_fileLooksLikeAnother = ConfusableAmong(m_files);
    std::vector<QByteArray> folders;
    folders.reserve(m_subdirectories.size());
    for (const DirectoryEntry &entry : m_subdirectories)
        folders.push_back(entry.nativeName);
    const std::vector<bool> folderLooksLikeAnother = ConfusableAmong(folders);
    for (std::size_t i = 0; i < m_subdirectories.size(); ++i) {
        m_subdirectories[i].name = DisplayName(m_subdirectories[i].nativeName,
                                               folderLooksLikeAnother[i] ? NameLook::TellingApart : NameLook::Plain);
    }
}

QString DirectoryReader::name(int index) const
{
    const auto at = std::size_t(index);
    return DisplayName(m_files[at], m_fileLooksLikeAnother[at] ? NameLook::TellingApart : NameLook::Plain);
}

} // namespace purgix
