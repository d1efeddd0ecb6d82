#pragma once

#include <QTreeWidget>

namespace purgix {

// Dir1: the directory tree of the current drive from its root, hidden
// directories included, opened down to the current directory, which is
// shown selected. Subdirectories are read when a directory is opened.
class DirectoryBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit DirectoryBox(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    // Makes `path`, under the drive root `root`, the current directory and
    // raises Change once. Returns false, changing nothing, when the
    // directory cannot be opened.
    bool setPath(const QString &path, const QString &root);

Q_SIGNALS:
    // The current directory changed, by setPath or by the user.
    void change();

private:
    void populate(QTreeWidgetItem *item);
    QTreeWidgetItem *childNamed(QTreeWidgetItem *item, const QString &name);
    void onCurrentItemChanged(QTreeWidgetItem *current);

    QString m_path;
    bool m_settingPath = false;
};

} // namespace purgix
