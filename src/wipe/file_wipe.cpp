// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/file_wipe.h"

#include "wipe/file_services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>

namespace purgix {

using namespace detail;

// Wipes one file in two passes: its blocks are overwritten in place and its name removed, then a
// new file of blanks under the same name is filled and removed too. The steps share state and work
// only in order: fillInPlace records the checked file's status in m_located and the bytes written
// in m_written, and pass 2 takes its length and limit from them. Doubt about the in-place fill
// does not stop the removal; it waits in m_inPlaceVerdict and becomes the result after both files
// are closed. With deferred syncs, removeAnew returns before that verdict is told, and
// releaseRemovedFiles gives it.
WipeResult FileWipe::run(const ChosenFile &chosen)
{
    if (WipeResult result = fillInPlace(chosen); !result.succeeded())
        return result;
    if (WipeResult result = removeInPlace(chosen); !result.succeeded())
        return result;
    if (WipeResult result = fillAnew(); !result.succeeded())
        return result;
    return removeAnew();
}

WipeResult FileWipe::fillInPlace(const ChosenFile &chosen)
{
    FileStatus &located = m_located;
    if (WipeResult result = refusalBeforeOpening(m_files, m_dir, m_directory, m_name, chosen, located);
        !result.succeeded())
        return result;
    if (WipeResult result = openForWriting(located, m_file); !result.succeeded())
        return result;
    // Best effort: where granted, nobody else opens the file unseen.
    m_leased = m_files.takeWriteLease(m_file.get()) == 0;
    return overwriteInPlace(m_file, located, m_written);
}

WipeResult FileWipe::removeInPlace(const ChosenFile &chosen)
{
    // Growth is chased first because checkInPlace gives up the lease, and because the ranges
    // written here join those that a read-back compares.
    if (WipeResult result = chaseGrowth(m_file); !result.succeeded())
        return result;
    m_inPlaceVerdict = checkInPlace(m_file.get(), m_located, chosen.copiesAnnounced);
    // Where a lease held, nobody else opened the file while it was
    // overwritten (and the moment up to the removal is looked at then);
    // where none could be had, what is on the device is the proof.
    if (!m_leaseLetGo && m_inPlaceVerdict == WipeRefusal::None) {
        // Bytes that are not the fill set the verdict yet still return success, so the removal
        // below goes ahead; only an error in reading stops here.
        if (WipeResult result = readBackInPlace(); !result.succeeded())
            return result;
    }
    return removeFilled(m_file, WipeStage::Pass1Remove, false);
}

WipeResult FileWipe::fillAnew()
{
    tell(WipeStage::Pass2Overwrite);
    int fd = -1;
    if (int error = m_files.createNewAt(m_dir, m_name, fd)) {
        // With no new file there is nothing to remove, and this flag sends removeAnew straight on
        // to closing.
        m_anewSkipped = IsOutOfRoom(error);
        return m_anewSkipped ? Succeeded : failed(WipeFailure::Destroy, error);
    }
    m_blanks.reset(fd);
    WipeResult result = Succeeded;
    if (int error = m_files.statOpen(m_blanks.get(), m_created))
        result = failed(WipeFailure::Destroy, error);
    if (result.succeeded()) {
        // The limit is what pass 1 wrote, not the old length: for a sparse file of 1048576 bytes
        // with one region of 4096 written, this fills bytes 0 to 4096 only.
        const FillOutcome filled = fill(m_blanks.get(), FillRange{m_located.size, 0, m_written}, 0, m_written);
        const int error = filled.error != 0 || m_deferSyncs ? filled.error : m_files.syncData(m_blanks.get());
        if (error != 0 && !IsOutOfRoom(error))
            result = failed(WipeFailure::Destroy, error);
    }
    return cleanUpAnew(result);
}

WipeResult FileWipe::removeAnew()
{
    if (!m_anewSkipped) {
        if (WipeResult result = cleanUpAnew(removeFilled(m_blanks, WipeStage::Pass2Remove, true));
            !result.succeeded())
            return result;
    }
    return m_deferSyncs ? Succeeded : releaseRemovedFiles();
}

WipeResult FileWipe::releaseRemovedFiles()
{
    // A descriptor already closed by releaseRemovedOriginal left its error behind, so that call
    // must have finished. Both files are closed before either error is returned, so a failure of
    // the first does not leave the second open.
    const int inPlace = m_file.get() >= 0 ? m_file.close() : m_originalCloseError;
    const int anew = m_blanks.close();
    if (inPlace != 0)
        return failed(WipeFailure::Destroy, inPlace);
    if (anew != 0 && !IsOutOfRoom(anew))
        return failed(WipeFailure::Destroy, anew);
    return m_inPlaceVerdict == WipeRefusal::None ? Succeeded : refused(WipeFailure::Destroy, m_inPlaceVerdict);
}

WipeResult FileWipe::syncAlone()
{
    // Once the name of the file last written is gone (or pass 2 found no
    // room), what is left to make durable is the removal in the directory.
    const int fd = fileBeingFilled();
    if (int error = fd >= 0 ? m_files.syncData(fd) : m_files.syncDirectory(m_dir))
        return cleanUpAnew(failed(WipeFailure::Destroy, error));
    return Succeeded;
}

void FileWipe::releaseAfterFailure()
{
    m_blanks.close();
    if (!m_fileRemoved)
        m_file.close();
}

int FileWipe::openFile() const
{
    if (m_blanks.get() >= 0)
        return m_blanks.get();
    // Once its name is gone, pass 1's file may be let go on another thread.
    return m_fileRemoved ? -1 : m_file.get();
}

int FileWipe::fileBeingFilled() const
{
    if (m_blanks.get() >= 0)
        return m_blanksRemoved ? -1 : m_blanks.get();
    return m_fileRemoved ? -1 : m_file.get();
}

void FileWipe::tell(WipeStage stage) const
{
    if (m_progress.stage)
        m_progress.stage(stage);
}

FillOutcome FileWipe::fill(int fd, const FillRange &range, std::uint64_t before, std::uint64_t total) const
{
    // A failed seek reports the range's own start as its end, which counts as zero bytes written.
    if (int error = m_files.seekTo(fd, range.from))
        return FillOutcome{error, range.from};
    FillReport report;
    if (m_progress.bytes)
        report = [&](std::uint64_t offset) {
            // Offsets are positions in the file, while progress counts bytes done: with 4096
            // before, a range from 65536 and an offset of 69632, it tells 8192. The cap holds the
            // figure at the total while growth is chased, where `before` already equals it.
            m_progress.bytes(std::min(before + (offset - range.from), total), total);
        };
    return WriteFill(m_files, fd, range, report);
}

WipeResult FileWipe::openForWriting(const FileStatus &located, Descriptor &file)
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
    // Adds owner read and write and keeps the other bits, so 0444 becomes 0644. If this fails, the
    // first refusal is reported, as it is the reason the file could not be opened.
    if (m_files.changeMode(handle.get(), located.mode | S_IRUSR | S_IWUSR) != 0)
        return failed(WipeFailure::Locate, refusal);

    WipeResult result = Succeeded;
    // The file is opened by name again, and that name may lead elsewhere by now, hence the second
    // identity check.
    if (int error = m_files.openExistingAt(m_dir, m_name, fd)) {
        result = failed(WipeFailure::Locate, error);
    } else {
        file.reset(fd);
        result = checkIdentity(file.get(), located);
    }
    if (!result.succeeded()) {
        // The mode is restored through the handle, which still refers to the checked file even if
        // the name was exchanged. After a success the wider mode stays.
        file.close();
        // Nothing was written: the mode goes back as it was.
        result.modeRestoreError = m_files.changeMode(handle.get(), located.mode);
    }
    return result;
}

WipeResult FileWipe::checkIdentity(int fd, const FileStatus &located)
{
    FileStatus opened;
    if (int error = m_files.statOpen(fd, opened))
        return failed(WipeFailure::Locate, error);
    if (!sameFile(opened, located))
        return refused(WipeFailure::Locate, WipeRefusal::FileChanged);
    return Succeeded;
}

} // namespace purgix
