#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace purgix {

// What the engine needs to know of a file, from lstat or fstat.
struct FileStatus {
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t size = 0;
    bool regular = false;
};

// The operating system's file services as the engine uses them. Every call
// returns 0 on success or an errno value, so a test can make any single step
// fail, even when it runs as root.
class FileServices {
public:
    virtual ~FileServices() = default;

    // lstat: the path itself, never what a symbolic link points at.
    virtual int statPath(const std::filesystem::path &path, FileStatus &status) = 0;
    // Owner read and write, nothing else (the file's "normal" attributes).
    virtual int makeOwnerReadWrite(const std::filesystem::path &path) = 0;
    // Opens an existing file for writing, without truncating or following a link.
    virtual int openExisting(const std::filesystem::path &path, int &fd) = 0;
    // Creates a file that must not exist yet, without following a link.
    virtual int createNew(const std::filesystem::path &path, int &fd) = 0;
    virtual int statOpen(int fd, FileStatus &status) = 0;
    // One writev; written receives how much of it went out.
    virtual int writeSome(int fd, const iovec *pieces, int count, std::size_t &written) = 0;
    // Forces the written data to the device.
    virtual int syncData(int fd) = 0;
    // Releases the descriptor whatever the result.
    virtual int closeFile(int fd) = 0;
    virtual int removePath(const std::filesystem::path &path) = 0;
};

// The real services of the running system.
FileServices &SystemFileServices();

} // namespace purgix
