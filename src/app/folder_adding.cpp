// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/folder_adding.h"

#include "app/files_to_add.h"
#include "app/folder_search.h"
#include "app/list_filling.h"
#include "ui/main/delete_list.h"
#include "ui/main/main_window.h"
#include "ui/toolkit/message_boxes.h"

namespace purgix {

// Puts one chosen folder on the delete list in two stages: start() launches a FolderSearch, whose
// end leads to onSearchDone(); that shows what was found and launches a ListFilling. The window is
// marked as working beside from start() until end(), which both a completed and a cancelled run
// pass through.
FolderAdding::FolderAdding(MainWindow &window, MessageBoxes &boxes, QByteArray folder, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_boxes(boxes)
    , m_folder(std::move(folder))
{
}

FolderAdding::~FolderAdding() = default;

void FolderAdding::start()
{
    m_window.setWorkingBeside(true);
    m_search = std::make_unique<FolderSearch>(QByteArrayList{m_folder}, m_folder);
    connect(m_search.get(), &FolderSearch::finished, this, &FolderAdding::onSearchDone);
    m_search->start();
}

void FolderAdding::onSearchDone()
{
    FilesToAdd found = m_search->takeFound();
    // Gone once the signal that brought us here has returned.
    m_search.release()->deleteLater();
    if (found.cancelled) {
        end();
        return;
    }
    if (const QString text = FoundText(found); !text.isEmpty())
        m_boxes.show(text, MessageStyle::Ok);
    // With 5 entries before, a cancelled filling cuts the list back to those 5.
    m_entriesBefore = m_window.deleteList()->count();
    // Copied before found is moved into the filling, as the folders are remembered only once it
    // completes.
    const std::vector<ChosenFolder> folders = found.folders;
    m_filling = std::make_unique<ListFilling>(m_window, std::move(found));
    connect(m_filling.get(), &ListFilling::finished, this, [this, folders](bool cancelled) {
        m_filling.release()->deleteLater();
        if (cancelled)
            m_window.deleteList()->keepFirst(m_entriesBefore);
        else
            m_window.rememberFolders(folders);
        end();
    });
    m_filling->start();
}

void FolderAdding::end()
{
    m_window.setWorkingBeside(false);
    Q_EMIT finished();
}

} // namespace purgix
