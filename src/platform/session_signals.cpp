// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session_signals.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace purgix {
namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

int wakePipe[2] = {-1, -1};
std::atomic<bool> endAsked{false};
std::atomic<bool> interruptSeen{false};
bool armed = false;
// What a second Ctrl+C ends with: its status, and a line for the terminal,
// made before any signal can come.
int atOnceStatus = 128 + SIGINT;
char atOnceLine[1024];
std::size_t atOnceLength = 0;
struct sigaction previousActions[std::size(EndingSignals)];
struct sigaction previousFileSizeAction;
QSocketNotifier *notifier = nullptr;

extern "C" void onEndingSignal(int signal)
{
    const int savedErrno = errno;
    if (signal == SIGINT && interruptSeen.exchange(true)) {
        // Ctrl+C pressed again: at once.
        [[maybe_unused]] const ssize_t said = ::write(STDERR_FILENO, atOnceLine, atOnceLength);
        ::_exit(atOnceStatus);
    }
    endAsked = true;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

bool install(int signal, const struct sigaction &action, struct sigaction *previous)
{
    if (::sigaction(signal, &action, previous) == 0)
        return true;
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    const QString line = QCoreApplication::translate("purgix::SessionSignals", "purgix: cannot take signal %1: %2\n")
                             .arg(QString::fromLatin1(::sigabbrev_np(signal)), reason);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    return false;
}

} // namespace

bool SessionSignals::arm(QObject *context, std::function<void()> onRequest)
{
    if (armed)
        disarm();
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        const QString line = QCoreApplication::translate("purgix::SessionSignals",
                                                         "purgix: cannot watch for the end of the session: %1\n")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)));
        std::fputs(line.toLocal8Bit().constData(), stderr);
        return false;
    }
    char drained;
    while (::read(wakePipe[0], &drained, 1) > 0) {
    }
    endAsked = false;
    interruptSeen = false;
    atOnceStatus = 128 + SIGINT;
    atOnceLength = 0;
    notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [onRequest = std::move(onRequest)] {
        char byte;
        while (::read(wakePipe[0], &byte, 1) > 0) {
        }
        onRequest();
    });

    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool all = true;
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
        all = install(EndingSignals[i], action, &previousActions[i]) && all;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    all = install(SIGXFSZ, ignore, &previousFileSizeAction) && all;
    armed = true;
    return all;
}

void SessionSignals::endAtOnceWith(int status, const std::string &line)
{
    atOnceStatus = status;
    atOnceLength = std::min(line.size(), sizeof atOnceLine);
    std::memcpy(atOnceLine, line.data(), atOnceLength);
}

// Leaves endAsked as it is: WipeJob::finish() disarms first and asks endRequested() afterwards.
// Only the next arm() clears it.
void SessionSignals::disarm()
{
    if (!armed)
        return;
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
        ::sigaction(EndingSignals[i], &previousActions[i], nullptr);
    ::sigaction(SIGXFSZ, &previousFileSizeAction, nullptr);
    delete notifier;
    notifier = nullptr;
    armed = false;
}

bool SessionSignals::endRequested()
{
    return endAsked;
}

void SessionSignals::blockInThisThread()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals)
        sigaddset(&set, signal);
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace purgix
