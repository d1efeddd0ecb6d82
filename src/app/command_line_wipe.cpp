// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line_wipe.h"

#include "app/exit_status.h"
#include "ui/start/wait_window.h"
#include "platform/display_name.h"
#include "platform/free_descriptors.h"
#include "platform/wipe_job.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/wipe_texts.h"
#include "ui/toolkit/accessibility.h"
#include "wipe/file_services.h"
#include "wipe/wipe_file.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <string>

namespace purgix {
namespace {

// The failure box's words for the two phases, the reason on a line of its
// own: a file that is there and cannot be wiped is not called missing.
QString LocateFailureText(const QString &shownPath, const WipeResult &result)
{
    if (!NothingThere(result) && result.failure == WipeFailure::Locate)
        return WithReason(QCoreApplication::translate("purgix::CommandLineWipe", "The file %1 could not be wiped\rExiting.").arg(shownPath), result);
    return WithReason(QCoreApplication::translate("purgix::CommandLineWipe", "Can't find the file %1\rExiting.").arg(shownPath), result);
}

QString CantDeleteText(const QString &shownPath, const WipeResult &result)
{
    return WithReason(QCoreApplication::translate("purgix::CommandLineWipe", "Error deleting the file %1\rExiting.").arg(shownPath), result);
}

} // namespace

CommandLineWipe::CommandLineWipe(QByteArray path, MessageBoxes &boxes, QObject *parent)
    : CommandLineWipe(std::move(path), boxes, SystemFileServices(), parent)
{
}

CommandLineWipe::CommandLineWipe(QByteArray path, MessageBoxes &boxes, FileServices &files, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_boxes(boxes)
    , m_files(files)
{
}

CommandLineWipe::~CommandLineWipe() = default;

std::optional<int> CommandLineWipe::refuseWithoutDescriptors(const QString &shownPath)
{
    const int error = CheckFreeDescriptors();
    if (error == 0)
        return std::nullopt;
    m_boxes.show(LocateFailureText(shownPath, WipeResult{WipeFailure::Locate, error}), MessageStyle::Stop);
    return ExitStatus::WipeFailed;
}

std::optional<int> CommandLineWipe::start()
{
    const std::string enginePath = m_path.toStdString();
    const QString shownPath = DisplayName(m_path);
    // What the question names is the file the path leads to now; the wipe
    // goes only to that file, however long the question stays up. What
    // cannot be wiped is not asked about.
    std::vector<ChosenFile> choice{ChooseFile(enginePath, m_files)};
    RefuseBeforeAsking(choice, m_files);
    ChosenFile &chosen = choice.front();
    if (!chosen.located.succeeded()) {
        m_boxes.show(LocateFailureText(shownPath, chosen.located), MessageStyle::Stop);
        return ExitStatus::WipeFailed;
    }
    // The descriptors the wipe needs are made sure of before the question,
    // so that a crowded process refuses now, before anything is written.
    if (const std::optional<int> status = refuseWithoutDescriptors(shownPath))
        return status;
    QString question = QCoreApplication::translate("purgix::CommandLineWipe", "Do you really want to delete the file:\r%1").arg(shownPath);
    const WipeAdvice advice = m_files.adviseBeforeWipe({enginePath}).front();
    question += OtherNamesWarningForFile(advice.otherNames);
    QStringList earlier;
    for (const std::string &name : advice.earlierVersions)
        earlier << DisplayName(QByteArray::fromStdString(name));
    question += EarlierVersionsWarningForFile(earlier);
    if (!advice.keepsCopies.empty())
        question += CopyWarningForFile(QString::fromStdString(advice.keepsCopies));
    if (advice.openElsewhere)
        question += OpenElsewhereWarningForFile();
    chosen.copiesAnnounced = !advice.keepsCopies.empty();
    if (m_boxes.show(question, MessageStyle::YesNoQuestion, QCoreApplication::translate("purgix::CommandLineWipe", "Confirm Deletion")) != MessageAnswer::Yes)
        return ExitStatus::Declined;
    // And again once the question is answered, however long it stayed up.
    if (const std::optional<int> status = refuseWithoutDescriptors(shownPath))
        return status;

    m_wait = std::make_unique<WaitWindow>();
    // Its failure box speaks for the wait window, which stays up behind it.
    m_boxes.setOwnerWindow(m_wait.get());

    m_job = std::make_unique<WipeJob>(std::vector<ChosenFile>{chosen}, m_files);
    // Both passes count towards the window's bar.
    connect(m_job.get(), &WipeJob::stageReached, this, [this](int, WipeStage stage) {
        m_secondPass = m_secondPass || stage == WipeStage::Pass2Overwrite;
    });
    connect(m_job.get(), &WipeJob::bytesWritten, this, [this](int, quint64 done, quint64 total) {
        m_wait->showProgress(m_secondPass ? total + done : done, 2 * total);
    });
    connect(m_job.get(), &WipeJob::fileFinished, this, [this, shownPath](int, const WipeResult &result) {
        m_wait->setWiping(false);
        SetWindowBusy(m_wait.get(), false);
        switch (result.failure) {
        case WipeFailure::None:
            // With a screen reader running, the window says how it ended,
            // and stays for that to be spoken.
            if (QAccessible::isActive())
                m_wait->showEnd(QCoreApplication::translate("purgix::CommandLineWipe", "%1 wiped.").arg(shownPath.section(u'/', -1)));
            else
                m_wait->hide();
            break;
        case WipeFailure::Locate:
            m_boxes.show(LocateFailureText(shownPath, result), MessageStyle::Stop);
            break;
        case WipeFailure::Destroy:
            m_boxes.show(CantDeleteText(shownPath, result), MessageStyle::Stop);
            break;
        }
    });
    connect(m_job.get(), &WipeJob::finished, this, [this] {
        // The file was wiped; what the desktop kept of it and stays is told
        // once, and fails nothing.
        if (!m_job->tracesLeft().empty())
            m_boxes.show(TracesLeftText(m_job->tracesLeft()), MessageStyle::Exclamation);
        const int status = m_job->exitStatus();
        if (!m_wait->isVisible() || status != ExitStatus::Done) {
            Q_EMIT finished(status);
            return;
        }
        QTimer::singleShot(SpokenEndMs, this, [this, status] {
            m_wait->hide();
            Q_EMIT finished(status);
        });
    });
    m_wait->setWiping(true);
    SetWindowBusy(m_wait.get(), true);
    if (!m_job->start()) {
        m_wait->setWiping(false);
        return ExitStatus::WipeFailed;
    }
    // Shown once the job has begun: from now on the file is wiped whatever
    // comes. Activated, so that a screen reader reads what it says.
    m_wait->show();
    m_wait->raise();
    m_wait->activateWindow();
    return std::nullopt;
}

} // namespace purgix
