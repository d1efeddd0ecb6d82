// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace purgix {

// What the engine needs to know of a file, from fstatat or fstat.
struct FileStatus {
    dev_t device = 0;
    ino_t inode = 0;
    // What tells this file from an earlier one that had the same inode
    // number (file systems hand freed numbers out again at once): its birth
    // time in nanoseconds, or else its inode generation; 0 when the file
    // system tells neither.
    std::uint64_t stamp = 0;
    // The last change of contents or attributes, in nanoseconds (ctime);
    // 0 when not known.
    std::uint64_t changed = 0;
    // The last change of contents (mtime), in nanoseconds; 0 when not known.
    std::uint64_t modified = 0;
    std::uint64_t size = 0;
    std::uint64_t blocks = 0;    // 512-byte units allocated, metadata included
    std::uint64_t blockSize = 0; // the file system's preferred unit of writing
    mode_t mode = 0; // permission bits only
    uid_t owner = 0;
    nlink_t links = 0;
    bool regular = false;
    bool directory = false;
    bool link = false; // a symbolic link itself
    // The file system may give the file another inode number once the
    // kernel forgets it (FUSE file systems such as fusefat and exfat-fuse
    // number files as they are looked up): its number then tells nothing
    // across time. Known only where the status was read through a
    // descriptor (statOpen); false otherwise.
    bool renumbers = false;
    // A mount point: a name that cannot be removed while something is
    // mounted there (false where the kernel cannot tell).
    bool mountRoot = false;
    // chattr +a / +i: no name in such a directory, and no name of such a
    // file, can be removed.
    bool appendOnly = false;
    bool immutable = false;
};

// One extent of a file as the file system maps it (FS_IOC_FIEMAP), in bytes.
struct Extent {
    std::uint64_t logical = 0;
    std::uint64_t physical = 0;
    std::uint64_t length = 0;
    std::uint32_t flags = 0; // FIEMAP_EXTENT_*
};

// What the question before a wipe should tell about a file.
struct WipeAdvice {
    // The name to warn with when overwriting in place may not reach the old
    // data ("btrfs", "ext4, data=journal", "xfs, shared blocks" …), or empty.
    std::string keepsCopies;
    // Another program has the file open now and may write it again later.
    bool openElsewhere = false;
    // How many other names (hard links) the file has: they keep naming it,
    // and show the fill afterwards.
    int otherNames = 0;
    // Files beside it that programs keep as its earlier versions (NAME~,
    // .NAME.swp and its kin, #NAME#, .~lock.NAME#, NAME.bak), by their
    // names: they keep its former contents, and are wiped only when chosen.
    std::vector<std::string> earlierVersions;
};

// The operating system's file services as the engine uses them. Every call
// returns 0 on success or an errno value, so a test can make any single step
// fail, even when it runs as root.
//
// A file is reached by name only under a directory descriptor the engine
// holds, never by a whole path again: renaming or replacing a directory of
// the path while a wipe runs cannot send a step elsewhere.
class FileServices {
public:
    virtual ~FileServices() = default;

    // Opens a directory once, as a handle that only names it (it needs no
    // read permission); links in `path` are followed then, and only then.
    virtual int openDirectory(const std::string &path, int &fd) = 0;
    // Whether the caller may add and remove names in the directory: 0, or
    // the errno that says why not.
    virtual int checkDirectoryAccess(int dir) = 0;
    // Whether the caller may write to the file `name` in `dir` (not
    // following a link), as the kernel will judge an open for writing: 0,
    // or the errno that says why not (EACCES, EPERM, EROFS …).
    virtual int checkFileAccess(int dir, const std::string &name) = 0;
    // Whether the caller may remove other users' names from a sticky
    // directory (the capability that overrides its rule).
    virtual bool overridesStickyDirectory() = 0;
    // fstatat without following a link: the name itself.
    virtual int statAt(int dir, const std::string &name, FileStatus &status) = 0;
    // Opens an existing file for writing, without truncating or following a link.
    virtual int openExistingAt(int dir, const std::string &name, int &fd) = 0;
    // Creates a file that must not exist yet, without following a link.
    virtual int createNewAt(int dir, const std::string &name, int &fd) = 0;
    // A descriptor that only names the file (O_PATH), for changing its mode.
    virtual int openPathAt(int dir, const std::string &name, int &fd) = 0;
    virtual int statOpen(int fd, FileStatus &status) = 0;
    // The first region at or after `from` where the file holds data:
    // [start, end), with start == end when only holes follow. A file system
    // that cannot tell reports all from `from` on as data. May move the
    // descriptor's offset.
    virtual int findData(int fd, std::uint64_t from, std::uint64_t &start, std::uint64_t &end) = 0;
    // Every extent the file holds, written or unwritten, past its end too,
    // after its dirty pages are allocated. ENOTSUP-like errors (EOPNOTSUPP,
    // ENOTTY, EINVAL) when the file system cannot list them.
    virtual int mapExtents(int fd, std::vector<Extent> &extents) = 0;
    // Asks that nobody else opens the file while the wipe holds it: 0 when
    // granted, EAGAIN when another program has it open already, or why the
    // file system does not grant it. Closing the descriptor lets it go.
    virtual int takeWriteLease(int fd) = 0;
    // Lets the lease go, so that others may open the file again; returns
    // whether another program opened it for writing, or truncated it (or
    // tried to), while it was held. Programs that only read it do not count.
    virtual bool releaseLease(int fd) = 0;
    // Whether the file system may keep a removed file that is still open
    // alive under a hidden name of its own (FUSE does), so that its link
    // count does not tell whether the name went.
    virtual bool keepsRemovedFilesNamed(int fd) = 0;
    // Whether the file system keeps a removed file's name in its folder
    // where renaming the file first writes over it, and renames safely:
    // FAT, exFAT and NTFS (not FAT through fusefat).
    virtual bool overwritesNamesByRenaming(int fd) = 0;
    // Whether the file `name` in `dir` lies on an overlay with its data in a
    // lower layer alone, which opening it for writing would copy up whole.
    virtual bool dataInLowerLayer(int dir, const std::string &name) = 0;
    // Sets the permission bits of the very file `fd` names.
    virtual int changeMode(int fd, mode_t mode) = 0;
    // Moves the descriptor's offset, where the next write goes.
    virtual int seekTo(int fd, std::uint64_t offset) = 0;
    // One writev at the descriptor's offset; written receives how much went out.
    virtual int writeSome(int fd, const iovec *pieces, int count, std::size_t &written) = 0;
    // Starts writing out a range without waiting: only a hint.
    virtual int startWriteOut(int fd, std::uint64_t offset, std::uint64_t length) = 0;
    // Waits until a range is on its way to the device and drops it from the
    // page cache: keeps a long fill from filling memory with dirty pages.
    virtual int settleWritten(int fd, std::uint64_t offset, std::uint64_t length) = 0;
    // Forces the written data to the device: the guarantee.
    virtual int syncData(int fd) = 0;
    // Releases the descriptor whatever the result.
    virtual int closeFile(int fd) = 0;
    virtual int removeAt(int dir, const std::string &name) = 0;
    // Renames `from` to `to` in `dir`, never over a name there (EEXIST).
    virtual int renameAt(int dir, const std::string &from, const std::string &to) = 0;
    // Removes an empty directory: ENOTEMPTY (or EEXIST) when it holds
    // anything, ENOTDIR when the name is no directory (a link to one).
    virtual int removeDirectoryAt(int dir, const std::string &name) = 0;
    // Makes the directory's removals durable: EACCES when the directory
    // cannot be opened for syncing (the user may not read it).
    virtual int syncDirectory(int dir) = 0;
    // Makes everything on the file system that `fd` lies on durable.
    virtual int syncFileSystem(int fd) = 0;
    // Opens the very file `fd` is open on once more, for reading back what
    // its blocks hold: `pastCache`, past the page cache (O_DIRECT; EINVAL
    // where the file system does not allow it), else with the file's clean
    // cached pages dropped first, so that reads come from the device
    // wherever the kernel lets them.
    virtual int openReadBack(int fd, bool pastCache, int &readFd) = 0;
    // Reads up to `length` bytes at `offset` (both multiples of 4096, and
    // `buffer` aligned so, as reads past the cache require); `got` receives
    // how many came, 0 at the end of the file.
    virtual int readAt(int fd, std::uint64_t offset, void *buffer, std::size_t length, std::size_t &got) = 0;

    // Advice before asking, by path, writing nothing: for each path, what
    // the question should tell about it.
    virtual std::vector<WipeAdvice> adviseBeforeWipe(const std::vector<std::string> &paths) = 0;
};

// The real services of the running system.
FileServices &SystemFileServices();

} // namespace purgix
