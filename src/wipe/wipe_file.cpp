// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/wipe_file.h"

#include "wipe/blank_fill.h"
#include "wipe/file_extents.h"
#include "wipe/file_services.h"
#include "wipe/overwrite_plan.h"
#include "wipe/path_parts.h"
#include "wipe/removal_check.h"
#include "wipe/side_by_side.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <new>
#include <system_error>
#include <cerrno>
#include <utility>
#include <vector>

namespace purgix {
namespace {

// How often a file that grows while it is overwritten is chased before the
// wipe gives up on it.
constexpr int GrowthRounds = 4;

// Owns a descriptor and closes it on every path, unless closed on purpose.
class Descriptor {
public:
    explicit Descriptor(FileServices &files, int fd = -1) : m_files(files), m_fd(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    void reset(int fd)
    {
        close();
        m_fd = fd;
    }
    int close() { return m_fd < 0 ? 0 : m_files.closeFile(std::exchange(m_fd, -1)); }

private:
    FileServices &m_files;
    int m_fd;
};

WipeResult failed(WipeFailure where, int error) { return WipeResult{where, error, WipeRefusal::None}; }
WipeResult refused(WipeFailure where, WipeRefusal why) { return WipeResult{where, 0, why}; }
constexpr WipeResult Succeeded{};

// Stamps are compared where both are known: a file system that keeps no
// birth time and refuses the generation to this user has only numbers.
bool sameStamp(std::uint64_t a, std::uint64_t b) { return a == 0 || b == 0 || a == b; }

bool sameFile(const FileStatus &a, const FileStatus &b)
{
    return a.regular && b.regular && a.device == b.device && a.inode == b.inode && sameStamp(a.stamp, b.stamp);
}

bool isChosen(const FileStatus &status, dev_t device, ino_t inode, std::uint64_t stamp)
{
    return status.device == device && status.inode == inode && sameStamp(status.stamp, stamp);
}

// Whether the name now holds the very file the user chose. Where the file
// system told neither birth nor generation then, its size and change time
// must be as they were: a file made anew under the freed inode number, or
// changed since, is not wiped unasked.
bool isChosenFile(const FileStatus &status, const ChosenFile &chosen)
{
    if (!isChosen(status, chosen.device, chosen.inode, chosen.stamp))
        return false;
    return chosen.stamp != 0 || (status.size == chosen.size && status.changed == chosen.changed);
}

// The directory of a path, opened, and the last name in it.
struct Anchor {
    explicit Anchor(FileServices &files) : directory(files) {}
    Descriptor directory;
    FileStatus directoryStatus;
    std::string name;
};

// Opens the directory part of `path`.
WipeResult openAnchor(const std::string &path, FileServices &files, Anchor &anchor)
{
    std::string directory;
    SplitPath(path, directory, anchor.name);
    if (!NamesAnEntry(anchor.name))
        return refused(WipeFailure::Locate, WipeRefusal::NotRegularFile);
    int fd = -1;
    if (int error = files.openDirectory(directory, fd))
        return failed(WipeFailure::Locate, error);
    anchor.directory.reset(fd);
    if (int error = files.statOpen(fd, anchor.directoryStatus))
        return failed(WipeFailure::Locate, error);
    return Succeeded;
}

// One wipe: the directory it is anchored on and the name in it.
class Wipe {
public:
    // `deferSyncs`: the caller makes each pass durable for many files at
    // once with one sync of their file system, between the steps below; the
    // steps then sync neither files nor directories themselves.
    Wipe(FileServices &files, const WipeProgress &progress, const Anchor &anchor, bool deferSyncs = false)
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

    WipeResult run(const ChosenFile &chosen)
    {
        if (WipeResult result = fillInPlace(chosen); !result.succeeded())
            return result;
        if (WipeResult result = removeInPlace(chosen); !result.succeeded())
            return result;
        if (WipeResult result = fillAnew(); !result.succeeded())
            return result;
        return removeAnew();
    }

    // The steps of a wipe, in this order; each runs only if the one before
    // succeeded. With deferred syncs, the caller syncs the file system after
    // each fill, and after the last removal.

    // Pass 1's fill over every block the file holds, in place.
    WipeResult fillInPlace(const ChosenFile &chosen)
    {
        FileStatus &located = m_located;
        if (int error = m_files.statAt(m_dir, m_name, located))
            return failed(WipeFailure::Locate, error);
        if (!located.regular)
            return refused(WipeFailure::Locate, WipeRefusal::NotRegularFile);
        if (!isChosenFile(located, chosen))
            return refused(WipeFailure::Locate, WipeRefusal::FileChanged);
        // Opening it for writing would copy the whole file up, and leave
        // the lower layer's copy as it is.
        if (m_files.dataInLowerLayer(m_dir, m_name))
            return refused(WipeFailure::Locate, WipeRefusal::LowerLayer);
        const RemovalFacts removal{m_files.checkDirectoryAccess(m_dir), m_directory, located, ::geteuid(),
                                   m_files.overridesStickyDirectory()};
        if (int error = RemovalRefusal(removal))
            return failed(WipeFailure::Locate, error);

        if (WipeResult result = openForWriting(located, m_file); !result.succeeded())
            return result;
        // Best effort: where granted, nobody else opens the file unseen.
        m_leased = m_files.takeWriteLease(m_file.get()) == 0;
        return overwriteInPlace(m_file, located, m_written);
    }

    // Once pass 1's fill is durable: whatever was appended meanwhile
    // overwritten too, the fill checked to lie where the old data was, and
    // the name removed.
    WipeResult removeInPlace(const ChosenFile &chosen)
    {
        if (WipeResult result = chaseGrowth(m_file); !result.succeeded())
            return result;
        m_doubt = checkInPlace(m_file.get(), m_located, chosen.copiesAnnounced);
        return removeFilled(m_file, WipeStage::Pass1Remove, false);
    }

    // Pass 2's fill: a new file under the same name, filled for the old
    // length as far as pass 1 wrote. "No space" anywhere here ends it
    // without failure: pass 1 already overwrote every old byte in place.
    WipeResult fillAnew()
    {
        tell(WipeStage::Pass2Overwrite);
        int fd = -1;
        if (int error = m_files.createNewAt(m_dir, m_name, fd)) {
            m_anewSkipped = IsOutOfRoom(error);
            return m_anewSkipped ? Succeeded : failed(WipeFailure::Destroy, error);
        }
        m_blanks.reset(fd);
        WipeResult result = Succeeded;
        if (int error = m_files.statOpen(m_blanks.get(), m_created))
            result = failed(WipeFailure::Destroy, error);
        if (result.succeeded()) {
            const FillOutcome filled = fill(m_blanks.get(), FillRange{m_located.size, 0, m_written}, 0, m_written);
            const int error = filled.error != 0 || m_deferSyncs ? filled.error : m_files.syncData(m_blanks.get());
            if (error != 0 && !IsOutOfRoom(error))
                result = failed(WipeFailure::Destroy, error);
        }
        return cleanUpAnew(result);
    }

    // Once pass 2's fill is durable: its file removed. The result of the
    // whole wipe.
    WipeResult removeAnew()
    {
        if (!m_anewSkipped) {
            if (WipeResult result = cleanUpAnew(removeFilled(m_blanks, WipeStage::Pass2Remove, true));
                !result.succeeded())
                return result;
        }
        return m_deferSyncs ? Succeeded : letGo();
    }

    // With deferred syncs, once pass 1's name is gone: its file let go
    // (closing it frees its blocks). May run on another thread while pass 2
    // goes on; touches nothing of pass 2's.
    void letGoInPlace() { m_inPlaceCloseError = m_file.close(); }

    // With deferred syncs, after the caller's last sync and letGoInPlace:
    // pass 2's file let go too, and the result of the whole wipe. May run
    // beside other wipes' letGo.
    WipeResult letGo()
    {
        const int inPlace = m_file.get() >= 0 ? m_file.close() : m_inPlaceCloseError;
        const int anew = m_blanks.close();
        if (inPlace != 0)
            return failed(WipeFailure::Destroy, inPlace);
        if (anew != 0 && !IsOutOfRoom(anew))
            return failed(WipeFailure::Destroy, anew);
        return m_doubt == WipeRefusal::None ? Succeeded : refused(WipeFailure::Destroy, m_doubt);
    }

    // The caller's sync of the file system failed, or cannot tell about this
    // file: the file's own sync decides. Returns the step's result.
    WipeResult syncAlone()
    {
        // Once the name of the file last written is gone (or pass 2 found no
        // room), what is left to make durable is the removal in the directory.
        const int fd = fileBeingFilled();
        if (int error = fd >= 0 ? m_files.syncData(fd) : m_files.syncDirectory(m_dir))
            return cleanUpAnew(failed(WipeFailure::Destroy, error));
        return Succeeded;
    }

    // After a failed step: the files this wipe still holds let go at once
    // (their lease with them), so that no other program waits on them while
    // the failure is told. A removed pass-1 file may be being let go on
    // another thread already, and is left to it.
    void releaseAfterFailure()
    {
        m_blanks.close();
        if (!m_fileRemoved)
            m_file.close();
    }

    dev_t device() const { return m_located.device; }

    // A descriptor on the file system the wipe writes on, for the caller's
    // sync, or -1 when none is open.
    int openFile() const
    {
        if (m_blanks.get() >= 0)
            return m_blanks.get();
        // Once its name is gone, pass 1's file may be let go on another thread.
        return m_fileRemoved ? -1 : m_file.get();
    }

private:
    // The file whose fill is written and whose name is still there, or -1.
    int fileBeingFilled() const
    {
        if (m_blanks.get() >= 0)
            return m_blanksRemoved ? -1 : m_blanks.get();
        return m_fileRemoved ? -1 : m_file.get();
    }

    void tell(WipeStage stage) const
    {
        if (m_progress.stage)
            m_progress.stage(stage);
    }

    // Writes `range` of the fill; progress counts `before` bytes done ahead
    // of it, out of `total`.
    FillOutcome fill(int fd, const FillRange &range, std::uint64_t before, std::uint64_t total) const
    {
        if (int error = m_files.seekTo(fd, range.from))
            return FillOutcome{error, range.from};
        FillReport report;
        if (m_progress.bytes)
            report = [&](std::uint64_t offset) {
                m_progress.bytes(std::min(before + (offset - range.from), total), total);
            };
        return WriteFill(m_files, fd, range, report);
    }

    // Opens the checked file for writing. Only if that is refused and the
    // file is the caller's own does it get owner read and write, through a
    // descriptor shown to be the checked file, never by a name that could
    // have been swapped for a link meanwhile.
    WipeResult openForWriting(const FileStatus &located, Descriptor &file)
    {
        int fd = -1;
        const int refusal = m_files.openExistingAt(m_dir, m_name, fd);
        if (refusal == 0) {
            file.reset(fd);
            return checkIdentity(file.get(), located);
        }
        if ((refusal != EACCES && refusal != EPERM) || located.owner != ::geteuid())
            return failed(WipeFailure::Locate, refusal);

        Descriptor handle(m_files);
        if (int error = m_files.openPathAt(m_dir, m_name, fd))
            return failed(WipeFailure::Locate, error);
        handle.reset(fd);
        if (WipeResult result = checkIdentity(handle.get(), located); !result.succeeded())
            return result;
        if (m_files.changeMode(handle.get(), located.mode | S_IRUSR | S_IWUSR) != 0)
            return failed(WipeFailure::Locate, refusal);

        WipeResult result = Succeeded;
        if (int error = m_files.openExistingAt(m_dir, m_name, fd)) {
            result = failed(WipeFailure::Locate, error);
        } else {
            file.reset(fd);
            result = checkIdentity(file.get(), located);
        }
        if (!result.succeeded()) {
            file.close();
            // Nothing was written: the mode goes back as it was.
            result.modeRestoreError = m_files.changeMode(handle.get(), located.mode);
        }
        return result;
    }

    WipeResult checkIdentity(int fd, const FileStatus &located)
    {
        FileStatus opened;
        if (int error = m_files.statOpen(fd, opened))
            return failed(WipeFailure::Locate, error);
        if (!sameFile(opened, located))
            return refused(WipeFailure::Locate, WipeRefusal::FileChanged);
        return Succeeded;
    }

    // Where the file of `length` bytes holds data, as seeking for data
    // finds it, as ranges of its fill: the fill's tail past the old length
    // goes with the data that ends the file; an empty file gets the line end
    // alone.
    int dataRegions(int fd, std::uint64_t length, std::vector<Region> &regions)
    {
        const std::uint64_t total = FillSize(length);
        if (length == 0) {
            regions.push_back({0, total});
            return 0;
        }
        for (std::uint64_t from = 0; from < length;) {
            Region region;
            if (int error = m_files.findData(fd, from, region.start, region.end))
                return error;
            if (region.start >= region.end || region.start >= length)
                break;
            if (region.end >= length)
                region.end = total;
            regions.push_back(region);
            from = region.end;
        }
        return 0;
    }

    // What pass 1 overwrites: every extent the file holds, or where the file
    // system cannot list them, what seeking for data finds if that accounts
    // for all its blocks, else the whole fill. Keeps the extents for the
    // check after the fill.
    int planRegions(int fd, const FileStatus &located, std::vector<Region> &regions)
    {
        const int error = m_files.mapExtents(fd, m_extentsBefore);
        m_mapped = error == 0;
        if (m_mapped) {
            regions = RegionsFromExtents(m_extentsBefore, located.size, located.blockSize);
            return 0;
        }
        if (!CannotMapExtents(error))
            return error;
        std::vector<Region> data;
        if (int seekError = dataRegions(fd, located.size, data))
            return seekError;
        regions = RegionsFromData(data, located.size, located.blocks);
        return 0;
    }

    // Pass 1: the fill over every block the file holds, in place, forced to
    // disk before it counts (by the caller, when it syncs for many files).
    // `written` receives the bytes of the fill written over the file's
    // blocks, the most that pass 2 writes.
    WipeResult overwriteInPlace(Descriptor &file, const FileStatus &located, std::uint64_t &written)
    {
        tell(WipeStage::Pass1Overwrite);
        const std::uint64_t length = located.size;
        std::vector<Region> regions;
        if (int error = planRegions(file.get(), located, regions))
            return failed(WipeFailure::Destroy, error);
        std::uint64_t total = 0;
        for (const Region &region : regions)
            total += region.end - region.start;

        std::uint64_t covered = length; // every old byte below it is overwritten or a hole
        for (const Region &region : regions) {
            const FillOutcome filled = fill(file.get(), FillRange{length, region.start, region.end, length}, written, total);
            if (filled.error != 0)
                return failed(WipeFailure::Destroy, filled.error);
            written += filled.end - region.start;
            covered = std::max(covered, filled.end);
        }
        m_covered = covered;
        m_total = total;
        if (m_deferSyncs)
            return Succeeded;
        if (int error = m_files.syncData(file.get()))
            return failed(WipeFailure::Destroy, error);
        return Succeeded;
    }

    // After pass 1's sync: the file overwritten again, and synced, where it
    // grew meanwhile.
    WipeResult chaseGrowth(Descriptor &file)
    {
        std::uint64_t covered = m_covered;
        const std::uint64_t length = m_located.size;
        const std::uint64_t total = m_total;
        for (int round = 0;; ++round) {
            FileStatus now;
            if (int error = m_files.statOpen(file.get(), now))
                return failed(WipeFailure::Destroy, error);
            if (now.size <= covered)
                break;
            if (round == GrowthRounds)
                return refused(WipeFailure::Destroy, WipeRefusal::FileChanged);
            const FillOutcome filled = fill(file.get(), FillRange{length, covered, now.size}, total, total);
            covered = filled.end;
            if (int error = filled.error != 0 ? filled.error : m_files.syncData(file.get()))
                return failed(WipeFailure::Destroy, error);
        }
        return Succeeded;
    }

    // After pass 1's sync: whether the fill really lies where the old data
    // was. Another program that opened the file (the lease broke), shrank it
    // or freed its blocks may have kept or released old data; a file system
    // that wrote the fill elsewhere left the old blocks as they were, which
    // is news unless the question warned of it.
    WipeRefusal checkInPlace(int fd, const FileStatus &located, bool copiesAnnounced)
    {
        // Whoever waits to open the file may do so now.
        if (m_leased && m_files.releaseLease(fd))
            return WipeRefusal::FileChanged;
        FileStatus now;
        if (m_files.statOpen(fd, now) != 0 || now.size < located.size)
            return WipeRefusal::FileChanged;
        if (!m_mapped)
            return WipeRefusal::None;
        std::vector<Extent> after;
        if (m_files.mapExtents(fd, after) != 0)
            return WipeRefusal::FileChanged;
        switch (CompareExtents(m_extentsBefore, after)) {
        case BlocksAfterFill::InPlace: return WipeRefusal::None;
        case BlocksAfterFill::Released: return WipeRefusal::FileChanged;
        case BlocksAfterFill::Moved: return copiesAnnounced ? WipeRefusal::None : WipeRefusal::FillMisplaced;
        }
        return WipeRefusal::None;
    }

    // A failure in pass 2 removes its file of blanks before it is reported.
    WipeResult cleanUpAnew(WipeResult result)
    {
        if (!result.succeeded() && m_created.regular) {
            m_blanks.close();
            if (const int error = removeBlanks(m_created); error != 0 && result.refusal == WipeRefusal::None) {
                result.refusal = WipeRefusal::BlanksLeft;
                result.cleanupError = error;
            }
        }
        return result;
    }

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
    WipeResult removeFilled(Descriptor &file, WipeStage stage, bool forgiveNoSpace)
    {
        tell(stage);
        FileStatus filled, now, after;
        if (int error = m_files.statOpen(file.get(), filled))
            return failed(WipeFailure::Destroy, error);
        if (int error = m_files.statAt(m_dir, m_name, now))
            return error == ENOENT ? refused(WipeFailure::Destroy, WipeRefusal::FileChanged)
                                   : failed(WipeFailure::Destroy, error);
        if (!sameFile(now, filled))
            return refused(WipeFailure::Destroy, WipeRefusal::FileChanged);
        const bool closeFirst = m_files.keepsRemovedFilesNamed(file.get());
        if (closeFirst) {
            if (int error = closeFilled(file, forgiveNoSpace))
                return failed(WipeFailure::Destroy, error);
        }
        if (int error = m_files.removeAt(m_dir, m_name))
            return failed(WipeFailure::Destroy, error);
        if (closeFirst) {
            const int error = m_files.statAt(m_dir, m_name, after);
            if (error != ENOENT && (error != 0 || sameFile(after, filled)))
                return error != 0 ? failed(WipeFailure::Destroy, error)
                                  : refused(WipeFailure::Destroy, WipeRefusal::NameExchanged);
        } else {
            if (int error = m_files.statOpen(file.get(), after))
                return failed(WipeFailure::Destroy, error);
            if (after.links >= filled.links)
                return refused(WipeFailure::Destroy, WipeRefusal::NameExchanged);
        }
        // The name is gone; after a crash it must not come back. A directory
        // the user may not read cannot be synced itself: its whole file
        // system then is. With deferred syncs, the caller's sync does it.
        int synced = m_deferSyncs ? 0 : m_files.syncDirectory(m_dir);
        if (synced == EACCES && file.get() >= 0)
            synced = m_files.syncFileSystem(file.get());
        if (synced != 0)
            return failed(WipeFailure::Destroy, synced);
        (&file == &m_blanks ? m_blanksRemoved : m_fileRemoved) = true;
        // Both files stay open until after the caller's last sync (letGo):
        // closing a removed file frees its blocks, which can wait on the
        // device, and many are best let go side by side.
        if (m_deferSyncs)
            return Succeeded;
        if (int error = closeFilled(file, forgiveNoSpace))
            return failed(WipeFailure::Destroy, error);
        return Succeeded;
    }

    // Closes a filled file: 0, or the error that fails the wipe ("no space"
    // is forgiven where the fill may stop short).
    int closeFilled(Descriptor &file, bool forgiveNoSpace)
    {
        const int error = file.close();
        return forgiveNoSpace && IsOutOfRoom(error) ? 0 : error;
    }

    // After pass 2 failed: its file holds blanks only, and must not be left
    // for the user to find under the old name.
    // Returns 0, or why its name is still there.
    int removeBlanks(const FileStatus &created)
    {
        FileStatus now;
        if (m_files.statAt(m_dir, m_name, now) == 0 && sameFile(now, created))
            return m_files.removeAt(m_dir, m_name);
        return 0;
    }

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
    bool m_anewSkipped = false;  // no room for pass 2's file: pass 1 did all
    bool m_fileRemoved = false;   // pass 1's name is gone, its file perhaps still open
    int m_inPlaceCloseError = 0;  // what letting pass 1's file go said
    bool m_blanksRemoved = false; // likewise pass 2's
    WipeRefusal m_doubt = WipeRefusal::None;
    bool m_leased = false;
    bool m_mapped = false; // m_extentsBefore holds the file's extents before pass 1
    std::vector<Extent> m_extentsBefore;
};

} // namespace

ChosenFile ChooseFile(const std::string &path)
{
    return ChooseFile(path, SystemFileServices());
}

namespace {

// What the name `anchor` holds in its directory is now, for `chosen`.
void chooseAt(const Anchor &anchor, FileServices &files, ChosenFile &chosen)
{
    FileStatus file;
    if (int error = files.statAt(anchor.directory.get(), anchor.name, file)) {
        chosen.located = failed(WipeFailure::Locate, error);
        return;
    }
    if (!file.regular) {
        chosen.located = refused(WipeFailure::Locate, WipeRefusal::NotRegularFile);
        return;
    }
    chosen.directoryDevice = anchor.directoryStatus.device;
    chosen.directoryInode = anchor.directoryStatus.inode;
    chosen.directoryStamp = anchor.directoryStatus.stamp;
    chosen.device = file.device;
    chosen.inode = file.inode;
    chosen.stamp = file.stamp;
    chosen.changed = file.changed;
    chosen.size = file.size;
    chosen.blocks = file.blocks;
}

} // namespace

ChosenFile ChooseFile(const std::string &path, FileServices &files)
{
    ChosenFile chosen;
    chosen.path = path;
    Anchor anchor(files);
    chosen.located = openAnchor(path, files, anchor);
    if (chosen.located.succeeded())
        chooseAt(anchor, files, chosen);
    return chosen;
}

std::vector<ChosenFile> ChooseFiles(const std::vector<std::string> &paths, FileServices &files)
{
    std::vector<ChosenFile> chosen(paths.size());
    Anchor anchor(files);
    std::string anchored; // the directory `anchor` holds open, or empty
    std::string directory, name;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        chosen[i].path = paths[i];
        SplitPath(paths[i], directory, name);
        if (anchored.empty() || directory != anchored || !NamesAnEntry(name)) {
            chosen[i].located = openAnchor(paths[i], files, anchor);
            anchored = chosen[i].located.succeeded() ? directory : std::string();
        } else {
            anchor.name = name;
        }
        if (chosen[i].located.succeeded())
            chooseAt(anchor, files, chosen[i]);
    }
    return chosen;
}

WipeResult WipeFile(const ChosenFile &chosen, const WipeProgress &progress, FileServices &files)
{
    if (!chosen.located.succeeded())
        return chosen.located;
    Anchor anchor(files);
    if (WipeResult result = openAnchor(chosen.path, files, anchor); !result.succeeded())
        return result;
    if (!isChosen(anchor.directoryStatus, chosen.directoryDevice, chosen.directoryInode, chosen.directoryStamp))
        return refused(WipeFailure::Locate, WipeRefusal::FileChanged);
    return Wipe(files, progress, anchor).run(chosen);
}

namespace {

// One file of a batch: its anchor, its wipe, and how it stands.
struct BatchEntry {
    explicit BatchEntry(FileServices &files) : anchor(files) {}
    Anchor anchor;
    WipeProgress progress;
    std::unique_ptr<Wipe> wipe;
    WipeResult result;
    bool going = false; // every step so far succeeded
};

// Whether the entry goes on after its last step; a failed one lets its
// files go at once.
void settle(BatchEntry &entry)
{
    entry.going = entry.result.succeeded();
    if (!entry.going && entry.wipe)
        entry.wipe->releaseAfterFailure();
}

// Makes what the going entries wrote durable: one sync per file system; a
// file system whose sync fails leaves each of its files to its own sync,
// so that a failure is told of the file it belongs to.
void syncBatch(std::vector<std::unique_ptr<BatchEntry>> &entries, FileServices &files)
{
    std::vector<std::pair<dev_t, int>> synced; // device, and that sync's result
    for (auto &entry : entries) {
        const int fd = entry->going ? entry->wipe->openFile() : -1;
        const dev_t device = fd >= 0 ? entry->wipe->device() : 0;
        if (fd >= 0 && std::none_of(synced.begin(), synced.end(), [&](const auto &each) { return each.first == device; }))
            synced.emplace_back(device, files.syncFileSystem(fd));
    }
    for (auto &entry : entries) {
        if (!entry->going)
            continue;
        const dev_t device = entry->wipe->device();
        const auto known = std::find_if(synced.begin(), synced.end(), [&](const auto &each) { return each.first == device; });
        if (known == synced.end() || known->second != 0) {
            entry->result = entry->wipe->syncAlone();
            settle(*entry);
        }
    }
}

// Runs `step` on entry `i` if it is still going; an error thrown in one
// file's step is that file's failure.
template <typename Step>
void stepIfGoing(BatchEntry &entry, std::size_t i, Step &&step)
{
    if (!entry.going)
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

// Runs `step` on every entry still going, in order; the others go on
// whatever becomes of one.
template <typename Step>
void eachGoing(std::vector<std::unique_ptr<BatchEntry>> &entries, Step step)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        stepIfGoing(*entries[i], i, step);
}

} // namespace

struct FilesWipe::State {
    State(const std::vector<ChosenFile> &chosen, FileServices &files) : chosen(chosen), files(files) {}
    const std::vector<ChosenFile> &chosen;
    FileServices &files;
    std::vector<std::unique_ptr<BatchEntry>> entries;
    std::optional<SideBySide> lettingGo;
    // Whether a file failed before the files were let go; read while the
    // threads letting them go write the entries' results.
    bool failedBeforeLettingGo = false;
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
        entry->result = chosen[i].located;
        if (entry->result.succeeded())
            entry->result = openAnchor(chosen[i].path, files, entry->anchor);
        if (entry->result.succeeded()
            && !isChosen(entry->anchor.directoryStatus, chosen[i].directoryDevice, chosen[i].directoryInode,
                         chosen[i].directoryStamp))
            entry->result = refused(WipeFailure::Locate, WipeRefusal::FileChanged);
        if (entry->result.succeeded()) {
            entry->wipe = std::make_unique<Wipe>(files, entry->progress, entry->anchor, true);
            entry->going = true;
        }
        entries.push_back(std::move(entry));
    }
}

FilesWipe::~FilesWipe()
{
    // Letting go finishes before the entries go.
    m_state->lettingGo.reset();
}

void FilesWipe::runPasses()
{
    auto &entries = m_state->entries;
    const auto &chosen = m_state->chosen;
    FileServices &files = m_state->files;
    // Pass 1 for all, one sync, then the removals: no name goes before the
    // fill over its file is on the device.
    eachGoing(entries, [&](BatchEntry &entry, std::size_t i) { return entry.wipe->fillInPlace(chosen[i]); });
    syncBatch(entries, files);
    eachGoing(entries, [&](BatchEntry &entry, std::size_t i) { return entry.wipe->removeInPlace(chosen[i]); });
    // Pass 1's removed files are let go beside pass 2.
    std::vector<Wipe *> removed;
    for (const auto &entry : entries) {
        if (entry->going)
            removed.push_back(entry->wipe.get());
    }
    SideBySide inPlaceGone(removed.size(), [&removed](std::size_t i) { removed[i]->letGoInPlace(); });
    // Pass 2 likewise; the last sync makes every removal durable too.
    eachGoing(entries, [](BatchEntry &entry, std::size_t) { return entry.wipe->fillAnew(); });
    syncBatch(entries, files);
    eachGoing(entries, [](BatchEntry &entry, std::size_t) { return entry.wipe->removeAnew(); });
    syncBatch(entries, files);
    inPlaceGone.join();
    m_state->failedBeforeLettingGo =
        std::any_of(entries.begin(), entries.end(), [](const auto &entry) { return !entry->result.succeeded(); });
    // Pass 2's files are let go beside whatever the caller does next.
    m_state->lettingGo.emplace(entries.size(), [&entries](std::size_t i) {
        stepIfGoing(*entries[i], i, [](BatchEntry &entry, std::size_t) { return entry.wipe->letGo(); });
    });
}

bool FilesWipe::anyFailed() const
{
    return m_state->failedBeforeLettingGo;
}

std::vector<WipeResult> FilesWipe::finish()
{
    if (m_state->lettingGo)
        m_state->lettingGo->join();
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

WipeResult WipeFile(const std::string &path, const WipeProgress &progress)
{
    return WipeFile(path, progress, SystemFileServices());
}

WipeResult WipeFile(const std::string &path, const WipeProgress &progress, FileServices &files)
{
    return WipeFile(ChooseFile(path, files), progress, files);
}

} // namespace purgix
