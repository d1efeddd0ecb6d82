#include "ui/main/list_wipe.h"

#include "platform/busy_pointer.h"
#include "platform/message_boxes.h"
#include "platform/wipe_texts.h"
#include "ui/main/delete_list.h"
#include "ui/main/form1.h"
#include "wipe/file_services.h"
#include "wipe/wipe_file.h"

#include <QStatusBar>

#include <string>
#include <vector>

namespace purgix {
namespace {

QString stageText(WipeStage stage, const QString &path)
{
    switch (stage) {
    case WipeStage::Pass1Overwrite: return QStringLiteral("PASS 1: Overwrite ") + path + QStringLiteral("...");
    case WipeStage::Pass1Remove: return QStringLiteral("PASS 1: Disconnect FAT Entry");
    case WipeStage::Pass2Overwrite: return QStringLiteral("PASS 2: Re-Overwrite") + path + QStringLiteral("...");
    case WipeStage::Pass2Remove: return QStringLiteral("PASS 2: Wipe FAT Entry");
    }
    return {};
}

std::string enginePath(const QByteArray &key) { return std::string(key.constData(), key.size()); }

// How many files of the list lie where overwriting cannot reach old copies.
int CountCopyKeeping(const DeleteList &list, FileServices &files)
{
    std::vector<std::string> paths;
    for (int position = 1; position <= list.count(); ++position)
        paths.push_back(enginePath(list.entryKey(position)));
    int count = 0;
    for (const std::string &name : files.copyKeepingFileSystems(paths))
        count += name.empty() ? 0 : 1;
    return count;
}

} // namespace

void RunListWipe(Form1 &window, MessageBoxes &boxes, FileServices &files)
{
    DeleteList &list = *window.listView1();
    if (list.count() == 0) {
        boxes.show(QStringLiteral("There are no files in the list!"), MessageStyle::Exclamation,
                   QStringLiteral("Purgix Error"));
        return;
    }
    QString question = QStringLiteral("Do you really want to permanently delete all files in the list?");
    if (const int copyKeeping = CountCopyKeeping(list, files))
        question += CopyWarningForFiles(copyKeeping);
    if (boxes.show(question, MessageStyle::YesNoQuestion) != MessageAnswer::Yes)
        return;

    // Each file and the end repaint the whole window (a failure box may have
    // lain over it); a stage changes the status bar alone, so only that is
    // drawn again: repainting every control six times a file would cost
    // more than the wipe itself.
    const auto showStatus = [&window](const QString &text) {
        window.setStatusText(text);
        window.repaint();
    };
    const auto showStage = [&window](const QString &text) {
        window.setStatusText(text);
        window.statusBar1()->repaint();
    };
    {
        BusyPointer busy;
        const int count = list.count();
        for (int position = 1; position <= count; ++position) {
            const QString path = list.entryText(position);
            const QByteArray nativePath = list.entryKey(position);
            showStatus(QStringLiteral("Preparing to delete ") + path + QStringLiteral("..."));
            WipeProgress progress;
            progress.stage = [&](WipeStage stage) { showStage(stageText(stage, path)); };
            const WipeResult result = WipeFile(enginePath(nativePath), progress, files);
            switch (result.failure) {
            case WipeFailure::None:
                break;
            case WipeFailure::Locate:
                boxes.show(WithReason(QStringLiteral("Can't find the file ") + path
                                          + QStringLiteral("!!! Continuing with next file (if there is one)."),
                                      result),
                           MessageStyle::Ok);
                break;
            case WipeFailure::Destroy:
                boxes.show(WithReason(QStringLiteral("Error deleting the file ") + path + QStringLiteral("!!!"), result),
                           MessageStyle::Ok);
                break;
            }
        }
        list.clearList();
        showStatus(QStringLiteral("Done deleting, refreshing file list..."));
        window.refreshListing();
    }
    window.setStatusText(QStringLiteral("Purgix is done deleting."));
}

} // namespace purgix
