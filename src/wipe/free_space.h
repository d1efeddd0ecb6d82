// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace purgix {

class FileServices;

// The hidden folder a free-space wipe fills, in the folder it was given
// (a drive's root, or the folder given where the root is not writable),
// and what every file it makes begins with: a later run finds what a
// killed one left by both, and removes nothing else.
inline constexpr const char *FreeSpaceFolderName = ".purgix-free-space";
inline constexpr const char *FreeSpaceFilePrefix = "fill-";
inline constexpr char FreeSpaceMarker[] = "Purgix free-space fill; remove at will.\n";

// The files a fill makes are at most this long: far below the largest file
// of every file system a stick or disk carries (FAT's 4 GiB). Files this
// short make XFS fill the free space from the start of each of its groups,
// holes of removed files first, instead of taking the largest free stretches
// first and leaving exactly those holes for the blocks it keeps back.
inline constexpr std::uint64_t FreeSpaceFileBytes = std::uint64_t(64) << 20;

// What the file system holding a folder is, and what a fill of it reaches.
struct FreeSpaceLook {
    int error = 0;             // 0, or the errno of the look itself
    std::string typeName;      // "ext4", "XFS", "FAT (through FUSE)" ...
    bool figuresKnown = true;        // the file system tells its free space (fusefat may not)
    std::uint64_t freeBytes = 0;     // what this process may fill
    std::uint64_t reservedBytes = 0; // kept for root: out of reach of others
    // Once the free space is filled, the fill frees part of itself and
    // fills it again to reach the holes the file system keeps back (ext4,
    // XFS): it writes more than the free space, by an amount only the file
    // system's allocator decides.
    bool refillsKeptSpace = false;
    // Why it cannot be filled (memory, read-only, an overlay); empty when
    // it can.
    std::string refusal;
};

// Looks at the file system holding the open folder `dir`. Reads only.
FreeSpaceLook LookAtFreeSpace(int dir);

// Followed by another thread: bytes written so far, and a request to stop
// (the fill then removes what it made, as at its end).
struct FreeSpaceWatch {
    std::atomic<std::uint64_t> written{0};
    std::atomic<bool> cancelled{false};
};

struct FreeSpaceOutcome {
    int error = 0;              // 0, or the errno of the step that failed
    std::string failedStep;     // what was being done then
    bool cancelled = false;
    std::uint64_t written = 0;  // bytes of fill on the disk when it was full
    // The drive was shown full once the fill ended: its free space (for
    // this process) below one step of the fill, or, where the file system
    // tells no figures, a last write refused for want of room. Only then
    // is the free space overwritten.
    bool full = false;
    bool figuresKnown = true;   // the file system tells its free space
    std::uint64_t leftFree = 0; // free for this process when the fill ended
    bool noFreeInode = false;   // no new file could be made: no inode was left
    // Something of the fill could not be removed: the folder it lies in,
    // by name at the drive's root; empty when nothing is left.
    std::string leftIn;
    // Another free-space wipe is filling this drive now (error EBUSY).
    bool anotherRunning = false;
};

// What a drive's free space may still hold, below which a fill counts it as
// full: one step of the fill, a few blocks.
inline constexpr std::uint64_t FullBelowBytes = std::uint64_t(1) << 20;

// Fills the free space of the file system holding the open folder `dir`:
// makes a hidden folder of its own in it (FreeSpaceFolderName, or that
// name with a number where something else has it), checked once open
// (the user's, mode 0700, no link) and locked for the run; fills new files
// there with blanks (each beginning with the marker, each at most
// FreeSpaceFileBytes) until the file system has no room, forces them to
// the disk, looks whether the drive is full, then removes them and the
// folder (by identity) and forces that too. Never opens an existing file.
// A refused write (no permission, quota, file size, I/O error) ends the
// fill, and fails it unless the drive then shows full. Whatever happens (a
// failure, a cancel), everything it made is removed before it returns,
// or `leftIn` names where it is; the disk is full only between the last
// write and the removal.
FreeSpaceOutcome FillFreeSpace(FileServices &files, int dir, FreeSpaceWatch &watch);

// What a fill that was killed (or stopped at once by a second Ctrl+C)
// left in the open folder `dir`: the files RemoveFreeSpaceLeftovers would
// remove, the space they hold, and the first folder they lie in by name.
struct FreeSpaceLeftovers {
    int error = 0; // EBUSY: another fill is running there now; or why `dir` could not be read
    int files = 0;
    std::uint64_t bytes = 0;
    std::string folder;
};
FreeSpaceLeftovers FindFreeSpaceLeftovers(FileServices &files, int dir);

// Removes what a killed fill of this user left in the open folder `dir`:
// in each hidden folder of a fill that is the user's own (not a link) and
// not in use by a running fill, the files named and marked as a fill's
// that are the user's, have one name and are open nowhere else (nothing
// else), then the folder if that left it empty. Returns how many files
// were removed, or -1 with errno set: EBUSY when another fill is running
// there now, else why the folder could not be read.
int RemoveFreeSpaceLeftovers(FileServices &files, int dir);

} // namespace purgix
