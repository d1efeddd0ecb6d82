#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace purgix {

// The file list box: enumerates the regular files of one directory, hidden
// files included, sorted by name ignoring case. Symbolic links, FIFOs,
// sockets and devices are left out: they cannot be wiped. Each name is kept
// as the bytes on disk too, so that a name that is not valid UTF-8 still
// reaches its file.
class FileListBox {
public:
    // Makes `directory` the listed directory and reads it.
    void setPath(const QString &directory);
    QString path() const { return m_path; }
    // Reads the directory again.
    void refresh();

    int count() const { return int(m_files.size()); }
    // Entry `index`, from 0: its name as shown, and as the bytes on disk.
    const QString &name(int index) const { return m_files[std::size_t(index)].name; }
    const QByteArray &nativeName(int index) const { return m_files[std::size_t(index)].nativeName; }

private:
    struct Entry {
        QString name;
        QByteArray nativeName;
    };

    QString m_path;
    std::vector<Entry> m_files;
};

} // namespace purgix
