// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/wipe_file.h"

#include <QObject>

#include <thread>
#include <vector>

namespace purgix {

class FileServices;

// One wipe of one or more chosen files, run beside the windows: each file is
// wiped on a worker thread while the window thread stays in its own event
// loop, however long a write or sync blocks. Reports reach the window thread
// as signals, in the order they were made; a file's end comes after its
// last report, and the next file starts only once every slot of
// fileFinished has returned (a failure box has been answered).
//
// Only one job runs at a time. While it runs, the end of the session never
// cuts a file short: SIGTERM, SIGHUP, SIGINT (any number, any order; only
// SIGINT twice ends at once) or the display going away finish the file
// being wiped, start no other, and end the program with status 0 when every
// file of the job was wiped and 2 when not.
class WipeJob : public QObject {
    Q_OBJECT
public:
    // A job over copies of `files`, wiped in order through `services`.
    WipeJob(std::vector<ChosenFile> files, FileServices &services, QObject *parent = nullptr);
    ~WipeJob() override;
    WipeJob(const WipeJob &) = delete;
    WipeJob &operator=(const WipeJob &) = delete;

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
    void startFile();
    void onFileDone();
    // Counts the file just finished, from its result.
    void account();
    void finish();
    void onEndRequested();
    [[noreturn]] void endNow() const;
    static void endAtExit();

    static WipeJob *s_running;

    const std::vector<ChosenFile> m_files;
    FileServices &m_services;
    int m_index = -1;
    int m_wiped = 0;
    bool m_started = false;
    std::thread m_worker;
    WipeResult m_result; // written by the worker before it reports its end
};

} // namespace purgix

Q_DECLARE_METATYPE(purgix::WipeResult)
Q_DECLARE_METATYPE(purgix::WipeStage)
