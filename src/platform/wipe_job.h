// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/wipe_worker.h"
#include "wipe/folder_removal.h"
#include "wipe/wipe_file.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace purgix {

class FileServices;

// One wipe of one or more chosen files, as a job: started once, it tells
// each stage and the bytes written, each file's result, and its own end;
// it can be asked to stop (the files under way are finished, no other
// starts). The engine runs on a worker object of its own thread while the
// window thread stays in its event loop, however long a write or sync
// blocks; reports come back as queued signals, in the order they were made.
// A file's end comes after its last report, and the ends of a batch's files
// come in order once the batch is done. After a file that failed, nothing
// more starts until every slot of fileFinished has returned (its failure
// boxes have been answered); a failure found only while releasing removed
// files (a close that fails) may be told while the next batch runs.
//
// Only one job runs at a time. While it runs, the end of the session never
// cuts a file short, and never skips the first file: SIGTERM, SIGHUP,
// SIGINT (any number, any order; only SIGINT twice ends at once) or the
// display going away finish the files being wiped, start no others, and end
// the program with status 0 when every file of the job was wiped and 2 when
// not: through the event loop, or (the display gone, the program already
// ending) at once once the files are done.
class WipeJob : public QObject {
    Q_OBJECT
public:
    // A job over copies of `files`, wiped in order through `services`.
    WipeJob(std::vector<ChosenFile> files, FileServices &services, QObject *parent = nullptr);
    ~WipeJob() override;
    WipeJob(const WipeJob &) = delete;
    WipeJob &operator=(const WipeJob &) = delete;

    static constexpr int MostFilesInABatch = WipeJobLimits::MostFilesInABatch;
    static constexpr int DescriptorsPerFileInABatch = WipeJobLimits::DescriptorsPerFileInABatch;
    static constexpr std::uint64_t LongestFileInABatch = WipeJobLimits::LongestFileInABatch;

    // Folders to remove once every file is done, if they are empty by then
    // (the folders the files were put on the list with). Call before start.
    void setFoldersToRemove(std::vector<ChosenFolder> folders) { m_folders = std::move(folders); }
    // After the end: the folders that stay, each with why.
    const std::vector<std::pair<ChosenFolder, int>> &keptFolders() const { return m_keptFolders; }
    // After the end: what the desktop kept of the wiped files (thumbnails,
    // recent lists, trash records) that could not be wiped, each with why.
    // No file's wipe failed for them; they are told once, at the end.
    const std::vector<std::pair<std::string, WipeResult>> &tracesLeft() const { return m_tracesLeft; }

    // Starts the first file. Refused, starting nothing, while another job
    // runs or when this one has already been started.
    bool start();
    // Finishes the files under way and starts no other; finished() follows.
    void requestStop();

    bool running() const { return this == s_running; }
    static bool anyRunning() { return s_running != nullptr; }

    // The exit status the job stands for: 0 when every file was wiped.
    int exitStatus() const;
    // Why the first file that was not wiped was not, in words; empty when
    // none failed so far.
    QString errorText() const { return m_errorText; }

    // For tests: runs on the worker as the job begins, before its first file.
    void setStartHook(std::function<void()> hook) { m_startHook = std::move(hook); }

Q_SIGNALS:
    void stageReached(int index, purgix::WipeStage stage);
    void bytesWritten(int index, quint64 done, quint64 total);
    void fileFinished(int index, const purgix::WipeResult &result);
    // The whole job is over; emitted once, after the last fileFinished.
    void finished();

private:
    void onBatchDone(int first, bool anyFailed, int next);
    void onFilesDone();
    void onFoldersDone();
    void finish();
    void onEndRequested();
    // Ends the program with the job's status, through the event loop.
    void endNow();
    // Waits until the worker is idle and its thread has ended.
    void stopThread();

    static WipeJob *s_running;

    std::vector<ChosenFile> m_files; // handed to the worker at start
    const int m_fileCount;
    FileServices &m_services;
    QThread m_thread;
    std::mutex m_threadEnded; // taken by the thread as it ends, and after it
    std::unique_ptr<WipeWorker> m_worker;
    std::function<void()> m_startHook;
    bool m_started = false;
    bool m_ending = false;          // the program is ending: nothing more is told or started
    bool m_tellingFailures = false; // boxes are up; the worker waits for them
    QString m_errorText;
    std::vector<ChosenFolder> m_folders; // handed to the worker at start
    bool m_hasFolders = false;
    std::vector<std::pair<ChosenFolder, int>> m_keptFolders;
    std::vector<std::pair<std::string, WipeResult>> m_tracesLeft;
};

} // namespace purgix
