// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/folder_removal.h"
#include "wipe/wipe_file.h"

#include <QByteArrayList>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace purgix {

class FileServices;

// How a wipe job sizes its batches.
struct WipeJobLimits {
    // The most files wiped in one batch, as far as the descriptors free when
    // the job starts allow: each holds three while its batch runs (its
    // directory, the file, and pass 2's file), and two batches may be under
    // way at once.
    static constexpr int MostFilesInABatch = 256;
    static constexpr int DescriptorsPerFileInABatch = 3;
    // Files up to this length go in batches; a longer one is wiped alone,
    // its own syncs a small part of its time, and a session that ends
    // meanwhile waits for no more than it.
    static constexpr std::uint64_t LongestFileInABatch = 256 << 10;
};

// The engine's side of a wipe job, on the job's own thread: the chosen
// files wiped in order, small ones in batches that share their syncs, the
// next batch begun while the last one's removed files are released. Hears
// and tells only through queued signals and slots, and an atomic request
// to stop; holds copies of all it needs.
class WipeWorker : public QObject {
    Q_OBJECT
public:
    WipeWorker(std::vector<ChosenFile> files, FileServices &services, int batchLimit,
               std::vector<ChosenFolder> folders);
    ~WipeWorker() override;

    // From any thread: start no other file once those under way are done.
    void requestStop() { m_stopRequested = true; }
    // How many files were wiped so far; counted before each batch is told,
    // so that a session ending meanwhile still counts them.
    int wiped() const { return m_wiped; }
    // For tests: runs on the worker as it begins, before its first file.
    void setStartHook(std::function<void()> hook) { m_startHook = std::move(hook); }

    // How many files from `first` go in one batch: up to `batchLimit` small
    // files that follow one another; any other file alone.
    static int batchAt(const std::vector<ChosenFile> &files, int first, int batchLimit);

    // From the window thread, once batchDone(first, …) or foldersDone()
    // came: what the worker left for it. Handed over under a lock of their
    // own, which orders the hand-over where every tool can see it, never
    // copied through Qt's queue; the signals carry plain numbers only.
    std::vector<WipeResult> takeResults(int first);
    std::vector<std::pair<ChosenFolder, int>> takeKeptFolders();
    // Once the worker is done: the traces of wiped files (thumbnails,
    // recent lists, trash records) that could not be wiped, each with why.
    std::vector<std::pair<std::string, WipeResult>> takeTracesLeft();

public Q_SLOTS:
    // Wipes the files from `first` on, batch after batch, until every file
    // is done (filesDone), a batch with a failure has been told (it waits
    // for wipeFrom again with the next file), or a stop was asked for. The
    // first file the job starts with is wiped whatever was asked meanwhile.
    void wipeFrom(int first);
    // Removes the chosen folders that are empty by now, deepest first.
    void removeFolders();

Q_SIGNALS:
    // `stage` a WipeStage.
    void stageReached(int index, int stage);
    void bytesWritten(int index, quint64 done, quint64 total);
    // The files from `first` are done, each with its result, in order
    // (takeResults). After one with a failure nothing more starts until
    // wipeFrom(next).
    void batchDone(int first, bool anyFailed, int next);
    void filesDone();
    // The folders are done; those kept, with why, await takeKeptFolders.
    void foldersDone();

private:
    struct Batch;
    bool stopping() const;
    BatchProgress reportsFrom(int first);
    std::vector<WipeResult> wipeAlone(const Batch &batch);
    // The results of batches, each with its first file, in order.
    using Told = std::vector<std::pair<int, std::vector<WipeResult>>>;
    // Adds the batch whose files are being released, once they are.
    void takeReleased(Told &told);
    // Tells `told`, counting what was wiped; true when the worker may go on
    // (no failure among them), else it waits for wipeFrom(next).
    bool tellAll(Told told, int next);
    // What the desktop keeps of the files from `first` that were wiped, wiped
    // too: their thumbnails (a copy of a file's contents belongs to the
    // file), and the trash's record of where one in a trash came from; what
    // the recent lists say of them waits for forgetInRecentLists. A trace
    // that cannot be wiped fails no file.
    void wipeTraces(int first, const std::vector<WipeResult> &results);
    // The files wiped since the last call taken out of the recent lists.
    void forgetInRecentLists();
    // The files at `paths` wiped, in batches as small as the files' own;
    // those that stay are kept for takeTracesLeft.
    void wipeAll(const std::vector<std::string> &paths);
    void traceLeft(const std::string &path, const WipeResult &why);

    const std::vector<ChosenFile> m_files;
    FileServices &m_services;
    const int m_batchLimit;
    std::vector<ChosenFolder> m_folders;
    std::unique_ptr<Batch> m_releasing; // a batch whose removed files are being released
    std::atomic<bool> m_stopRequested{false};
    std::atomic<int> m_wiped{0};
    std::optional<QByteArrayList> m_thumbnailFolders; // looked for once, on the worker's thread
    QByteArrayList m_recentPaths, m_recentUris; // wiped, not yet taken out of the recent lists
    std::mutex m_handOver; // guards the three below
    std::map<int, std::vector<WipeResult>> m_results;
    std::vector<std::pair<ChosenFolder, int>> m_kept;
    std::vector<std::pair<std::string, WipeResult>> m_tracesLeft;
    bool m_begun = false;
    std::function<void()> m_startHook;
};

} // namespace purgix

Q_DECLARE_METATYPE(purgix::WipeResult)
Q_DECLARE_METATYPE(purgix::WipeStage)
