// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

namespace purgix {

class FolderSearch;
class ListFilling;
class MainWindow;
class MessageBoxes;

// A folder the user chose in the main window, put on its delete list with
// everything under it, as `purgix --add FOLDER` does: walked beside a
// window that counts and can cancel, the "Found" box, the files put on the
// list, and the folders remembered for removal after the wipe. Cancelled at
// any point, the list is left as it was.
class FolderAdding : public QObject {
    Q_OBJECT
public:
    FolderAdding(MainWindow &window, MessageBoxes &boxes, QByteArray folder, QObject *parent = nullptr);
    ~FolderAdding() override;

    void start();
    FolderSearch *folderSearch() const { return m_search.get(); }
    ListFilling *listFilling() const { return m_filling.get(); }

Q_SIGNALS:
    // Over, the files on the list or the adding cancelled.
    void finished();

private:
    void onSearchDone();
    void end();

    MainWindow &m_window;
    MessageBoxes &m_boxes;
    const QByteArray m_folder;
    std::unique_ptr<FolderSearch> m_search;
    std::unique_ptr<ListFilling> m_filling;
    int m_entriesBefore = 0;
};

} // namespace purgix
