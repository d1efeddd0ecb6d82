// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/list_wipe.h"

#include "platform/display_name.h"

#include "platform/free_descriptors.h"
#include "platform/wipe_job.h"
#include "ui/main/delete_list.h"
#include "ui/toolkit/busy_pointer.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/translations.h"
#include "ui/toolkit/wipe_texts.h"
#include "wipe/blank_fill.h"
#include "wipe/file_services.h"
#include "wipe/wipe_file.h"

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>

namespace purgix {
namespace {

QString stageText(WipeStage stage, const QString &path)
{
    switch (stage) {
    case WipeStage::Pass1Overwrite: return ListWipe::tr("PASS 1: Overwrite %1...").arg(path);
    case WipeStage::Pass1Remove: return ListWipe::tr("PASS 1: Disconnect FAT Entry");
    case WipeStage::Pass2Overwrite: return ListWipe::tr("PASS 2: Re-Overwrite%1...").arg(path);
    case WipeStage::Pass2Remove: return ListWipe::tr("PASS 2: Wipe FAT Entry");
    }
    return {};
}

// The bytes both passes will write for the file, as it was when chosen:
// only to measure progress by. A sparse file is filled where it holds data.
quint64 bytesToWrite(const ChosenFile &file)
{
    // A file that could not be located adds nothing to the total, so its end does not move the bar
    // either.
    if (!file.located.succeeded())
        return 0;
    // The smaller of length and allocated space counts: a sparse file of 1,000,000 bytes with 8
    // blocks gives 8 * 512 = 4096, and FillSize of that is taken twice, once for each pass.
    return 2 * FillSize(std::min(quint64(file.size), quint64(file.blocks) * 512));
}

// What a screen reader says as a file's wipe starts: its name, not the
// whole path the status bar shows, so that speech keeps up with a fast
// wipe.
QString spokenStart(const QString &path)
{
    return ListWipe::tr("Preparing to delete %1...").arg(path.section(u'/', -1));
}

} // namespace

ListWipe::ListWipe(DeleteList &list, MessageBoxes &boxes, FileServices &files, ListWipeWindow window, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_boxes(boxes)
    , m_files(files)
    , m_window(std::move(window))
    , m_lookOver(QStringLiteral("lookOver"))
{
    connect(&m_lookOver, &BackgroundWork::done, this, &ListWipe::onLookedOver);
}

ListWipe::~ListWipe()
{
    m_lookOver.wait();
}

// A crowded process refuses before the question, and again after it, never
// half-way through a file.
bool ListWipe::refusedForDescriptors()
{
    const int error = CheckFreeDescriptors();
    if (error != 0)
        m_boxes.show(WithReason(tr("Purgix cannot wipe now."), WipeResult{WipeFailure::Locate, error}),
                     MessageStyle::Exclamation, tr("Purgix Error"));
    return error != 0;
}

bool ListWipe::start()
{
    if (WipeJob::anyRunning())
        return false;
    if (m_list.count() == 0) {
        m_boxes.show(tr("There are no files in the list!"), MessageStyle::Exclamation, tr("Purgix Error"));
        return false;
    }
    if (refusedForDescriptors())
        return false;
    // The job wipes what the list holds now, whatever becomes of the list.
    std::vector<std::string> paths;
    for (int position = 1; position <= m_list.count(); ++position) {
        m_chosen.push_back(m_list.entryFile(position));
        paths.push_back(m_chosen.back().path);
        m_paths << m_list.entryText(position);
    }
    if (paths.size() <= MostLookedOverAtOnce) {
        RefuseBeforeAsking(m_chosen, m_files);
        return ask(m_files.adviseBeforeWipe(paths));
    }
    // A long list is looked over beside the window, the files counted in
    // the status bar; the question comes once it is done.
    m_busy = std::make_unique<BusyPointer>();
    if (m_window.statusText)
        m_statusBefore = m_window.statusText();
    m_window.showStatus(tr("Looking over the files in the list..."), Announcer::Weight::Stage, {});
    m_window.showProgress(0, paths.size());
    m_lookOver.start([this, paths = std::move(paths)] {
        // The window reads the list's files again only once this is done.
        RefuseBeforeAsking(m_chosen, m_files);
        std::vector<WipeAdvice> advice;
        advice.reserve(paths.size());
        for (std::size_t first = 0; first < paths.size(); first += MostLookedOverAtOnce) {
            const auto end = paths.begin() + std::ptrdiff_t(std::min(paths.size(), first + MostLookedOverAtOnce));
            const std::vector<WipeAdvice> part = m_files.adviseBeforeWipe({paths.begin() + std::ptrdiff_t(first), end});
            advice.insert(advice.end(), part.begin(), part.end());
            m_lookedOver = advice.size();
        }
        // The advice waits in the object; the window thread reads it once
        // this work is done.
        m_lookedOverAdvice = std::move(advice);
    });
    m_lookOverTick.setInterval(100);
    connect(&m_lookOverTick, &QTimer::timeout, this,
            [this] { m_window.showProgress(m_lookedOver.load(), m_chosen.size()); });
    m_lookOverTick.start();
    return true;
}

void ListWipe::onLookedOver()
{
    const std::vector<WipeAdvice> advice = std::move(m_lookedOverAdvice);
    m_lookOverTick.stop();
    m_window.showProgress(0, 0);
    m_busy.reset();
    if (!ask(advice)) {
        m_window.showStatus(m_statusBefore, Announcer::Weight::Stage, {});
        Q_EMIT finished();
    }
}

bool ListWipe::ask(const std::vector<WipeAdvice> &advice)
{
    std::vector<ChosenFile> chosen = std::move(m_chosen);
    QString question = tr("Do you really want to permanently delete all files in the list?");
    qsizetype wipeable = 0;
    quint64 bytes = 0;
    for (const ChosenFile &file : chosen) {
        if (file.located.succeeded()) {
            ++wipeable;
            bytes += file.size;
        }
    }
    question += ListSummary(wipeable, bytes, qsizetype(m_folders.size()));
    question += LeftOutWarningForFiles(int(qsizetype(chosen.size()) - wipeable));
    const auto count = [&advice](auto predicate) { return int(std::count_if(advice.begin(), advice.end(), predicate)); };
    question += OtherNamesWarningForFiles(count([](const WipeAdvice &a) { return a.otherNames > 0; }));
    // Earlier versions that are on the list themselves go with it.
    std::set<std::string> listed;
    for (const ChosenFile &file : chosen)
        listed.insert(file.path);
    int withEarlierVersions = 0;
    for (std::size_t i = 0; i < advice.size(); ++i) {
        const std::string &path = chosen[i].path;
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        withEarlierVersions += std::any_of(advice[i].earlierVersions.begin(), advice[i].earlierVersions.end(),
                                           [&](const std::string &name) { return !listed.count(folder + name); });
    }
    question += EarlierVersionsWarningForFiles(withEarlierVersions);
    QStringList copyKeeping;
    for (std::size_t i = 0; i < advice.size(); ++i) {
        if (!advice[i].keepsCopies.empty())
            copyKeeping << m_paths[qsizetype(i)];
    }
    question += CopyWarningForFiles(copyKeeping);
    if (const int openElsewhere = count([](const WipeAdvice &a) { return a.openElsewhere; }))
        question += OpenElsewhereWarningForFiles(openElsewhere);
    if (m_boxes.show(question, MessageStyle::YesNoQuestion) != MessageAnswer::Yes || refusedForDescriptors())
        return false;

    for (std::size_t i = 0; i < chosen.size(); ++i) {
        chosen[i].copiesAnnounced = !advice[i].keepsCopies.empty();
        m_total += m_sizes.emplace_back(bytesToWrite(chosen[i]));
    }
    m_counted.assign(chosen.size(), 0);
    m_passBase.assign(chosen.size(), 0);
    m_reported.assign(chosen.size(), false);
    m_busy = std::make_unique<BusyPointer>();
    m_window.showProgress(0, m_total);
    m_window.showStatus(tr("Preparing to delete %1...").arg(m_paths.front()),
                        Announcer::Weight::Start, spokenStart(m_paths.front()));

    m_job = std::make_unique<WipeJob>(std::move(chosen), m_files);
    m_job->setFoldersToRemove(m_folders);
    connect(m_job.get(), &WipeJob::stageReached, this, [this](int index, WipeStage stage) {
        const std::size_t file = std::size_t(index);
        m_reported[file] = true;
        if (stage == WipeStage::Pass2Overwrite) {
            m_passBase[file] = m_sizes[file] / 2;
            countDone(file, m_passBase[file]);
        }
        m_window.showStatus(stageText(stage, m_paths[index]), Announcer::Weight::Stage, {});
    });
    connect(m_job.get(), &WipeJob::bytesWritten, this, [this](int index, quint64 done, quint64) {
        countDone(std::size_t(index), m_passBase[std::size_t(index)] + done);
    });
    connect(m_job.get(), &WipeJob::fileFinished, this, [this](int index, const WipeResult &result) {
        if (!result.succeeded())
            tellFailure(m_paths[index], result);
        // The file is done once its box is answered.
        countDone(std::size_t(index), m_sizes[std::size_t(index)]);
        // Files wiped together have all begun by now; the next is prepared
        // for only when it is yet to begin.
        if (index + 1 < m_paths.size() && !m_reported[std::size_t(index) + 1])
            m_window.showStatus(tr("Preparing to delete %1...").arg(m_paths[index + 1]),
                                Announcer::Weight::Start, spokenStart(m_paths[index + 1]));
    });
    connect(m_job.get(), &WipeJob::finished, this, &ListWipe::onJobFinished);
    return m_job->start();
}

// Raises a file's share to `bytes`, keeping m_done the sum of m_counted. Reports beyond the file's
// size are cut to it and late, lower ones dropped, so the bar never runs back: from 8192, a report
// of 9192 adds 1000 and one of 8000 nothing.
void ListWipe::countDone(std::size_t file, quint64 bytes)
{
    bytes = std::min(bytes, m_sizes[file]);
    if (bytes <= m_counted[file])
        return;
    m_done += bytes - m_counted[file];
    m_counted[file] = bytes;
    m_window.showProgress(std::min(m_done, m_total), m_total);
}

void ListWipe::tellFailure(const QString &path, const WipeResult &result)
{
    m_anyFailed = true;
    m_notWiped << path + QStringLiteral(": ") + QString::fromUtf8(WipeReasonText(result));
    if (!m_tellEachFailure)
        return;
    QString text;
    if (result.failure == WipeFailure::Destroy)
        text = tr("Error deleting the file %1!!!").arg(path);
    else if (NothingThere(result))
        text = tr("Can't find the file %1!!! Continuing with next file (if there is one).").arg(path);
    else // there, but it cannot be opened or removed: not missing
        text = tr("The file %1 could not be wiped!!! Continuing with next file (if there is one).").arg(path);
    text = WithReason(text, result);
    if (m_window.settleProgress)
        m_window.settleProgress();
    if (m_notWiped.size() == 1) {
        m_boxes.show(text, MessageStyle::Ok);
        return;
    }
    // From the second on, once for the rest of this wipe: a long list with
    // many such files asks no box for each.
    text += tr("\r\rShow a box for each further file that cannot be wiped? No: they are named together at the end.");
    // No is the default: Enter, held down over two hundred failures, asks
    // no more boxes.
    m_tellEachFailure =
        m_boxes.show(text, MessageStyle::YesNoQuestion | MessageStyle::NoIsDefault) == MessageAnswer::Yes;
}

void ListWipe::onJobFinished()
{
    m_list.clearList();
    m_window.showProgress(0, 0);
    m_window.showStatus(tr("Done deleting, refreshing file list..."), Announcer::Weight::Stage, {});
    m_window.refreshListing();
    m_busy.reset();
    // Heard once and last, with how it went.
    const qsizetype wiped = qsizetype(m_paths.size()) - m_notWiped.size();
    QString spoken = m_notWiped.isEmpty()
                         ? Plural("purgix::ListWipe", "Purgix is done deleting. %Ln files wiped.", nullptr, wiped)
                         : Plural("purgix::ListWipe", "Purgix is done deleting. %Ln files wiped, %1 could not be wiped.", nullptr, wiped)
                               .arg(QLocale().toString(m_notWiped.size()));
    m_window.showStatus(tr("Purgix is done deleting."), Announcer::Weight::End, spoken);
    // More than one file was left: all of them, and why, in one box.
    if (m_notWiped.size() > 1)
        m_boxes.showWithDetails(ScreenfulList(tr("These files were not wiped:"), m_notWiped),
                                MessageStyle::Exclamation, m_notWiped.join(u'\n'));
    if (!m_job->keptFolders().empty()) {
        QStringList kept;
        for (const auto &[folder, error] : m_job->keptFolders())
            kept << DisplayName(QByteArray::fromStdString(folder.path)) + QStringLiteral(": ")
                        + (error == ENOTEMPTY ? tr("Not empty")
                           : error == ESTALE  ? tr("No longer the folder put on the list")
                                              : ErrorWords(error));
        m_boxes.show(ScreenfulList(tr("These folders were kept:"), kept), MessageStyle::Ok);
    }
    if (!m_job->tracesLeft().empty())
        m_boxes.show(TracesLeftText(m_job->tracesLeft()), MessageStyle::Exclamation);
    Q_EMIT finished();
}

} // namespace purgix
