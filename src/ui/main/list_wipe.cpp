// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/list_wipe.h"

#include "ui/toolkit/busy_pointer.h"
#include "platform/wipe_run.h"
#include "ui/main/delete_list.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/wipe_texts.h"
#include "wipe/blank_fill.h"
#include "wipe/file_services.h"
#include "wipe/wipe_file.h"

#include <sys/stat.h>

#include <algorithm>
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

// What the question should tell about each file of the list, in order.
std::vector<WipeAdvice> adviseList(const DeleteList &list, FileServices &files)
{
    std::vector<std::string> paths;
    for (int position = 1; position <= list.count(); ++position)
        paths.push_back(list.entryKey(position).toStdString());
    return files.adviseBeforeWipe(paths);
}

// The bytes both passes will write for the file at `key`, as it is now:
// only to measure progress by. A sparse file is filled where it holds data.
quint64 bytesToWrite(const QByteArray &key)
{
    struct stat st {};
    if (::lstat(key.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    const quint64 length = quint64(st.st_size);
    return 2 * FillSize(std::min(length, quint64(st.st_blocks) * 512));
}

} // namespace

void RunListWipe(DeleteList &list, MessageBoxes &boxes, FileServices &files, const ListWipeWindow &window)
{
    if (list.count() == 0) {
        boxes.show(QStringLiteral("There are no files in the list!"), MessageStyle::Exclamation,
                   QStringLiteral("Purgix Error"));
        return;
    }
    QString question = QStringLiteral("Do you really want to permanently delete all files in the list?");
    const std::vector<WipeAdvice> advice = adviseList(list, files);
    const auto copyKeeping = std::count_if(advice.begin(), advice.end(), [](const WipeAdvice &a) { return !a.keepsCopies.empty(); });
    const auto openElsewhere = std::count_if(advice.begin(), advice.end(), [](const WipeAdvice &a) { return a.openElsewhere; });
    if (copyKeeping > 0)
        question += CopyWarningForFiles(int(copyKeeping));
    if (openElsewhere > 0)
        question += OpenElsewhereWarningForFiles(int(openElsewhere));
    if (boxes.show(question, MessageStyle::YesNoQuestion) != MessageAnswer::Yes)
        return;

    {
        BusyPointer busy;
        const int count = list.count();
        std::vector<quint64> sizes;
        quint64 total = 0;
        for (int position = 1; position <= count; ++position)
            total += sizes.emplace_back(bytesToWrite(list.entryKey(position)));

        quint64 before = 0; // bytes of the files done so far
        window.showProgress(0, total);
        WipeRun run(count);
        for (int position = 1; position <= count; ++position) {
            const QString path = list.entryText(position);
            window.showStatus(QStringLiteral("Preparing to delete ") + path + QStringLiteral("..."));
            quint64 passBase = before;
            WipeProgress progress;
            progress.stage = [&](WipeStage stage) {
                if (stage == WipeStage::Pass2Overwrite)
                    passBase = before + sizes[std::size_t(position - 1)] / 2;
                window.showStatus(stageText(stage, path));
            };
            progress.bytes = [&](std::uint64_t done, std::uint64_t) {
                window.showProgress(std::min(passBase + done, total), total);
            };
            ChosenFile chosen = list.entryFile(position);
            chosen.copiesAnnounced = !advice[std::size_t(position - 1)].keepsCopies.empty();
            const WipeResult result = run.wipe(chosen, progress, files);
            before += sizes[std::size_t(position - 1)];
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
            // The file is done once its box is answered.
            window.showProgress(before, total);
        }
        list.clearList();
        window.showProgress(0, 0);
        window.showStatus(QStringLiteral("Done deleting, refreshing file list..."));
        window.refreshListing();
    }
    window.showStatus(QStringLiteral("Purgix is done deleting."));
}

} // namespace purgix
