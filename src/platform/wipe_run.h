// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/wipe_file.h"

#include <QObject>

#include <memory>
#include <thread>

class QSocketNotifier;

namespace purgix {

class FileServices;

// The wipes of one command: each file is wiped on a thread of its own while
// the window thread stays in its event loop, so the windows repaint and
// answer the window manager and screen readers however long a write or sync
// blocks. Stage and byte reports reach the caller's progress on the window
// thread, in order, before wipe() returns.
//
// While a run lives, the end of the session never cuts a file short: on
// SIGTERM, SIGHUP or SIGINT, or when the display goes away, the file being
// wiped is finished and the program then ends, with status 0 if every file
// of the run was wiped and 2 if any was not; no further file is started. A
// second signal ends the program at once.
class WipeRun : public QObject {
    Q_OBJECT
public:
    // A run of `files` files.
    explicit WipeRun(int files);
    ~WipeRun() override;
    WipeRun(const WipeRun &) = delete;
    WipeRun &operator=(const WipeRun &) = delete;

    // Wipes `chosen` beside the windows and returns how it went.
    WipeResult wipe(const ChosenFile &chosen, const WipeProgress &progress, FileServices &files);

    // Whether a file is being wiped at this moment.
    bool wiping() const { return m_worker.joinable(); }

private:
    void onSignal();
    void account(const WipeResult &result);
    [[noreturn]] void endNow() const;
    static void endAtExit();

    const int m_files;
    int m_done = 0;
    bool m_failed = false;
    bool m_endRequested = false;
    std::thread m_worker;
    WipeResult m_result;
    QSocketNotifier *m_signals = nullptr;
};

} // namespace purgix
