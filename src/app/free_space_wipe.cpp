// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/free_space_wipe.h"

#include "app/exit_status.h"
#include "platform/display_name.h"
#include "platform/handed_over_path.h"
#include "platform/session_signals.h"
#include "ui/start/progress_window.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/wipe_texts.h"
#include "wipe/file_services.h"

#include <QLocale>
#include <QProgressDialog>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace purgix {
namespace {

// Overwrites the free space of the drive that holds a given path. start() finds a folder to fill,
// measures the space, asks, and starts a worker thread; a timer then drives showProgress() on the
// object's own thread. The worker fills through the descriptor m_folder, reports through m_watch
// and leaves its result in m_outcome, which onDone() reads after joining it. Cancelling only sets
// a flag in m_watch, so whoever needs the fill to be over must also join the worker.
QString Size(std::uint64_t bytes)
{
    return QLocale().formattedDataSize(qint64(bytes));
}

// The device of `path` and whether it is where a mount begins, looked at
// as the engine looks at files.
bool LookAt(const QByteArray &path, dev_t &device, bool &mountRoot)
{
    FileStatus status;
    if (SystemFileServices().statAt(AT_FDCWD, path.toStdString(), status) != 0)
        return false;
    device = status.device;
    mountRoot = status.mountRoot;
    return true;
}

} // namespace

FreeSpaceWipe *FreeSpaceWipe::s_filling = nullptr;

FreeSpaceWipe::FreeSpaceWipe(QByteArray argument, MessageBoxes &boxes, QObject *parent)
    : QObject(parent)
    , m_argument(std::move(argument))
    , m_boxes(boxes)
{
}

FreeSpaceWipe::~FreeSpaceWipe()
{
    // The worker uses m_folder, so it is joined before the descriptor is closed. Clearing
    // s_filling keeps endAtExit() from reaching a destroyed object.
    cancel();
    if (m_worker.joinable())
        m_worker.join();
    if (s_filling == this)
        s_filling = nullptr;
    if (m_folder >= 0)
        ::close(m_folder);
}

QString FreeSpaceWipe::findPlace(const QByteArray &path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return ErrorWords(errno);
    QByteArray folder = path;
    // For anything but a folder, the folder it lies in is taken: "/mnt/usb/a.txt" gives
    // "/mnt/usb". The minimum of 1 keeps the slash, so that "/a.txt" gives "/" and not an empty
    // path. A link to a folder counts as a link here, since lstat() does not follow it.
    if (!S_ISDIR(st.st_mode))
        folder = path.left(std::max<qsizetype>(path.lastIndexOf('/'), 1));
    // The mount point: up from the folder while the parent is on the same
    // mount. It names the drive; the fill goes there where it may write.
    dev_t device = 0;
    bool root = false;
    if (!LookAt(folder, device, root))
        return ErrorWords(errno);
    m_mountPoint = folder;
    // From "/mnt/usb/docs" on a drive mounted at "/mnt/usb", one step up reaches a mount root and
    // the climb ends there. A parent on another device, or one that cannot be looked at, also ends
    // it, at the last folder that qualified.
    while (!root && m_mountPoint != "/") {
        const QByteArray parent = m_mountPoint.left(std::max<qsizetype>(m_mountPoint.lastIndexOf('/'), 1));
        dev_t parentDevice = 0;
        bool parentRoot = false;
        if (!LookAt(parent, parentDevice, parentRoot) || parentDevice != device)
            break;
        m_mountPoint = parent;
        root = parentRoot;
    }
    // The mount point is tried first; the folder itself serves a user who may write there but not
    // at the top of the drive.
    for (const QByteArray &place : {m_mountPoint, folder}) {
        const int fd = ::open(place.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat held {};
        // Checked on the open descriptor, so the answer holds for the very folder that will be
        // filled. Creating files in a folder takes both write and search permission, judged here
        // for the effective user.
        if (fd >= 0 && ::fstat(fd, &held) == 0 && held.st_dev == device
            && ::faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) == 0) {
            // The descriptor stays open and belongs to the object from here on; the empty string
            // returned means success.
            m_folder = fd;
            return {};
        }
        if (fd >= 0)
            ::close(fd);
    }
    return QStringLiteral("You may not write in ") + DisplayName(folder) + QLatin1Char('.');
}

QString FreeSpaceWipe::question() const
{
    QString text = QStringLiteral("Do you really want to overwrite all free space of the drive holding ") + m_shownPath
                   + QStringLiteral("?\r\rDrive: ") + DisplayName(m_mountPoint) + QStringLiteral(" (")
                   + QString::fromStdString(m_look.typeName) + QStringLiteral("), ") + Size(m_look.freeBytes)
                   + QStringLiteral(" free.\rWhile it is filled the drive is full: other programs may find no room "
                                    "for a moment.");
    if (m_look.reservedBytes > 0)
        text += QStringLiteral("\rThe ") + Size(m_look.reservedBytes)
                + QStringLiteral(" kept for the administrator (root) are out of reach when not run as root.");
    text += QStringLiteral("\rNot reached: journals, snapshots that still exist, and the spare blocks of flash memory.");
    return text;
}

std::optional<int> FreeSpaceWipe::start()
{
    const HandedOverPath handedOver = PathFromArgument(m_argument);
    m_shownPath = DisplayName(handedOver.path.isEmpty() ? m_argument : handedOver.path);
    const QString refusedAs = QStringLiteral("The free space of the drive holding ") + m_shownPath
                              + QStringLiteral(" cannot be wiped.\r");
    // An empty refusal means nothing stands in the way so far. LookAtFreeSpace() therefore runs
    // only after findPlace() has set m_folder.
    QString refusal = handedOver.refusal.isEmpty() ? findPlace(handedOver.path) : handedOver.refusal;
    if (refusal.isEmpty()) {
        m_look = LookAtFreeSpace(m_folder);
        refusal = m_look.error != 0 ? ErrorWords(m_look.error) : QString::fromStdString(m_look.refusal);
    }
    if (!refusal.isEmpty()) {
        m_boxes.show(refusedAs + refusal, MessageStyle::Stop);
        return ExitStatus::WipeFailed;
    }
    if (m_boxes.show(question(), MessageStyle::YesNoQuestion) != MessageAnswer::Yes)
        return ExitStatus::Declined;
    // What a run that was killed left, first: it is no user's file.
    RemoveFreeSpaceLeftovers(SystemFileServices(), m_folder);
    // Measured again, since removing leftovers can change the free space; showProgress() takes its
    // total from this look.
    m_look = LookAtFreeSpace(m_folder);

    m_window = MakeProgressWindow(QStringLiteral("Overwriting the free space of ") + DisplayName(m_mountPoint)
                                      + QStringLiteral("..."),
                                  1000, "freeSpace");
    m_window->setMinimumDuration(0);
    connect(m_window.get(), &QProgressDialog::canceled, this, &FreeSpaceWipe::cancel);
    m_tick.setInterval(250);
    connect(&m_tick, &QTimer::timeout, this, &FreeSpaceWipe::showProgress);
    m_tick.start();
    SessionSignals::arm(this, [this] {
        // Makes onDone() skip the box about a cancelled wipe when the session itself is ending.
        m_sessionEnded = true;
        cancel();
    });
    // A local static is initialised once, so the handler is registered once however many wipes are
    // started. It finds the running one through s_filling.
    static const bool exitHandled = [] {
        // The toolkit ends the program with exit() when the display goes
        // away; this handler, registered after the toolkit's own, runs first.
        return std::atexit(&FreeSpaceWipe::endAtExit) == 0;
    }();
    Q_UNUSED(exitHandled);
    s_filling = this;
    m_clock.start();
    m_worker = std::thread([this] {
        SessionSignals::blockInThisThread();
        m_outcome = FillFreeSpace(SystemFileServices(), m_folder, m_watch);
        // Queued to this object's thread, because onDone() joins the worker and touches widgets.
        QMetaObject::invokeMethod(this, &FreeSpaceWipe::onDone, Qt::QueuedConnection);
    });
    return std::nullopt;
}

void FreeSpaceWipe::showProgress()
{
    // What is written counts the part that ext4 and XFS make it fill twice.
    const std::uint64_t written = m_watch.written.load();
    // At least 1, as the bar's value is divided by it.
    const std::uint64_t total = std::max<std::uint64_t>(m_look.freeBytes + m_look.refillBytes, 1);
    QString text = QStringLiteral("Overwriting the free space of ") + DisplayName(m_mountPoint)
                   + QStringLiteral("...\n") + Size(std::min(written, total)) + QStringLiteral(" of ") + Size(total)
                   + QStringLiteral(" written");
    const qint64 elapsed = m_clock.elapsed();
    if (written > 0 && written < total && elapsed > 2000) {
        // The rate so far is carried forward: 2 GB of 8 GB written in 60000 ms leaves 6 * 60000 /
        // 2 / 1000 = 180 seconds, shown as 3 minutes. Below 120 the seconds are shown, never fewer
        // than 1.
        const auto left = qint64(double(total - written) * double(elapsed) / double(written) / 1000.0);
        text += left >= 120 ? QStringLiteral(", about %1 minutes left").arg(left / 60)
                            : QStringLiteral(", about %1 seconds left").arg(std::max<qint64>(left, 1));
    }
    m_window->setLabelText(text);
    // Held at 999 of 1000: by default a QProgressDialog resets and hides itself on reaching its
    // maximum, and the fill is over only when onDone() runs.
    m_window->setValue(int(std::min<std::uint64_t>(written * 1000 / total, 999)));
}

void FreeSpaceWipe::onDone()
{
    m_worker.join();
    s_filling = nullptr;
    m_tick.stop();
    // The exchange below leaves -1 in m_folder, so the destructor does not close the descriptor a
    // second time.
    SessionSignals::disarm();
    // The drive is let go of: it may be unmounted once the wipe is over.
    ::close(std::exchange(m_folder, -1));
    m_window.reset();
    int status = ExitStatus::Done;
    // An error is reported ahead of a cancel, so a run with both shows the failed step.
    if (m_outcome.error != 0) {
        status = ExitStatus::WipeFailed;
        m_boxes.show(QStringLiteral("The free space of the drive holding ") + m_shownPath
                         + QStringLiteral(" could not be wiped: ") + QString::fromStdString(m_outcome.failedStep)
                         + QStringLiteral(": ") + ErrorWords(m_outcome.error)
                         + QStringLiteral("\rNothing of the fill is left on the drive."),
                     MessageStyle::Stop);
    } else if (m_outcome.cancelled) {
        status = ExitStatus::WipeFailed;
        if (!m_sessionEnded)
            m_boxes.show(QStringLiteral("The free space wipe was cancelled before it was done. Nothing of the fill "
                                        "is left on the drive."),
                         MessageStyle::Ok);
    } else {
        m_boxes.show(QStringLiteral("The free space of ") + DisplayName(m_mountPoint) + QStringLiteral(" (")
                         + Size(m_outcome.written) + QStringLiteral(") has been overwritten."),
                     MessageStyle::Ok);
    }
    Q_EMIT finished(status);
}

void FreeSpaceWipe::endAtExit()
{
    FreeSpaceWipe *wipe = s_filling;
    if (!wipe)
        return;
    wipe->cancel();
    // Waits until FillFreeSpace() has returned. The onDone() it queues does not run here, as no
    // event loop is entered again.
    wipe->m_worker.join();
    // _Exit() runs no further exit handlers and need not flush buffered output, so that is done
    // first.
    std::fflush(nullptr);
    std::_Exit(ExitStatus::WipeFailed);
}

} // namespace purgix
