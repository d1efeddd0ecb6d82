// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/free_space.h"

#include <cstdint>
#include <string>
#include <vector>

namespace purgix {

class FileServices;

// The files of a free-space fill in its open hidden folder: filled with the
// marker and blanks until the file system has no room, and on ext4 and XFS
// freed in part and filled again, so that the holes those file systems keep
// back from every writer are filled too. Whatever it made is in names(),
// for the caller to remove.
class FreeSpaceFill {
public:
    FreeSpaceFill(FileServices &files, int dir, int folder, FreeSpaceWatch &watch, bool throughFuse);

    // New files until a new one takes nothing.
    void untilFull();
    // ext4 keeps free blocks back (from every writer some, from all but
    // root 5 %) and hands out its largest free stretches first: what it
    // keeps back are the small holes, where small removed files lay.
    void refillExtHoles();
    // XFS keeps free blocks back in each allocation group, from every
    // writer, and hands out its largest free stretches first: the same.
    void refillXfsHoles();

    // Where the file system tells no figures: whether a last write is
    // refused for want of room (FAT through FUSE says "not permitted" of it,
    // which counts only once something was filled).
    bool lastWriteRefused();

    bool going() const { return !m_watch.cancelled && m_error == 0 && m_stopError == 0; }
    // A write refused for another reason than room (no permission, quota,
    // the file size, an I/O error): the fill stopped there, and fails
    // unless the drive then shows full.
    int stopError() const { return m_stopError; }
    // A new file could not be made for want of room while the fill went on.
    bool newFileRefused() const { return m_newFileRefused; }
    int error() const { return m_error; }
    const char *failedStep() const { return m_failedStep; }
    const std::vector<std::string> &names() const { return m_names; }
    // Bytes written and then freed to be filled again.
    std::uint64_t refilled() const { return m_refilled; }

private:
    void fail(int error, const char *step);
    // Before any of the fill is freed again, all of it is placed on the
    // disk: what is freed must be blanks. False when there is nothing to
    // free or the fill ended.
    bool forcedToTheDisk();

    FileServices &m_files;
    int m_dir;
    int m_folder;
    FreeSpaceWatch &m_watch;
    bool m_throughFuse;
    unsigned m_nextNumber = 0;
    std::vector<std::string> m_names;
    std::vector<std::uint64_t> m_sizes; // beside the names
    std::uint64_t m_refilled = 0;
    int m_error = 0;
    int m_stopError = 0;
    bool m_newFileRefused = false;
    const char *m_failedStep = "";
};

// Blocks freed in each XFS group beyond what it keeps back, to be filled
// again (32 MiB of 4 KiB blocks).
inline constexpr std::uint64_t XfsRefillBlocks = 8192;

} // namespace purgix
