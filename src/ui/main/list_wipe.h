// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/folder_removal.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace purgix {

class BusyPointer;
class DeleteList;
class FileServices;
class MessageBoxes;
class WipeJob;

// What the list wipe needs of the window it runs in.
struct ListWipeWindow {
    // A new status text.
    std::function<void(const QString &)> showStatus;
    // Bytes done of the whole list (both passes of every file) and their
    // total, every few MiB; a total of 0 when no wipe runs.
    std::function<void(quint64 done, quint64 total)> showProgress;
    // Reads the current directory again and lists it.
    std::function<void()> refreshListing;
};

// The toolbar's wipe: asks once (warning of files on file systems that keep
// copies, files with other names, files open elsewhere), then wipes a copy
// of the delete list as a job, in order, with each stage in the status bar;
// reports each failure in its own box with its reason and goes on; at the
// end empties the delete list and lists the current directory again.
class ListWipe : public QObject {
    Q_OBJECT
public:
    ListWipe(DeleteList &list, MessageBoxes &boxes, FileServices &files, ListWipeWindow window,
             QObject *parent = nullptr);
    ~ListWipe() override;

    // Folders to remove after the files, if they are empty by then: those
    // the files were put on the list with. Call before start.
    void setFoldersToRemove(std::vector<ChosenFolder> folders) { m_folders = std::move(folders); }

    // Asks, and starts the wipe on Yes. False when nothing was started (an
    // empty list, No, too few descriptors, another wipe running).
    bool start();

    // Whether the wipe ran (the question was answered Yes).
    bool ran() const { return m_job != nullptr; }

    // Whether a file the user confirmed was left (its failure box shown).
    bool anyFailed() const { return m_anyFailed; }

Q_SIGNALS:
    void finished();

private:
    void onJobFinished();
    // Counts `bytes` of the file's progress as done, if more than before.
    void countDone(std::size_t file, quint64 bytes);

    DeleteList &m_list;
    MessageBoxes &m_boxes;
    FileServices &m_files;
    const ListWipeWindow m_window;
    std::unique_ptr<WipeJob> m_job;
    std::unique_ptr<BusyPointer> m_busy;
    QStringList m_paths;
    // For each file: the bytes both passes write, how many of them count
    // as done, where its current pass's bytes start, and whether it began.
    // Files wiped together advance side by side.
    std::vector<quint64> m_sizes;
    std::vector<quint64> m_counted;
    std::vector<quint64> m_passBase;
    std::vector<bool> m_reported;
    quint64 m_total = 0;
    quint64 m_done = 0;
    bool m_anyFailed = false;
    std::vector<ChosenFolder> m_folders;
};

} // namespace purgix
