// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

class QObject;

namespace purgix {

// The end of the session while a wipe job runs. SIGTERM, SIGHUP and SIGINT,
// in any number and order, are one request: finish the file being wiped,
// start no other. Only SIGINT twice (a person pressing Ctrl+C again) ends
// the program at once. SIGXFSZ is ignored meanwhile, so that a write past
// the file-size limit fails with EFBIG instead of killing the program.
//
// The handler only sets a flag and wakes the window thread; `onRequest`
// then runs there, through the event loop.
class SessionSignals {
public:
    // Installs the handlers until disarm(); false, with the reason on
    // standard error, when the system refused one.
    static bool arm(QObject *context, std::function<void()> onRequest);
    // What a second Ctrl+C ends the program with, from now until the next
    // arm(): `status` (else 130) and `line` on standard error.
    static void endAtOnceWith(int status, const std::string &line);
    // Puts back the handlers that were there before arm().
    static void disarm();
    // Whether an end was asked for since arm(); never missed, however close
    // to a file's end the signal came.
    static bool endRequested();
    // Keeps the ending signals away from the calling thread (a worker), so
    // that the window thread alone takes them.
    static void blockInThisThread();
};

} // namespace purgix
