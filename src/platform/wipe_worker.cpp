// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wipe_worker.h"

#include "platform/desktop_traces.h"
#include "platform/paths.h"
#include "platform/recent_lists.h"
#include "platform/session_signals.h"

#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <new>
#include <system_error>

#include <sys/stat.h>

namespace purgix {

// A batch of small files under way, with what its wipe refers to.
struct WipeWorker::Batch {
    int first = 0;
    std::vector<ChosenFile> files;
    BatchProgress progress;
    std::unique_ptr<FilesWipe> wipe;
};

namespace {

// An error thrown outside any one file's steps fails the `count` files it hit.
template <typename Work>
std::vector<WipeResult> Guarded(std::size_t count, Work work)
{
    try {
        return work();
    } catch (const std::bad_alloc &) {
        return std::vector<WipeResult>(count, {WipeFailure::Destroy, ENOMEM});
    } catch (const std::system_error &error) {
        return std::vector<WipeResult>(count, {WipeFailure::Destroy, error.code().value()});
    } catch (...) {
        return std::vector<WipeResult>(count, {WipeFailure::Destroy, 0, WipeRefusal::InternalError});
    }
}

bool AnyFailed(const std::vector<WipeResult> &results)
{
    return std::any_of(results.begin(), results.end(), [](const WipeResult &r) { return !r.succeeded(); });
}

} // namespace

WipeWorker::WipeWorker(std::vector<ChosenFile> files, FileServices &services, int batchLimit,
                       std::vector<ChosenFolder> folders)
    : m_files(std::move(files))
    , m_services(services)
    , m_batchLimit(batchLimit)
    , m_folders(std::move(folders))
{
}

// A batch still being released finishes with its FilesWipe.
WipeWorker::~WipeWorker() = default;

int WipeWorker::batchAt(const std::vector<ChosenFile> &files, int first, int batchLimit)
{
    const auto small = [&files](int index) {
        return files[std::size_t(index)].size <= WipeJobLimits::LongestFileInABatch;
    };
    int count = 1;
    if (small(first)) {
        while (count < batchLimit && first + count < int(files.size()) && small(first + count))
            ++count;
    }
    return count;
}

bool WipeWorker::stopping() const
{
    return m_stopRequested || SessionSignals::endRequested();
}

BatchProgress WipeWorker::reportsFrom(int first)
{
    // Emitted here, heard on the window thread in the order they were made.
    BatchProgress progress;
    progress.stage = [this, first](std::size_t index, WipeStage stage) {
        Q_EMIT stageReached(first + int(index), int(stage));
    };
    progress.bytes = [this, first](std::size_t index, std::uint64_t done, std::uint64_t total) {
        Q_EMIT bytesWritten(first + int(index), done, total);
    };
    return progress;
}

std::vector<WipeResult> WipeWorker::wipeAlone(const Batch &batch)
{
    // A file alone syncs itself and its directory only, never a whole file
    // system that others write to.
    const BatchProgress &progress = batch.progress;
    WipeProgress single;
    single.stage = [&progress](WipeStage stage) { progress.stage(0, stage); };
    single.bytes = [&progress](std::uint64_t done, std::uint64_t total) { progress.bytes(0, done, total); };
    return {WipeFile(batch.files.front(), single, m_services)};
}

void WipeWorker::takeReleased(Told &told)
{
    if (!m_releasing)
        return;
    const std::unique_ptr<Batch> batch = std::move(m_releasing);
    told.emplace_back(batch->first, Guarded(batch->files.size(), [&] { return batch->wipe->finish(); }));
}

bool WipeWorker::tellAll(Told told, int next)
{
    const bool failed = std::any_of(told.begin(), told.end(), [](const auto &each) { return AnyFailed(each.second); });
    for (std::size_t i = 0; i < told.size(); ++i) {
        auto &[first, results] = told[i];
        m_wiped += int(std::count_if(results.begin(), results.end(), [](const WipeResult &r) { return r.succeeded(); }));
        // After a failure the job answers the last of these with
        // wipeFrom(next) once its boxes are answered; otherwise the worker
        // goes on by itself.
        const bool last = i + 1 == told.size();
        const bool anyFailed = AnyFailed(results);
        wipeTraces(first, results);
        {
            const std::lock_guard<std::mutex> handOver(m_handOver);
            m_results[first] = std::move(results);
        }
        Q_EMIT batchDone(first, anyFailed, failed && last ? next : -1);
    }
    return !failed;
}

namespace {

bool isRegularFile(const QByteArray &path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// `path` made whole against the working folder.
QByteArray absolutePath(const std::string &path)
{
    const QByteArray bytes = QByteArray::fromStdString(path);
    return bytes.startsWith('/') ? bytes : JoinPath(CurrentDirectory(), bytes);
}

} // namespace

void WipeWorker::wipeAll(const std::vector<std::string> &paths)
{
    for (std::size_t from = 0; from < paths.size(); from += std::size_t(m_batchLimit)) {
        const auto begin = paths.begin() + std::ptrdiff_t(from);
        const auto end = paths.begin() + std::ptrdiff_t(std::min(paths.size(), from + std::size_t(m_batchLimit)));
        const std::vector<WipeResult> results = WipeFiles(ChooseFiles({begin, end}, m_services), {}, m_services);
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (!results[i].succeeded())
                traceLeft(*(begin + std::ptrdiff_t(i)), results[i]);
        }
    }
}

void WipeWorker::traceLeft(const std::string &path, const WipeResult &why)
{
    const std::lock_guard<std::mutex> handOver(m_handOver);
    m_tracesLeft.emplace_back(path, why);
}

void WipeWorker::wipeTraces(int first, const std::vector<WipeResult> &results)
{
    if (!m_thumbnailFolders)
        m_thumbnailFolders = ThumbnailFolders();
    std::vector<std::string> traces;
    // The files of a batch mostly share a folder: its own path is asked once.
    QByteArray folder, realFolder;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!results[i].succeeded())
            continue;
        const QByteArray path = absolutePath(m_files[std::size_t(first) + i].path);
        if (const QByteArray record = TrashRecordOf(path); !record.isEmpty() && isRegularFile(record))
            traces.push_back(record.toStdString());
        // By the path as it was given, and by the folder's own path where
        // links lead to it: a desktop names the file as it was shown.
        if (FolderOf(path) != folder) {
            folder = FolderOf(path);
            char *real = ::realpath(folder.constData(), nullptr);
            realFolder = real ? QByteArray(real) : QByteArray();
            std::free(real);
        }
        QByteArrayList paths{path};
        if (!realFolder.isEmpty()) {
            const QByteArray canonical = JoinPath(realFolder, path.mid(path.lastIndexOf('/') + 1));
            if (canonical != path)
                paths << canonical;
        }
        for (const QByteArray &each : std::as_const(paths)) {
            const QByteArray uri = FileUri(each);
            m_recentPaths << each;
            m_recentUris << uri;
            for (const QByteArray &thumbnail : ThumbnailsOf(uri, *m_thumbnailFolders))
                traces.push_back(thumbnail.toStdString());
        }
    }
    wipeAll(traces);
}

void WipeWorker::forgetInRecentLists()
{
    if (m_recentUris.isEmpty())
        return;
    std::vector<std::string> traces;
    // GTK's list loses the files' entries, and its former bytes are wiped;
    // KDE's entries, a file each, are wiped whole.
    if (isRegularFile(GtkRecentList())) {
        QByteArray former;
        const int forgotten = ForgetInGtkRecentList(GtkRecentList(), m_recentUris, former);
        if (forgotten > 0)
            traces.push_back(former.toStdString());
        else if (forgotten < 0)
            traceLeft(GtkRecentList().toStdString(), WipeResult{WipeFailure::Destroy, errno != 0 ? errno : EIO});
    }
    for (const QByteArray &entry : KdeRecentEntriesOf(KdeRecentFolder(), m_recentPaths))
        traces.push_back(entry.toStdString());
    m_recentPaths.clear();
    m_recentUris.clear();
    wipeAll(traces);
}

void WipeWorker::wipeFrom(int first)
{
    if (!m_begun) {
        m_begun = true;
        SessionSignals::blockInThisThread();
        if (m_startHook)
            m_startHook();
    }
    // However this call ends (all done, a failure to tell first, a stop), the
    // recent lists forget what it wiped: read and written once a call, not
    // for every batch.
    const auto forget = qScopeGuard([this] { forgetInRecentLists(); });
    const int total = int(m_files.size());
    int next = first;
    // The first file is the one the person said Yes to: it is wiped
    // whatever came meanwhile. A stop is heeded only between files.
    while (next < total && (next == 0 || !stopping())) {
        const int count = batchAt(m_files, next, m_batchLimit);
        auto batch = std::make_unique<Batch>();
        batch->first = next;
        batch->files.assign(m_files.begin() + next, m_files.begin() + next + count);
        batch->progress = reportsFrom(next);
        Told told;
        if (count == 1) {
            // Nothing starts before the last batch's failures are told.
            takeReleased(told);
            if (!tellAll(std::move(told), next))
                return;
            next += count;
            told.clear();
            told.emplace_back(batch->first, Guarded(1, [&] { return wipeAlone(*batch); }));
            if (!tellAll(std::move(told), next))
                return;
            continue;
        }
        next += count;
        std::vector<WipeResult> thrown = Guarded(std::size_t(count), [&] {
            batch->wipe = std::make_unique<FilesWipe>(batch->files, batch->progress, m_services);
            batch->wipe->runPasses();
            return std::vector<WipeResult>();
        });
        // The last batch, released beside this one's passes, is told first.
        takeReleased(told);
        if (!thrown.empty()) {
            told.emplace_back(batch->first, std::move(thrown));
        } else {
            m_releasing = std::move(batch);
            // After a failure, its boxes are answered before anything more starts.
            if (m_releasing->wipe->anyFailed())
                takeReleased(told);
        }
        if (!tellAll(std::move(told), next))
            return;
    }
    Told told;
    takeReleased(told);
    if (tellAll(std::move(told), next)) {
        // Before the job hears of the end, which waits for this thread.
        forgetInRecentLists();
        Q_EMIT filesDone();
    }
}

void WipeWorker::removeFolders()
{
    // The deepest first: a folder is empty only once those inside it are gone.
    std::stable_sort(m_folders.begin(), m_folders.end(), [](const ChosenFolder &a, const ChosenFolder &b) {
        return std::count(a.path.begin(), a.path.end(), '/') > std::count(b.path.begin(), b.path.end(), '/');
    });
    std::vector<std::pair<ChosenFolder, int>> kept;
    std::vector<std::string> records; // of folders removed from a trash
    for (const ChosenFolder &folder : m_folders) {
        if (const int error = RemoveChosenFolder(folder, m_services)) {
            kept.emplace_back(folder, error);
        } else if (const QByteArray record = TrashRecordOf(absolutePath(folder.path));
                   !record.isEmpty() && isRegularFile(record)) {
            records.push_back(record.toStdString());
        }
    }
    wipeAll(records);
    {
        const std::lock_guard<std::mutex> handOver(m_handOver);
        m_kept = std::move(kept);
    }
    Q_EMIT foldersDone();
}

std::vector<WipeResult> WipeWorker::takeResults(int first)
{
    const std::lock_guard<std::mutex> handOver(m_handOver);
    const auto found = m_results.find(first);
    if (found == m_results.end())
        return {};
    std::vector<WipeResult> results = std::move(found->second);
    m_results.erase(found);
    return results;
}

std::vector<std::pair<std::string, WipeResult>> WipeWorker::takeTracesLeft()
{
    const std::lock_guard<std::mutex> handOver(m_handOver);
    return std::move(m_tracesLeft);
}

std::vector<std::pair<ChosenFolder, int>> WipeWorker::takeKeptFolders()
{
    const std::lock_guard<std::mutex> handOver(m_handOver);
    return std::move(m_kept);
}

} // namespace purgix
