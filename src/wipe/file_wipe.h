// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/blank_fill.h"
#include "wipe/overwrite_plan.h"
#include "wipe/wipe_file.h"
#include "wipe/wipe_steps.h"

#include <cstdint>
#include <string>
#include <vector>

namespace purgix {

// One file's wipe, in the steps a single wipe runs in a row and a batch
// runs for many files side by side: anchored on the file's directory and
// its name there, holding the file (pass 1) and the file of blanks made
// under its name (pass 2).
class FileWipe {
    using Descriptor = detail::Descriptor;
    using Anchor = detail::Anchor;

public:
    // `deferSyncs`: the caller makes each pass durable for many files at
    // once with one sync of their file system, between the steps below; the
    // steps then sync neither files nor directories themselves.
    FileWipe(FileServices &files, const WipeProgress &progress, const Anchor &anchor, bool deferSyncs = false)
        : m_files(files)
        , m_progress(progress)
        , m_dir(anchor.directory.get())
        , m_directory(anchor.directoryStatus)
        , m_name(anchor.name)
        , m_deferSyncs(deferSyncs)
        , m_file(files)
        , m_blanks(files)
    {
    }
    FileWipe(const FileWipe &) = delete;
    FileWipe &operator=(const FileWipe &) = delete;

    // The whole wipe, step after step, each only if the one before succeeded.
    WipeResult run(const ChosenFile &chosen);

    // The steps of a wipe, in this order; each runs only if the one before
    // succeeded. With deferred syncs, the caller syncs the file system after
    // each fill, and after the last removal.

    // Pass 1's fill over every block the file holds, in place.
    WipeResult fillInPlace(const ChosenFile &chosen);

    // Once pass 1's fill is durable: whatever was appended meanwhile
    // overwritten too, the fill checked to lie where the old data was, and
    // the name removed.
    WipeResult removeInPlace(const ChosenFile &chosen);

    // Pass 2's fill: a new file under the same name, filled for the old
    // length as far as pass 1 wrote. "No space" anywhere here ends it
    // without failure: pass 1 already overwrote every old byte in place.
    WipeResult fillAnew();

    // Once pass 2's fill is durable: its file removed. The result of the
    // whole wipe.
    WipeResult removeAnew();

    // With deferred syncs, once pass 1's name is gone: its file closed
    // (which frees its blocks). May run on another thread while pass 2 goes
    // on; touches nothing of pass 2's.
    void releaseRemovedOriginal() { m_originalCloseError = m_file.close(); }
    // With deferred syncs, after the caller's last sync and
    // releaseRemovedOriginal: pass 2's file closed too, and the result of
    // the whole wipe. May run beside other wipes' releaseRemovedFiles.
    WipeResult releaseRemovedFiles();

    // The caller's sync of the file system failed, or cannot tell about this
    // file: the file's own sync decides. Returns the step's result.
    WipeResult syncAlone();

    // After a failed step: the files this wipe still holds closed at once
    // (their lease with them), so that no other program waits on them while
    // the failure is told. A removed pass-1 file may be being closed on
    // another thread already, and is left to it.
    void releaseAfterFailure();

    dev_t device() const { return m_located.device; }

    // A descriptor on the file system the wipe writes on, for the caller's
    // sync, or -1 when none is open.
    int openFile() const;

private:
    // The file whose fill is written and whose name is still there, or -1.
    int fileBeingFilled() const;

    void tell(WipeStage stage) const;

    // Writes `range` of the fill; progress counts `before` bytes done ahead
    // of it, out of `total`.
    FillOutcome fill(int fd, const FillRange &range, std::uint64_t before, std::uint64_t total) const;

    // Opens the checked file for writing. Only if that is refused and the
    // file is the caller's own does it get owner read and write, through a
    // descriptor shown to be the checked file, never by a name that could
    // have been swapped for a link meanwhile.
    WipeResult openForWriting(const FileStatus &located, Descriptor &file);

    // Locate with FileChanged unless `fd` is open on the file checked.
    WipeResult checkIdentity(int fd, const FileStatus &located);

    // Where the file of `length` bytes holds data, as seeking for data
    // finds it, as ranges of its fill: the fill's tail past the old length
    // goes with the data that ends the file; an empty file gets the line end
    // alone.
    int dataRegions(int fd, std::uint64_t length, std::vector<Region> &regions);

    // What pass 1 overwrites: every extent the file holds, or where the file
    // system cannot list them, what seeking for data finds if that accounts
    // for all its blocks, else the whole fill. Keeps the extents for the
    // check after the fill.
    int planRegions(int fd, const FileStatus &located, std::vector<Region> &regions);

    // Pass 1: the fill over every block the file holds, in place, forced to
    // disk before it counts (by the caller, when it syncs for many files).
    // `written` receives the bytes of the fill written over the file's
    // blocks, the most that pass 2 writes.
    WipeResult overwriteInPlace(Descriptor &file, const FileStatus &located, std::uint64_t &written);

    // After pass 1's sync: the file overwritten again, and synced, where it
    // grew meanwhile.
    WipeResult chaseGrowth(Descriptor &file);

    // After pass 1's sync, where no lease kept other programs out: the
    // fill read back from the device over every range pass 1 wrote.
    // Another program's write shows as bytes that are not the fill.
    WipeResult readBackInPlace();

    // Just before pass 1's file is let go, its name removed (or, where the
    // file system keeps removed open files named, just before it is
    // closed): where the lease went after the checks, that nobody wrote to
    // the file since; the device is read back where that cannot be told.
    WipeResult proveUntouchedSinceLease(Descriptor &file);

    // After pass 1's sync: whether the fill really lies where the old data
    // was. Another program that opened the file (the lease broke), shrank it
    // or freed its blocks may have kept or released old data; a file system
    // that wrote the fill elsewhere left the old blocks as they were, which
    // is news unless the question warned of it.
    WipeRefusal checkInPlace(int fd, const FileStatus &located, bool copiesAnnounced);

    // A failure in pass 2 removes its file of blanks before it is reported.
    WipeResult cleanUpAnew(WipeResult result);

    // Removes the name only while it still names the file filled through
    // `file`, then checks that this file lost it (the name may have been
    // exchanged in the last instant), makes the removal durable, and closes
    // the file.
    //
    // Where the file system keeps a removed file that is still open alive
    // under a hidden name of its own (FUSE: ".fuse_hidden…", left behind
    // for good where the name does not fit the file system), the file is
    // closed first, once its fill is durable, and the name itself tells
    // whether it went: there a link count says nothing.
    WipeResult removeFilled(Descriptor &file, WipeStage stage, bool forgiveNoSpace);
    // On file systems that keep a removed name in its folder's entry, the
    // file takes two names of the same length that tell nothing, one after
    // the other, before it goes: each is written over the entry where the
    // name was. `name` follows the file; a name it cannot take is passed
    // over (the name is no part of the contents), and the file is given
    // back its name and the wipe refused should another file come under it.
    WipeResult renameOverName(const FileStatus &filled, std::string &name);

    // Closes a filled file: 0, or the error that fails the wipe ("no space"
    // is forgiven where the fill may stop short).
    int closeFilled(Descriptor &file, bool forgiveNoSpace);

    // After pass 2 failed: its file holds blanks only, and must not be left
    // for the user to find under the old name.
    // Returns 0, or why its name is still there.
    int removeBlanks(const FileStatus &created);

    FileServices &m_files;
    const WipeProgress &m_progress;
    const int m_dir;
    const FileStatus m_directory;
    const std::string m_name;
    const bool m_deferSyncs;
    Descriptor m_file;   // pass 1's: the file chosen
    Descriptor m_blanks; // pass 2's: the new file of blanks
    FileStatus m_located;
    FileStatus m_created;
    std::uint64_t m_written = 0; // bytes of the fill pass 1 wrote over the file's blocks
    std::uint64_t m_covered = 0; // every old byte below it is overwritten or a hole
    std::uint64_t m_total = 0;   // the bytes of pass 1's plan
    bool m_anewSkipped = false;     // no room for pass 2's file: pass 1 did all
    bool m_fileRemoved = false;     // pass 1's name is gone, its file perhaps still open
    int m_originalCloseError = 0;   // what closing pass 1's removed file said
    bool m_blanksRemoved = false;   // likewise pass 2's
    // What the check after pass 1 found (the fill misplaced, the file
    // changed): told once both files are closed, the file removed all the same.
    WipeRefusal m_inPlaceVerdict = WipeRefusal::None;
    bool m_leased = false;
    bool m_leaseLetGo = false;           // the lease went after the checks, before the removal
    std::uint64_t m_modifiedAtLetGo = 0; // the file's mtime then
    std::vector<Region> m_filled; // what pass 1 wrote, growth included
    bool m_mapped = false; // m_extentsBefore holds the file's extents before pass 1
    std::vector<Extent> m_extentsBefore;
};

} // namespace purgix
