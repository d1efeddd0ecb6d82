// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>

#include <initializer_list>
#include <QRect>
#include <QString>
#include <QStringList>

// Drives the X server this test runs in, as a person at it would.
namespace XSession {

// Runs xdotool with `arguments`; returns what it printed, trimmed.
QString xdotool(const QStringList &arguments, int timeoutMs = 15000);

// The id of the first window whose title is `title`, waiting up to
// `timeoutMs` for it to be mapped; empty when none came.
QString waitForWindow(const QString &title, int timeoutMs = 15000);

// waitForWindow, and then until the program has handled what it was sent
// so far (waitUntilAnswering): ready for a person's keys and clicks.
QString waitForReadyWindow(const QString &title, int timeoutMs = 15000);

// Waits up to `timeoutMs` for `window` to be gone from the screen.
bool waitForWindowGone(const QString &window, int timeoutMs = 15000);

// Waits until the program behind `window` has handled everything sent to it
// so far: it answers a ping only from its event loop, after the events
// queued before it. False when it did not answer within `timeoutMs`.
bool waitUntilAnswering(const QString &window, int timeoutMs = 5000);

// Gives `window` the keyboard focus and types `keys` (xdotool key names).
void typeInto(const QString &window, const QString &keys);

// Types `keys` (xdotool key names, blank-separated) into whatever has the
// keyboard, `delayMs` apart, as a person would, and lets the program take
// them in.
void pressKeys(const QString &keys, int delayMs = 150);

// Sends `window` the window manager's close request (WM_DELETE_WINDOW), as
// its close button or Alt+F4 would.
void requestClose(const QString &window);

// Pings `window` as a desktop does to tell whether a program still answers
// (_NET_WM_PING); returns the milliseconds until it answered, or -1 when it
// did not answer within `timeoutMs`.
int ping(const QString &window, int timeoutMs = 5000);

// Saves the whole screen as a PNG in the build tree, for a failed run.
QString saveScreenshot(const QString &name);

// What the window manager lets a person do with `window`
// (_NET_WM_ALLOWED_ACTIONS), as "CLOSE", "MINIMIZE", "MAXIMIZE_HORZ" ….
QStringList allowedActions(const QString &window);

// Ends each of `processes` that still runs (a test's program, its helpers).
void stopProcesses(std::initializer_list<QProcess *> processes);

// Whether `window` is the one with the keyboard, as the window manager
// says (_NET_ACTIVE_WINDOW).
bool isActive(const QString &window);
// The same with or without a window manager: without one, whether the X
// input focus is on `window`.
bool hasKeyboard(const QString &window);

// Where `window` is on the screen, frame left out; empty when unknown.
QRect windowGeometry(const QString &window);

// An X server of the test's own, with a window manager on it if asked for,
// made this process's display (and so its children's) for as long as it
// lives: a test may end it, as a logout does.
class OwnDisplay {
public:
    explicit OwnDisplay(bool withWindowManager = false);
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay &) = delete;
    OwnDisplay &operator=(const OwnDisplay &) = delete;

    // Whether the server (and the window manager) came up.
    bool isReady() const { return m_ready; }
    // Ends the X server at once: every connection to it breaks.
    void kill();

private:
    QProcess m_server;
    QProcess m_windowManager;
    QByteArray m_previousDisplay;
    bool m_ready = false;
};

} // namespace XSession
