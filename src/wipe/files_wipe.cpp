// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/wipe_file.h"

#include "wipe/file_services.h"
#include "wipe/file_wipe.h"
#include "wipe/side_by_side.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace purgix {

using namespace detail;

namespace {

// One file of a batch: its anchor, its wipe, and how it stands.
struct BatchEntry {
    explicit BatchEntry(FileServices &files) : anchor(files) {}
    Anchor anchor;
    WipeProgress progress;
    std::unique_ptr<FileWipe> wipe;
    WipeResult result;
    bool inProgress = false; // every step so far succeeded
};

// Whether the entry goes on after its last step; a failed one lets its
// files go at once.
void settle(BatchEntry &entry)
{
    entry.inProgress = entry.result.succeeded();
    if (!entry.inProgress && entry.wipe)
        entry.wipe->releaseAfterFailure();
}

// Makes what the entries in progress wrote durable: one sync per file system; a
// file system whose sync fails leaves each of its files to its own sync,
// so that a failure is told of the file it belongs to.
void syncBatch(std::vector<std::unique_ptr<BatchEntry>> &entries, FileServices &files)
{
    std::vector<std::pair<dev_t, int>> synced; // device, and that sync's result
    for (auto &entry : entries) {
        const int fd = entry->inProgress ? entry->wipe->openFile() : -1;
        const dev_t device = fd >= 0 ? entry->wipe->device() : 0;
        if (fd >= 0 && std::none_of(synced.begin(), synced.end(), [&](const auto &each) { return each.first == device; }))
            synced.emplace_back(device, files.syncFileSystem(fd));
    }
    for (auto &entry : entries) {
        if (!entry->inProgress)
            continue;
        const dev_t device = entry->wipe->device();
        const auto known = std::find_if(synced.begin(), synced.end(), [&](const auto &each) { return each.first == device; });
        if (known == synced.end() || known->second != 0) {
            entry->result = entry->wipe->syncAlone();
            settle(*entry);
        }
    }
}

// Runs `step` on entry `i` if it is still in progress; an error thrown in one
// file's step is that file's failure.
template <typename Step>
void stepIfInProgress(BatchEntry &entry, std::size_t i, Step &&step)
{
    if (!entry.inProgress)
        return;
    try {
        entry.result = step(entry, i);
    } catch (const std::bad_alloc &) {
        entry.result = failed(WipeFailure::Destroy, ENOMEM);
    } catch (const std::system_error &error) {
        entry.result = failed(WipeFailure::Destroy, error.code().value());
    }
    settle(entry);
}

// Runs `step` on every entry still in progress, in order; the others go on
// whatever becomes of one.
template <typename Step>
void eachInProgress(std::vector<std::unique_ptr<BatchEntry>> &entries, Step step)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        stepIfInProgress(*entries[i], i, step);
}

} // namespace

struct FilesWipe::State {
    State(const std::vector<ChosenFile> &chosen, FileServices &files) : chosen(chosen), files(files) {}
    const std::vector<ChosenFile> &chosen;
    FileServices &files;
    std::vector<std::unique_ptr<BatchEntry>> entries;
    std::optional<SideBySide> releasing;
    // Whether a file failed before the files were let go; read while the
    // threads letting them go write the entries' results.
    bool failedBeforeRelease = false;
};

FilesWipe::FilesWipe(const std::vector<ChosenFile> &chosen, const BatchProgress &progress, FileServices &files)
    : m_state(std::make_unique<State>(chosen, files))
{
    auto &entries = m_state->entries;
    entries.reserve(chosen.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        auto entry = std::make_unique<BatchEntry>(files);
        if (progress.stage)
            entry->progress.stage = [&progress, i](WipeStage stage) { progress.stage(i, stage); };
        if (progress.bytes)
            entry->progress.bytes = [&progress, i](std::uint64_t done, std::uint64_t total) {
                progress.bytes(i, done, total);
            };
        entry->result = anchorChosen(chosen[i], files, entry->anchor);
        if (entry->result.succeeded()) {
            entry->wipe = std::make_unique<FileWipe>(files, entry->progress, entry->anchor, true);
            entry->inProgress = true;
        }
        entries.push_back(std::move(entry));
    }
}

FilesWipe::~FilesWipe()
{
    // Letting go finishes before the entries go.
    m_state->releasing.reset();
}

void FilesWipe::runPasses()
{
    auto &entries = m_state->entries;
    const auto &chosen = m_state->chosen;
    FileServices &files = m_state->files;
    // Pass 1 for all, one sync, then the removals: no name goes before the
    // fill over its file is on the device.
    eachInProgress(entries, [&](BatchEntry &entry, std::size_t i) { return entry.wipe->fillInPlace(chosen[i]); });
    syncBatch(entries, files);
    eachInProgress(entries, [&](BatchEntry &entry, std::size_t i) { return entry.wipe->removeInPlace(chosen[i]); });
    // Pass 1's removed files are let go beside pass 2.
    std::vector<FileWipe *> removed;
    for (const auto &entry : entries) {
        if (entry->inProgress)
            removed.push_back(entry->wipe.get());
    }
    SideBySide originalsReleased(removed.size(), [&removed](std::size_t i) { removed[i]->releaseRemovedOriginal(); });
    // Pass 2 likewise; the last sync makes every removal durable too.
    eachInProgress(entries, [](BatchEntry &entry, std::size_t) { return entry.wipe->fillAnew(); });
    syncBatch(entries, files);
    eachInProgress(entries, [](BatchEntry &entry, std::size_t) { return entry.wipe->removeAnew(); });
    syncBatch(entries, files);
    originalsReleased.join();
    m_state->failedBeforeRelease =
        std::any_of(entries.begin(), entries.end(), [](const auto &entry) { return !entry->result.succeeded(); });
    // Pass 2's files are let go beside whatever the caller does next.
    m_state->releasing.emplace(entries.size(), [&entries](std::size_t i) {
        stepIfInProgress(*entries[i], i, [](BatchEntry &entry, std::size_t) { return entry.wipe->releaseRemovedFiles(); });
    });
}

bool FilesWipe::anyFailed() const
{
    return m_state->failedBeforeRelease;
}

std::vector<WipeResult> FilesWipe::finish()
{
    if (m_state->releasing)
        m_state->releasing->join();
    std::vector<WipeResult> results;
    results.reserve(m_state->entries.size());
    for (const auto &entry : m_state->entries)
        results.push_back(entry->result);
    return results;
}

std::vector<WipeResult> WipeFiles(const std::vector<ChosenFile> &chosen, const BatchProgress &progress,
                                  FileServices &files)
{
    FilesWipe wipe(chosen, progress, files);
    wipe.runPasses();
    return wipe.finish();
}

} // namespace purgix
