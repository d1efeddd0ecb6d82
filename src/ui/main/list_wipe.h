// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/background_work.h"
#include "ui/toolkit/announcer.h"

#include "wipe/folder_removal.h"

#include "wipe/file_services.h"
#include "wipe/wipe_file.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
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
    // A new status text, told to screen readers with its weight (as
    // `spoken` where that is given), and the one shown now.
    std::function<void(const QString &, Announcer::Weight, const QString &spoken)> showStatus;
    std::function<QString()> statusText;
    // Bytes done of the whole list (both passes of every file) and their
    // total, every few MiB; a total of 0 when no wipe runs.
    std::function<void(quint64 done, quint64 total)> showProgress;
    // Shows at once the progress last given, which may wait a moment to
    // keep screen readers from a flood: a box is about to hold the wipe.
    std::function<void()> settleProgress;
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
    // empty list, No, too few descriptors, another wipe running). A long
    // list is first looked over beside the window: true then, and finished
    // comes after a No as after the wipe.
    bool start();

    // Lists up to this many are looked over at once, before start returns.
    static constexpr std::size_t MostLookedOverAtOnce = 5000;

    // Whether the wipe ran (the question was answered Yes).
    bool ran() const { return m_job != nullptr; }

    // Whether a file the user confirmed was left (its failure box shown).
    bool anyFailed() const { return m_anyFailed; }

Q_SIGNALS:
    void finished();

private:
    bool refusedForDescriptors();
    // Once the look-over thread is done: its advice, and the question.
    void onLookedOver();
    // The question, and the wipe on Yes; false when nothing was started.
    bool ask(const std::vector<WipeAdvice> &advice);
    void onJobFinished();
    // Counts `bytes` of the file's progress as done, if more than before.
    void countDone(std::size_t file, quint64 bytes);
    // The box for a file that was not wiped: the first in the words of
    // old; from the second on, one that asks whether to go on asking.
    void tellFailure(const QString &path, const WipeResult &result);

    DeleteList &m_list;
    MessageBoxes &m_boxes;
    FileServices &m_files;
    const ListWipeWindow m_window;
    std::unique_ptr<WipeJob> m_job;
    std::unique_ptr<BusyPointer> m_busy;
    std::vector<ChosenFile> m_chosen; // until the question is answered
    QString m_statusBefore;
    QStringList m_paths;
    BackgroundWork m_lookOver;
    std::atomic<std::size_t> m_lookedOver{0};
    std::vector<WipeAdvice> m_lookedOverAdvice; // written by the look-over thread, read once it is done
    QTimer m_lookOverTick;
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
    QStringList m_notWiped;       // "PATH: reason", for the box at the end
    bool m_tellEachFailure = true; // until the person says otherwise
    std::vector<ChosenFolder> m_folders;
};

} // namespace purgix
