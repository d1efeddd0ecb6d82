// SPDX-License-Identifier: GPL-3.0-or-later
#include "x_session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace XSession {

// Blocks until the tool ends or `timeoutMs` runs out. The exit status is not looked at: a search
// without a match and a tool that never started both come back as empty text, which callers take
// as "nothing found".
QString xdotool(const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(timeoutMs))
        process.kill();
    // Trimming drops the last newline, so that a single window id can be compared with ==;
    // newlines between several ids stay, for callers to split at.
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Kills outright, in the order given, so a client belongs before the server it talks to. Waiting
// for the end also leaves each QProcess ready to be started again.
void stopProcesses(std::initializer_list<QProcess *> processes)
{
    for (QProcess *process : processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

void pressKeys(const QString &keys, int delayMs)
{
    // Each blank-separated word becomes an argument of its own: "Tab Tab Home" sends three keys,
    // "shift+Tab" one chord.
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + keys.split(u' '));
    // Unlike a plain sleep, this keeps the test's own event loop running meanwhile.
    QTest::qWait(300);
}

QString waitForWindow(const QString &title, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The deadline is looked at between searches only; a timeout of 0 returns empty without
    // searching once.
    while (!deadline.hasExpired()) {
        // xdotool takes the name as a regular expression: escaped and anchored, "Help" does not
        // also find "Help Index".
        const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                     QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')});
        if (!ids.isEmpty())
            return ids.split(QLatin1Char('\n')).first();
        QThread::msleep(100);
    }
    return {};
}

bool waitForWindowGone(const QString &window, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QString visible = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral(".*")});
        // Whole lines are compared, so id 123 is not found in 1234. A window that is merely hidden
        // counts as gone too, since only visible ones are listed.
        if (!visible.split(QLatin1Char('\n')).contains(window))
            return true;
        QThread::msleep(50);
    }
    return false;
}

void typeInto(const QString &window, const QString &keys)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    waitUntilAnswering(window); // the toolkit has taken the focus change before the keys
    // `keys` goes over as one argument, not split as in pressKeys: it holds one key or chord.
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), keys});
}

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // The 0 has the server create a name it does not know yet, so XCB_ATOM_NONE means that the
    // request itself failed. The reply is the caller's to free, and free() accepts a null one.
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// A WM_PROTOCOLS message to `window`, as a window manager sends it.
xcb_client_message_event_t protocolMessage(xcb_connection_t *connection, xcb_window_t window, const char *protocol)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the data five 32-bit words; those not set below stay zero.
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, protocol);
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = window;
    return message;
}

} // namespace

void requestClose(const QString &window)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // Ids are the decimal text xdotool prints; a hexadecimal "0x1a" would be read as 0.
    const auto target = xcb_window_t(window.toULong());
    const xcb_client_message_event_t message = protocolMessage(connection, target, "WM_DELETE_WINDOW");
    // With an empty event mask the server delivers to the client that created the window, so this
    // works without a window manager. The program may still ask something first: waitForWindowGone
    // tells when it has really closed.
    xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    // A round trip: the server has handled the request before we hang up.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

int ping(const QString &window, int timeoutMs)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The answer goes to the root window, to the window manager (which
    // redirects its substructure) and to whoever watches its structure.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Chosen before the ping is sent, or a quick answer could pass unseen. Event masks are kept
    // per client, so other programs' choices on the root window stay as they are.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const auto target = xcb_window_t(window.toULong());
    const xcb_atom_t pingAtom = atom(connection, "_NET_WM_PING");
    xcb_client_message_event_t message = protocolMessage(connection, target, "_NET_WM_PING");
    message.data.data32[1] = 4242; // the timestamp the answer carries back
    xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    // xcb only queues requests; without the flush the ping could stay in the buffer while the loop
    // below waits for its answer.
    xcb_flush(connection);

    QElapsedTimer clock;
    clock.start();
    int answeredAfter = -1;
    while (answeredAfter < 0 && clock.elapsed() < timeoutMs) {
        // Polling never blocks, so the loop can keep its time limit; the sleep makes the result
        // exact to about 5 ms.
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            QThread::msleep(5);
            continue;
        }
        // The top bit marks an event sent by a client, as the answer is: 161 & 0x7f is 33,
        // XCB_CLIENT_MESSAGE.
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto *answer = reinterpret_cast<xcb_client_message_event_t *>(event);
            if (answer->data.data32[0] == pingAtom && answer->data.data32[1] == 4242)
                answeredAfter = int(clock.elapsed());
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    return answeredAfter;
}

QStringList allowedActions(const QString &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    xprop.waitForFinished(5000);
    // "_NET_WM_ALLOWED_ACTIONS(ATOM) = _NET_WM_ACTION_MOVE, _NET_WM_ACTION_CLOSE"
    const QString answer = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    QStringList actions;
    // Without a "=", indexOf gives -1 and mid(0) keeps the whole text; the prefix test below then
    // drops it, so a window without the property gives an empty list.
    for (QString atom : answer.mid(answer.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        atom = atom.trimmed();
        if (atom.startsWith(QLatin1String("_NET_WM_ACTION_")))
            actions << atom.mid(15);
    }
    return actions;
}

namespace {
// Declared ahead for hasKeyboard; the definition further down is in the same unnamed namespace.
bool windowManagerRunning();
} // namespace

bool isActive(const QString &window)
{
    // Both sides are decimal ids as text; `window` must not be empty, or it would equal an empty
    // answer.
    return xdotool({QStringLiteral("getactivewindow")}) == window;
}

bool hasKeyboard(const QString &window)
{
    // A window manager tells which window is active; without one, the X
    // server's input focus is the only word on it.
    if (windowManagerRunning())
        return isActive(window);
    return xdotool({QStringLiteral("getwindowfocus")}) == window;
}

QRect windowGeometry(const QString &window)
{
    // "X=…", "Y=…", "WIDTH=…", "HEIGHT=…", one a line.
    QHash<QString, int> values;
    const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    for (const QString &line : shell.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // "WIDTH=640" is stored as WIDTH and 640; lines without a key before the "=" are passed
        // over.
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    if (!values.contains(QStringLiteral("WIDTH")))
        return {};
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

namespace {

// Whether a window manager has announced itself on the display.
bool windowManagerRunning()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, and that one has to be disconnected as
    // well.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    // A missing property still brings a reply, of length 0, so the reply alone proves nothing.
    const bool running = reply && xcb_get_property_value_length(reply) > 0;
    std::free(reply);
    xcb_disconnect(connection);
    return running;
}

bool displayAnswers()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}

} // namespace

// Every early return leaves m_ready false, so a test must ask isReady() before it relies on the
// display.
OwnDisplay::OwnDisplay(bool withWindowManager)
    : m_previousDisplay(qgetenv("DISPLAY"))
{
    // The server picks a free display itself and tells its number; it must
    // not reset whenever its last client (a probe of ours) hangs up.
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    // One deadline covers all the steps: server, first connection and window manager share the 15
    // seconds.
    const QDeadlineTimer deadline(15000);
    QByteArray number;
    // The number may come in pieces; only the newline shows it is whole, or "99" might be taken
    // for "9".
    while (!number.endsWith('\n') && m_server.waitForReadyRead(int(deadline.remainingTime())))
        number += m_server.readAllStandardOutput();
    if (!number.endsWith('\n'))
        return;
    // "99\n" becomes ":99". This has to come before the probes and the window manager, which find
    // the server through DISPLAY.
    qputenv("DISPLAY", ':' + number.trimmed());
    while (!displayAnswers() && !deadline.hasExpired())
        QThread::msleep(50);
    if (deadline.hasExpired())
        return;
    if (withWindowManager) {
        m_windowManager.setProcessChannelMode(QProcess::ForwardedChannels);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!m_windowManager.waitForStarted())
            return;
        // A started process does not manage windows yet; its announcement on the root window is
        // what counts.
        while (!windowManagerRunning() && !deadline.hasExpired())
            QThread::msleep(50);
        if (deadline.hasExpired())
            return;
    }
    m_ready = true;
}

OwnDisplay::~OwnDisplay()
{
    // The window manager goes first, while its server still runs. Each gets 5 seconds to end by
    // itself before it is killed.
    for (QProcess *process : {&m_windowManager, &m_server}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
    qputenv("DISPLAY", m_previousDisplay);
}

void OwnDisplay::kill()
{
    // DISPLAY keeps naming the dead server, and isReady() stays true, until the destructor has
    // run.
    m_server.kill();
    m_server.waitForFinished(5000);
}

bool waitUntilAnswering(const QString &window, int timeoutMs)
{
    // An answer within the first millisecond counts as 0, hence >= 0.
    return ping(window, timeoutMs) >= 0;
}

QString waitForReadyWindow(const QString &title, int timeoutMs)
{
    const QString window = waitForWindow(title, timeoutMs);
    // A window that appears but stays silent also gives an empty result. The ping has its own 5
    // seconds on top of `timeoutMs`.
    return !window.isEmpty() && waitUntilAnswering(window) ? window : QString();
}

QString saveScreenshot(const QString &name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name + QStringLiteral(".png"));
    // Without a GUI application there is no screen: nothing is saved, yet the path is returned all
    // the same.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(path);
    return path;
}

} // namespace XSession
