// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/wipe_failure.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace purgix {

class FileServices;
struct FileStatus;

// What a caller hears while a file is wiped; either may be left empty.
struct WipeProgress {
    // Each stage, just before it starts.
    std::function<void(WipeStage)> stage;
    // Bytes written so far within the current overwrite pass and the pass's
    // size, every few MiB and at the end of each fill.
    std::function<void(std::uint64_t done, std::uint64_t total)> bytes;
};

// The file a path named when the user chose it: the directory it lay in
// and the file itself, each by device, inode and birth time (or inode
// generation), so that a file made anew under the name is not taken for it
// even when it gets the old inode number. Holds no descriptor, so a list
// may keep thousands.
struct ChosenFile {
    std::string path;
    // A Locate failure when the path named no regular file then.
    WipeResult located;
    dev_t directoryDevice = 0;
    ino_t directoryInode = 0;
    std::uint64_t directoryStamp = 0;
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t stamp = 0;
    // Its change time then (ctime): where the file system tells neither a
    // birth time nor a generation (stamp 0), with the size it is what tells
    // the file from one made anew under a freed inode number.
    std::uint64_t changed = 0;
    // Its modification time then (mtime).
    std::uint64_t modified = 0;
    // It lay on a file system that renumbers files once the kernel forgets
    // them: the folder and the name, with the size and the times, tell it
    // then, not the numbers.
    bool renumbered = false;
    // Its length and the 512-byte blocks it held then: only to judge how to
    // wipe it (alone or with others) and to measure progress by.
    std::uint64_t size = 0;
    std::uint64_t blocks = 0;
    // The question warned that overwriting in place may not reach this
    // file's old data: the file system writing the fill elsewhere is then
    // what the user was told, not a failure.
    bool copiesAnnounced = false;
};

// Looks `path` up as WipeFile will, writing nothing, and records what it
// names now: what the user is asked about, or puts on a list.
ChosenFile ChooseFile(const std::string &path);
ChosenFile ChooseFile(const std::string &path, FileServices &files);
// The same for many paths, in order; the folders of paths that follow one
// another in the same folder opened once (a walk through a folder of a
// million files).
std::vector<ChosenFile> ChooseFiles(const std::vector<std::string> &paths, FileServices &files);
// What ChooseFile records, for a walk that holds the folder open: the entry
// `name` of the open `directory` (as `directoryStatus` was read through
// it), whose whole path is `path`, looked at through the descriptor and
// never by the path again, so that a folder swapped for a link meanwhile
// cannot lead anywhere else. `status` is what statAt found there.
ChosenFile ChosenAt(const FileStatus &directoryStatus, const std::string &path, const FileStatus &status);

// What is known before the question to refuse the wipe of each file, judged
// as WipeFile will, writing nothing and opening nothing for writing: the
// name no longer the file chosen or not a regular file, its data in an
// overlay's lower layer alone, its removal not allowed (the folder, the
// sticky rule, an immutable or append-only flag), or the file one the user
// may not write and does not own (a read-only file system too). Files
// already refused keep their reason; the others get Locate with the
// refusal, or stay as they are. Files of one folder that follow one another
// open it once.
void RefuseBeforeAsking(std::vector<ChosenFile> &files, FileServices &services);

// Destroys the file the user chose, reached through its path used byte for
// byte as given.
//
// The directory part of the path is opened once; every later step goes
// through that directory and the last name, so renaming or replacing a
// directory of the path meanwhile cannot send a step to another file.
//
// Locate: the directory and the name must still be the ones chosen, the name
// a regular file itself (not a link, directory, FIFO, socket or device), and
// its removal allowed (the directory writable and searchable, the sticky
// rule kept, no mount point). It is opened for writing as it is; only if
// that is refused and the caller owns the file is the owner given read and
// write permission, on the very file that was checked, and the old mode is
// put back should it still fail. Any failure here returns Locate with
// nothing written.
//
// Destroy, in two passes: every block the file holds (written or
// unwritten, past its end too; holes stay holes) is overwritten in place
// with the space fill for its length, forced to disk, overwritten again
// where it grew meanwhile, and removed if its name still names it; then a new file is created under the same name, filled with as
// many bytes as pass 1 wrote, forced to disk and removed. Each removal is
// checked on the held descriptor (its file must have lost a link) and made
// durable by syncing the directory. "No space" or "too large" in pass 1
// past the old length, and anywhere in pass 2, ends that fill without
// failure.
//
// While pass 1 runs the file is held with a write lease where the file
// system grants one. After its sync the file's extents are mapped again:
// if the lease was broken (another program opened the file), the file
// shrank, or its old blocks were released, the run reports Destroy with
// FileChanged; if the file system wrote the fill elsewhere and the question
// did not warn of it, Destroy with FillMisplaced. The file is removed all
// the same in both cases, as the user asked.
// A failure in pass 2 removes its file of blanks before it is reported. Any
// failure returns Destroy, and may leave the file, or none, under the name.
// No descriptor stays open on any path.
WipeResult WipeFile(const ChosenFile &chosen, const WipeProgress &progress, FileServices &files);

// What a caller hears while a batch of files is wiped: as WipeProgress,
// with the index of the file in the batch.
struct BatchProgress {
    std::function<void(std::size_t index, WipeStage)> stage;
    std::function<void(std::size_t index, std::uint64_t done, std::uint64_t total)> bytes;
};

// Destroys the files the user chose, as WipeFile does each, with the
// syncs shared: every file's pass 1 is written, then their file systems are
// synced once, then every name is removed; likewise pass 2, and one more
// sync makes all the removals durable. No name is removed before the fill
// over its file is on the device. A file system whose sync fails leaves
// each file to sync alone, so that every failure is its own file's. Each
// file has its own result, in order; a failure ends that file's wipe only.
// An error thrown while one file's step runs fails that file alone. The
// batch holds three descriptors per file: callers keep batches small.
std::vector<WipeResult> WipeFiles(const std::vector<ChosenFile> &files, const BatchProgress &progress,
                                  FileServices &services);

// WipeFiles in two steps, so that a caller may go on to other files while
// these are let go: closing a removed file frees its blocks, which on a
// file system that discards what it frees waits on the device for each.
// `files` and `progress` must outlive it.
class FilesWipe {
public:
    FilesWipe(const std::vector<ChosenFile> &files, const BatchProgress &progress, FileServices &services);
    ~FilesWipe();
    FilesWipe(const FilesWipe &) = delete;
    FilesWipe &operator=(const FilesWipe &) = delete;

    // Both passes over every file, each made durable, its names removed;
    // then the files begin to be let go, on threads of their own.
    void runPasses();
    // Whether a file has failed so far (before it was let go).
    bool anyFailed() const;
    // Once every file is let go: each file's result, in order.
    std::vector<WipeResult> finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Chooses the file `path` names now and destroys it.
WipeResult WipeFile(const std::string &path, const WipeProgress &progress = {});
WipeResult WipeFile(const std::string &path, const WipeProgress &progress, FileServices &files);

} // namespace purgix
