// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line_wipe.h"

#include "app/exit_status.h"
#include "app/wait_window.h"
#include "platform/wipe_run.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/wipe_texts.h"
#include "wipe/file_services.h"
#include "wipe/wipe_file.h"

#include <QFile>

#include <string>

namespace purgix {

int RunCommandLineWipe(const QByteArray &path, MessageBoxes &boxes)
{
    return RunCommandLineWipe(path, boxes, SystemFileServices());
}

int RunCommandLineWipe(const QByteArray &path, MessageBoxes &boxes, FileServices &files)
{
    const std::string enginePath = path.toStdString();
    const QString shownPath = QFile::decodeName(path);
    // What the question names is the file the path leads to now; the wipe
    // goes only to that file, however long the question stays up.
    ChosenFile chosen = ChooseFile(enginePath, files);
    QString question = QStringLiteral("Do you really want to delete the file:\r") + shownPath;
    const WipeAdvice advice = files.adviseBeforeWipe({enginePath}).front();
    if (!advice.keepsCopies.empty())
        question += CopyWarningForFile(QString::fromStdString(advice.keepsCopies));
    if (advice.openElsewhere)
        question += OpenElsewhereWarningForFile();
    chosen.copiesAnnounced = !advice.keepsCopies.empty();
    if (boxes.show(question, MessageStyle::YesNoQuestion, QStringLiteral("Confirm Deletion")) != MessageAnswer::Yes)
        return ExitStatus::Declined;

    WaitWindow wait;
    wait.show();

    // The file is wiped beside the window, which stays alive meanwhile; both
    // passes count towards its bar. A close request waits for the end.
    WipeProgress progress;
    bool secondPass = false;
    progress.stage = [&secondPass](WipeStage stage) { secondPass = secondPass || stage == WipeStage::Pass2Overwrite; };
    progress.bytes = [&](std::uint64_t done, std::uint64_t total) {
        wait.showProgress(secondPass ? total + done : done, 2 * total);
    };
    WipeRun run(1);
    wait.setWiping(true);
    const WipeResult result = run.wipe(chosen, progress, files);
    wait.setWiping(false);
    // Its failure box speaks for the wait window, which stays up behind it.
    boxes.setOwnerWindow(&wait);
    switch (result.failure) {
    case WipeFailure::None:
        wait.hide();
        return ExitStatus::Done;
    case WipeFailure::Locate:
        boxes.show(WithReason(QStringLiteral("Can't find the file ") + shownPath + QStringLiteral("\rExiting."), result),
                   MessageStyle::Stop);
        return ExitStatus::WipeFailed;
    case WipeFailure::Destroy:
        boxes.show(
            WithReason(QStringLiteral("Error deleting the file ") + shownPath + QStringLiteral("\rExiting."), result),
            MessageStyle::Stop);
        return ExitStatus::WipeFailed;
    }
    return ExitStatus::WipeFailed;
}

} // namespace purgix
