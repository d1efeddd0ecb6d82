// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/folder_removal.h"
#include "wipe/wipe_file.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace purgix {

class FileServices;

// One wipe of one or more chosen files, run beside the windows: the files
// are wiped on a worker thread while the window thread stays in its own
// event loop, however long a write or sync blocks. Small files that follow
// one another are wiped in batches that share their syncs (many small files
// go at the device's pace, not at one sync per step), the next batch begun
// while the last one's removed files are let go; any other file is wiped by
// itself. Reports reach the window thread as signals, in the order they
// were made; a file's end comes after its last report, and the ends of a
// batch's files come in order once the batch is done. After a batch with a
// failure, nothing more starts until every slot of fileFinished has
// returned (its failure boxes have been answered); a failure found only
// while letting go (a close that fails) may be told while the next batch
// runs.
//
// Only one job runs at a time. While it runs, the end of the session never
// cuts a file short: SIGTERM, SIGHUP, SIGINT (any number, any order; only
// SIGINT twice ends at once) or the display going away finish the files
// being wiped, start no others, and end the program with status 0 when every
// file of the job was wiped and 2 when not.
class WipeJob : public QObject {
    Q_OBJECT
public:
    // A job over copies of `files`, wiped in order through `services`.
    WipeJob(std::vector<ChosenFile> files, FileServices &services, QObject *parent = nullptr);
    ~WipeJob() override;
    WipeJob(const WipeJob &) = delete;
    WipeJob &operator=(const WipeJob &) = delete;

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

    // Folders to remove once every file is done, if they are empty by then
    // (the folders the files were put on the list with). Call before start.
    void setFoldersToRemove(std::vector<ChosenFolder> folders) { m_folders = std::move(folders); }
    // After the end: the folders that stay, each with why.
    const std::vector<std::pair<ChosenFolder, int>> &keptFolders() const { return m_keptFolders; }

    // Starts the first file. Refused, starting nothing, while another job
    // runs or when this one has already been started.
    bool start();

    bool running() const { return this == s_running; }
    static bool anyRunning() { return s_running != nullptr; }

    // The exit status the job stands for: 0 when every file was wiped.
    int exitStatus() const;

Q_SIGNALS:
    void stageReached(int index, purgix::WipeStage stage);
    void bytesWritten(int index, quint64 done, quint64 total);
    void fileFinished(int index, const purgix::WipeResult &result);
    // The whole job is over; emitted once, after the last fileFinished.
    void finished();

private:
    struct Flight;
    // The worker: every file, batch after batch.
    void wipeFiles();
    BatchProgress reportsFrom(int first);
    std::vector<WipeResult> wipeAlone(const Flight &flight);
    // How many files from `first` go in one batch.
    int batchAt(int first) const;
    // On the worker: hands the results of the files from `first` to the
    // window thread; after a failure, waits until they have been told.
    // False when the job is to stop.
    bool land(int first, std::vector<WipeResult> results);
    bool stopping();
    void onBatchDone(int first, const std::vector<WipeResult> &results, bool anyFailed);
    void onFilesDone();
    void startFolders();
    void onFoldersDone();
    // Ends the worker once the files under way are done, and waits for it.
    void stopWorker();
    void finish();
    void onEndRequested();
    [[noreturn]] void endNow() const;
    static void endAtExit();

    static WipeJob *s_running;

    const std::vector<ChosenFile> m_files;
    FileServices &m_services;
    int m_batchLimit = 1;
    std::atomic<int> m_wiped{0}; // counted by the worker as each batch lands
    bool m_started = false;
    std::thread m_worker;
    // The worker waits here after a failure until its boxes are answered.
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_goAhead = false;
    bool m_stop = false;
    bool m_tellingFailures = false; // window thread: the worker waits for it
    std::vector<ChosenFolder> m_folders;
    std::vector<std::pair<ChosenFolder, int>> m_keptFolders; // likewise
};

} // namespace purgix

Q_DECLARE_METATYPE(purgix::WipeResult)
Q_DECLARE_METATYPE(purgix::WipeStage)
