// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/folder_removal.h"
#include "wipe/wipe_file.h"

#include <QObject>

#include <thread>
#include <vector>

namespace purgix {

class FileServices;

// One wipe of one or more chosen files, run beside the windows: the files
// are wiped on a worker thread while the window thread stays in its own
// event loop, however long a write or sync blocks. Small files that follow
// one another are wiped in batches that share their syncs (many small files
// go at the device's pace, not at one sync per step); any other file is
// wiped by itself. Reports reach the window thread as signals, in the order they
// were made; a file's end comes after its last report, the ends of a
// batch's files come in order once the batch is done, and the next batch
// starts only once every slot of fileFinished has returned (failure boxes
// have been answered).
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
    // directory, the file, and pass 2's file).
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
    void startBatch();
    void onBatchDone();
    void startFolders();
    void onFoldersDone();
    // Counts the files just finished, from their results.
    void account();
    void finish();
    void onEndRequested();
    [[noreturn]] void endNow() const;
    static void endAtExit();

    static WipeJob *s_running;

    const std::vector<ChosenFile> m_files;
    FileServices &m_services;
    int m_index = -1; // the batch's first file
    int m_count = 0;  // how many files the batch holds
    int m_batchLimit = 1;
    int m_wiped = 0;
    bool m_started = false;
    std::thread m_worker;
    std::vector<WipeResult> m_results; // written by the worker before it reports its end
    std::vector<ChosenFolder> m_folders;
    std::vector<std::pair<ChosenFolder, int>> m_keptFolders; // likewise
};

} // namespace purgix

Q_DECLARE_METATYPE(purgix::WipeResult)
Q_DECLARE_METATYPE(purgix::WipeStage)
