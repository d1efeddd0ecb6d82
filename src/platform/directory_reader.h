// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace purgix {

// One name in a directory: as shown, and as the bytes on disk, so that a
// name that is not valid UTF-8 still reaches its file.
struct DirectoryEntry {
    QString name;
    QByteArray nativeName;
};

// The file list box: reads one directory, once, for both the listing and
// the directory box. It keeps the regular files (hidden ones included;
// symbolic links, FIFOs, sockets and devices are left out: they cannot be
// wiped) and the subdirectories (links to directories included, as a file
// manager shows them), each sorted by name ignoring case. A name that may be
// taken for another of the same list is shown telling them apart.
class DirectoryReader {
public:
    // Makes `directory` (bytes, as on disk) the listed directory and reads it.
    void setPath(const QByteArray &directory);
    const QByteArray &path() const { return m_path; }
    // Reads the directory again.
    void refresh();

    int count() const { return int(m_files.size()); }
    // File `index`, from 0: its name as shown (decoded when asked for, as
    // only the names on screen ever are), and as the bytes on disk.
    QString name(int index) const;
    const QByteArray &nativeName(int index) const { return m_files[std::size_t(index)]; }

    const std::vector<DirectoryEntry> &subdirectories() const { return m_subdirectories; }

    // 0, or the errno of why the directory could not be read (then both
    // lists are empty, or hold what was read before the error).
    int readError() const { return m_readError; }

private:
    QByteArray m_path;
    std::vector<QByteArray> m_files;
    // Whether each file's name may be taken for another's here: it is then
    // shown with its look-alike characters escaped.
    std::vector<bool> m_fileLooksLikeAnother;
    std::vector<DirectoryEntry> m_subdirectories;
    int m_readError = 0;
};

} // namespace purgix
