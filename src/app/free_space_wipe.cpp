// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/free_space_wipe.h"

#include "app/exit_status.h"
#include "platform/display_name.h"
#include "platform/handed_over_path.h"
#include "platform/paths.h"
#include "platform/program_end.h"
#include "platform/session_signals.h"
#include "ui/start/progress_window.h"
#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/translations.h"
#include "ui/toolkit/wipe_texts.h"
#include "wipe/file_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProgressDialog>

#include <cerrno>
#include <climits>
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

// The path the kernel knows for the folder `fd` is open on.
QByteArray PathOfDescriptor(int fd)
{
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    return length > 0 ? QByteArray(target, length) : QByteArray("/");
}

} // namespace

FreeSpaceWipe::FreeSpaceWipe(QByteArray argument, MessageBoxes &boxes, QObject *parent)
    : QObject(parent)
    , m_argument(std::move(argument))
    , m_boxes(boxes)
    , m_work(QStringLiteral("freeSpace"))
{
    connect(&m_work, &BackgroundWork::done, this, &FreeSpaceWipe::onDone);
}

FreeSpaceWipe::~FreeSpaceWipe()
{
    cancel();
    m_work.wait();
    ProgramEnd::release(this);
    if (m_folder >= 0)
        ::close(m_folder);
}

QString FreeSpaceWipe::findPlace(const QByteArray &path)
{
    // A file stands for the folder it lies in.
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return ErrorWords(errno);
    QByteArray folder = path;
    if (!S_ISDIR(st.st_mode))
        folder = FolderOf(path);
    const int given = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (given < 0)
        return ErrorWords(errno);
    // The mount's root: up from the folder, by descriptor, while the folder
    // above is on the same mount. It names the drive; the fill goes there
    // where it may write, else in the folder given.
    FileServices &files = SystemFileServices();
    FileStatus status;
    int top = ::dup(given);
    while (top >= 0 && files.statOpen(top, status) == 0 && !status.mountRoot) {
        const int up = ::openat(top, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        FileStatus above;
        if (up < 0 || files.statOpen(up, above) != 0 || above.device != status.device
            || (above.inode == status.inode)) {
            if (up >= 0)
                ::close(up);
            break;
        }
        ::close(std::exchange(top, up));
    }
    m_mountPoint = PathOfDescriptor(top);
    const dev_t device = status.device;
    for (const int place : {top, given}) {
        FileStatus held;
        if (m_folder < 0 && files.statOpen(place, held) == 0 && held.device == device
            && ::faccessat(place, ".", W_OK | X_OK, AT_EACCESS) == 0)
            m_folder = ::dup(place);
    }
    ::close(top);
    ::close(given);
    if (m_folder >= 0) {
        m_fillPlace = PathOfDescriptor(m_folder);
        return {};
    }
    return tr("You may not write in %1.").arg(DisplayName(folder));
}

QString FreeSpaceWipe::question() const
{
    // Short lines, each read on its own: the drive, its free space, what
    // the fill does to others, what stays out of reach.
    QString text = tr("Do you really want to overwrite all free space of the drive holding %1?\r\rDrive: %2 (%3)\r"
                      "Free space: %4\rWhile it is filled the drive is full: other programs may find no room for a "
                      "moment.")
                       .arg(m_shownPath, DisplayName(m_mountPoint), QString::fromStdString(m_look.typeName),
                            m_look.figuresKnown ? Size(m_look.freeBytes) : tr("unknown (the drive does not tell)"));
    if (m_look.reservedBytes > 0)
        text += tr("\rThe %1 kept for the administrator (root) are out of reach when not run as root.")
                    .arg(Size(m_look.reservedBytes));
    if (m_leftovers.files > 0)
        text += Plural("purgix::FreeSpaceWipe", "\rLeft by a free-space wipe that was stopped: %Ln files (%1) in %2, removed first.", nullptr,
                       qint64(m_leftovers.files))
                    .arg(Size(m_leftovers.bytes), DisplayName(JoinPath(m_fillPlace, QByteArray::fromStdString(m_leftovers.folder))));
    text += tr("\rNot reached: journals, snapshots that still exist, and the spare blocks of flash memory.");
    if (m_look.typeName == "Btrfs")
        text += tr("\rNot reached on Btrfs: small files it kept inside its metadata.");
    else if (m_look.typeName == "XFS")
        text += tr("\rNot reached on XFS: the blocks of removed folders, which hold their files' names.");
    return text;
}

std::optional<int> FreeSpaceWipe::start()
{
    // A relative path is the working folder's, before anything else.
    const HandedOverPath handedOver = PathFromArgumentIn(m_argument, QFile::encodeName(QDir::currentPath()));
    m_shownPath = DisplayName(handedOver.path.isEmpty() ? m_argument : handedOver.path);
    const QString refusedAs = tr("The free space of the drive holding %1 cannot be wiped.\r").arg(m_shownPath);
    QString refusal = handedOver.refusal.isEmpty() ? findPlace(handedOver.path) : handedOver.refusal;
    if (refusal.isEmpty()) {
        m_look = LookAtFreeSpace(m_folder);
        refusal = m_look.error != 0 ? ErrorWords(m_look.error) : QString::fromStdString(m_look.refusal);
    }
    if (!refusal.isEmpty()) {
        m_boxes.show(refusedAs + refusal, MessageStyle::Stop);
        return ExitStatus::WipeFailed;
    }
    // A fill that is running now is never touched, and another is not
    // started beside it.
    const QString anotherRunning =
        refusedAs + tr("Another free-space wipe is filling this drive now; wait until it has ended.");
    m_leftovers = FindFreeSpaceLeftovers(SystemFileServices(), m_folder);
    if (m_leftovers.error == EBUSY) {
        m_boxes.show(anotherRunning, MessageStyle::Stop);
        return ExitStatus::WipeFailed;
    }
    if (m_boxes.show(question(), MessageStyle::YesNoQuestion) != MessageAnswer::Yes)
        return ExitStatus::Declined;
    // What a run that was stopped at once left, first: it is no user's file.
    if (RemoveFreeSpaceLeftovers(SystemFileServices(), m_folder) < 0 && errno == EBUSY) {
        m_boxes.show(anotherRunning, MessageStyle::Stop);
        return ExitStatus::WipeFailed;
    }
    m_look = LookAtFreeSpace(m_folder);

    m_window = MakeProgressWindow(tr("Overwriting the free space of %1...").arg(DisplayName(m_mountPoint)), 1000, "freeSpace");
    m_window->setMinimumDuration(0);
    // Cancel, Escape and the window's close all stop the fill and end as
    // cancelled.
    connect(m_window.get(), &QProgressDialog::canceled, this, &FreeSpaceWipe::cancelFromWindow);
    connect(m_window.get(), &QDialog::rejected, this, &FreeSpaceWipe::cancelFromWindow);
    m_tick.setInterval(250);
    connect(&m_tick, &QTimer::timeout, this, &FreeSpaceWipe::showProgress);
    m_tick.start();
    SessionSignals::arm(this, [this] {
        m_sessionEnded = true;
        cancel();
    });
    // Ctrl+C again while the first one's removal runs: the program ends
    // now and the fill stays, for the next run to name and remove.
    SessionSignals::endAtOnceWith(
        ExitStatus::WipeFailed,
        tr("purgix: stopped at once. The fill is left in %1, in a hidden folder named %2; the next free-space wipe "
           "of this drive removes it.\n")
            .arg(DisplayName(m_fillPlace), QString::fromUtf8(FreeSpaceFolderName))
            .toStdString());
    // The program ending past its event loop (the display went away): the
    // fill is cancelled and removed first, and the status is 2.
    ProgramEnd::holdWhileRunning(this, [this] {
        cancel();
        m_work.wait();
        return std::optional<int>(ExitStatus::WipeFailed);
    });
    m_clock.start();
    m_sinceSpoken.start();
    m_work.start([this] {
        SessionSignals::blockInThisThread();
        m_outcome = FillFreeSpace(SystemFileServices(), m_folder, m_watch);
    });
    return std::nullopt;
}

void FreeSpaceWipe::cancelFromWindow()
{
    cancel();
    // Closed, it stays closed: its progress would show it again. The box
    // that says how it ended comes once the fill is removed.
    m_tick.stop();
    m_window->hide();
}

void FreeSpaceWipe::showProgress()
{
    const std::uint64_t written = m_watch.written.load();
    const QString heading = tr("Overwriting the free space of %1...").arg(DisplayName(m_mountPoint)) + u'\n';
    // A drive that tells no figures gets no made-up total, and neither does
    // the refill of the space ext4 and XFS keep back: what is written,
    // beside a busy bar.
    if (!m_look.figuresKnown) {
        m_window->setMaximum(0);
        m_window->setLabelText(heading + tr("%1 written").arg(Size(written)));
        return;
    }
    const std::uint64_t total = std::max<std::uint64_t>(m_look.freeBytes, 1);
    if (written >= total && m_look.refillsKeptSpace) {
        m_window->setMaximum(0);
        m_window->setLabelText(
            heading + tr("%1 written: the free space is full, and what the file system kept back is filled now").arg(Size(written)));
        return;
    }
    QString text = heading + tr("%1 of %2 written").arg(Size(std::min(written, total)), Size(total));
    const qint64 elapsed = m_clock.elapsed();
    if (written > 0 && written < total && elapsed > 2000) {
        const qint64 left = std::max<qint64>(qint64(double(total - written) * double(elapsed) / double(written) / 1000.0), 1);
        const qint64 minutes = left / 60;
        if (left >= 120)
            text += Plural("purgix::FreeSpaceWipe", ", about %n minutes left", nullptr, minutes);
        else
            text += Plural("purgix::FreeSpaceWipe", ", about %n seconds left", nullptr, left);
    }
    m_window->setLabelText(text);
    m_window->setValue(int(std::min<std::uint64_t>(written * 1000 / total, 999)));
    // Heard at each quarter, and at most every ten seconds between.
    const int quarter = int(std::min<std::uint64_t>(written * 4 / total, 3));
    if (quarter > m_spokenQuarter || m_sinceSpoken.hasExpired(SpokenProgressMs)) {
        m_spokenQuarter = std::max(quarter, m_spokenQuarter);
        m_sinceSpoken.start();
        SendPassingNotice(m_window.get(),
                          tr("%1 % written").arg(QLocale().toString(int(std::min(written, total) * 100 / total))));
    }
}

void FreeSpaceWipe::onDone()
{
    ProgramEnd::release(this);
    m_tick.stop();
    SessionSignals::disarm();
    // The drive is let go of: it may be unmounted once the wipe is over.
    ::close(std::exchange(m_folder, -1));
    m_window.reset();
    int status = ExitStatus::Done;
    // Where the fill is, when it could not all be removed.
    const QString left = m_outcome.leftIn.empty()
                             ? tr("Nothing of the fill is left on the drive.")
                             : tr("Part of the fill is left in %1; the next free-space wipe of this drive removes it.")
                                   .arg(DisplayName(JoinPath(m_fillPlace, QByteArray::fromStdString(m_outcome.leftIn))));
    if (m_outcome.error != 0) {
        status = ExitStatus::WipeFailed;
        QString measured;
        if (!m_outcome.cancelled && m_outcome.failedStep.rfind("filling", 0) == 0
            && m_outcome.failedStep.find("making") == std::string::npos)
            measured = m_outcome.figuresKnown
                           ? tr("\r%1 were filled; %2 stayed free.").arg(Size(m_watch.written.load()), Size(m_outcome.leftFree))
                           : tr("\r%1 were filled; the drive did not show full.").arg(Size(m_watch.written.load()));
        else if (m_outcome.noFreeInode)
            measured = tr("\r%1 stayed free, unreached.").arg(Size(m_outcome.leftFree));
        m_boxes.show(tr("The free space of the drive holding %1 could not be wiped: %2: %3")
                             .arg(m_shownPath, QCoreApplication::translate("purgix::EngineTexts", m_outcome.failedStep.c_str()),
                                  ErrorWords(m_outcome.error))
                         + measured + u'\r' + left,
                     MessageStyle::Stop);
    } else if (m_outcome.cancelled) {
        status = ExitStatus::WipeFailed;
        if (!m_sessionEnded)
            m_boxes.show(tr("The free space wipe was cancelled before it was done. %1").arg(left),
                         MessageStyle::Ok);
    } else {
        m_boxes.show(tr("The free space of %1 (%2) has been overwritten.").arg(DisplayName(m_mountPoint), Size(m_outcome.written)),
                     MessageStyle::Ok);
    }
    Q_EMIT finished(status);
}

} // namespace purgix
