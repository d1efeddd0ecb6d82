// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the engine's parts share: a descriptor that closes itself, the
// results of a step, what tells the chosen file from another, and the
// directory a wipe is anchored on.
#include "wipe/file_services.h"
#include "wipe/wipe_failure.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>

namespace purgix {

struct ChosenFile;

namespace detail {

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

inline WipeResult failed(WipeFailure where, int error) { return WipeResult{where, error, WipeRefusal::None}; }
inline WipeResult refused(WipeFailure where, WipeRefusal why) { return WipeResult{where, 0, why}; }
inline constexpr WipeResult Succeeded{};

// Stamps are compared where both are known: a file system that keeps no
// birth time and refuses the generation to this user has only numbers.
inline bool sameStamp(std::uint64_t a, std::uint64_t b) { return a == 0 || b == 0 || a == b; }

inline bool sameFile(const FileStatus &a, const FileStatus &b)
{
    return a.regular && b.regular && a.device == b.device && a.inode == b.inode && sameStamp(a.stamp, b.stamp);
}

// Whether `now`, read by a new name just given to the file `filled`, is that
// file: a file system that numbers files by where their names lie (fusefat)
// gives it a new number, and there its size and the time of its last
// write, to the nanosecond, tell it.
inline bool sameFileRenamed(const FileStatus &now, const FileStatus &filled)
{
    return sameFile(now, filled)
           || (filled.renumbers && now.regular && now.device == filled.device && now.size == filled.size
               && now.modified != 0 && now.modified == filled.modified);
}

inline bool isChosen(const FileStatus &status, dev_t device, ino_t inode, std::uint64_t stamp, bool renumbered = false)
{
    return status.device == device && (renumbered || status.inode == inode) && sameStamp(status.stamp, stamp);
}

// Whether the name now holds the very file the user chose. Where the file
// system told neither birth nor generation then, its size and change time
// must be as they were: a file made anew under the freed inode number, or
// changed since, is not wiped unasked.
bool isChosenFile(const FileStatus &status, const ChosenFile &chosen);

// The directory of a path, opened, and the last name in it.
struct Anchor {
    explicit Anchor(FileServices &files) : directory(files) {}
    Descriptor directory;
    FileStatus directoryStatus;
    std::string name;
};

// What refuses the wipe of the chosen file, the name `name` in the open
// directory `dir` (as `directory` was read through it), before anything is
// opened: the name no longer the file chosen, not a regular file, its data
// in an overlay's lower layer alone, or its removal not allowed. `located`
// receives what the name holds now.
WipeResult refusalBeforeOpening(FileServices &files, int dir, const FileStatus &directory, const std::string &name,
                                const ChosenFile &chosen, FileStatus &located);

// Opens the directory part of `path`.
WipeResult openAnchor(const std::string &path, FileServices &files, Anchor &anchor);

// Opens the directory of a chosen file: Locate with FileChanged unless it
// is still the directory the file was chosen in (one renamed away and
// another put in its place, even holding the same file, is not). What a
// single wipe and a batch both check before anything else.
WipeResult anchorChosen(const ChosenFile &chosen, FileServices &files, Anchor &anchor);

} // namespace detail
} // namespace purgix
