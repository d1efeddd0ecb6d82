/*
 * Reads one directory into two lists, files and subdirectories, each sorted by name ignoring case.
 * Setting a path leads straight to a refresh, which empties both lists, sorts each entry into one
 * of them or drops it, and orders them once the reading is over. The error of a failed open or
 * read is kept as its errno value, with 0 when the end was reached. Entries read before a failure
 * stay listed.
 */
#include "platform/file_list_box.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace purgix {
namespace {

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
    // A link that leads nowhere fails here, and so is left out.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, flags) != 0)
        return Kind::Other;
    if (S_ISDIR(st.st_mode))
        return Kind::Directory;
    // Only an entry of unreported type can still turn out to be a file: a link to a regular file
    // ends as Other.
    return entry->d_type == DT_UNKNOWN && S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Sorts by name ignoring case. The case is folded once per name, not in
// every comparison; names that fold alike keep their byte order.
void sortByName(std::vector<DirectoryEntry> &entries)
{
    struct Keyed {
        QString key;
        std::size_t index;
    };
    std::vector<Keyed> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        keys.push_back({entries[i].name.toCaseFolded(), i});
    std::sort(keys.begin(), keys.end(), [&entries](const Keyed &a, const Keyed &b) {
        const int order = QString::compare(a.key, b.key, Qt::CaseSensitive);
        return order != 0 ? order < 0 : entries[a.index].nativeName < entries[b.index].nativeName;
    });
    std::vector<DirectoryEntry> sorted;
    sorted.reserve(entries.size());
    // Entries are moved only after the sort is over, since its comparisons read their
    // `nativeName`.
    for (const Keyed &keyed : keys)
        sorted.push_back(std::move(entries[keyed.index]));
    entries = std::move(sorted);
}

} // namespace

void FileListBox::setPath(const QByteArray &directory)
{
    m_path = directory;
    refresh();
}

void FileListBox::refresh()
{
    m_files.clear();
    m_subdirectories.clear();
    m_readError = 0;
    DIR *dir = ::opendir(m_path.constData());
    if (!dir) {
        m_readError = errno;
        return;
    }
    for (;;) {
        // A null from readdir means either the end or an error, told apart by errno alone. It is
        // cleared before each call because kindOf may have set it.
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
        // The bytes are copied because the next readdir may overwrite the entry.
        QByteArray nativeName(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        QString name = QFile::decodeName(nativeName);
        (kind == Kind::File ? m_files : m_subdirectories).push_back({std::move(name), std::move(nativeName)});
    }
    ::closedir(dir);
    sortByName(m_files);
    sortByName(m_subdirectories);
}

} // namespace purgix
