// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wipe_run.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace purgix {
namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The run in progress, for the signal and exit handlers.
std::atomic<WipeRun *> currentRun{nullptr};
// Written by the signal handler, read on the window thread.
int signalPipe[2] = {-1, -1};
std::atomic<int> signalsSeen{0};
struct sigaction previousActions[std::size(EndingSignals)];

extern "C" void onEndingSignal(int signal)
{
    if (signalsSeen.fetch_add(1) > 0)
        ::_exit(128 + signal); // asked twice: at once
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

WipeRun::WipeRun(int files)
    : m_files(files)
{
    static const bool prepared = [] {
        // The toolkit ends the program with exit() when the display goes
        // away; this handler, registered after the toolkit's own, runs first.
        std::atexit(&WipeRun::endAtExit);
        return ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0;
    }();
    currentRun = this;
    signalsSeen = 0;
    if (!prepared)
        return;
    m_signals = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_signals, &QSocketNotifier::activated, this, &WipeRun::onSignal);
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
        ::sigaction(EndingSignals[i], &action, &previousActions[i]);
}

WipeRun::~WipeRun()
{
    if (m_worker.joinable())
        m_worker.join();
    if (m_signals) {
        for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
            ::sigaction(EndingSignals[i], &previousActions[i], nullptr);
    }
    currentRun = nullptr;
}

WipeResult WipeRun::wipe(const ChosenFile &chosen, const WipeProgress &progress, FileServices &files)
{
    // Reports are queued to this object and delivered in the order they
    // were made; the end of the wipe is queued after the last of them. A
    // report that would arrive once this call is over is dropped.
    auto current = std::make_shared<bool>(true);
    const auto deliver = [this, current](std::function<void()> report) {
        QMetaObject::invokeMethod(
            this, [current, report = std::move(report)] { if (*current) report(); }, Qt::QueuedConnection);
    };
    WipeProgress posted;
    if (progress.stage)
        posted.stage = [&progress, deliver](WipeStage stage) { deliver([&progress, stage] { progress.stage(stage); }); };
    if (progress.bytes)
        posted.bytes = [&progress, deliver](std::uint64_t done, std::uint64_t total) {
            deliver([&progress, done, total] { progress.bytes(done, total); });
        };

    QEventLoop loop;
    m_worker = std::thread([this, &chosen, posted, &files, &loop] {
        m_result = WipeFile(chosen, posted, files);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    m_worker.join();
    *current = false;
    account(m_result);
    if (m_endRequested)
        endNow();
    return m_result;
}

void WipeRun::account(const WipeResult &result)
{
    ++m_done;
    m_failed = m_failed || !result.succeeded();
}

void WipeRun::onSignal()
{
    char byte;
    while (::read(signalPipe[0], &byte, 1) > 0) {
    }
    if (wiping())
        m_endRequested = true; // once the file is finished
    else
        endNow();
}

void WipeRun::endNow() const
{
    std::fflush(nullptr);
    std::_Exit(m_done == m_files && !m_failed ? 0 : 2);
}

void WipeRun::endAtExit()
{
    WipeRun *run = currentRun;
    if (!run)
        return;
    // The display went away (or something else ended the program) during a
    // run: the file being wiped is finished first.
    if (run->m_worker.joinable()) {
        run->m_worker.join();
        run->account(run->m_result);
    }
    run->endNow();
}

} // namespace purgix
