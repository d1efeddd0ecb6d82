// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/file_services.h"

namespace purgix {

// FileServices straight onto POSIX and Linux calls.
class PosixFileServices : public FileServices {
public:
    // Path-only, so it serves as the `dir` of the calls below but cannot be synced itself;
    // syncDirectory opens it again for reading.
    int openDirectory(const std::string &path, int &fd) override;
    int checkDirectoryAccess(int dir) override;
    int checkFileAccess(int dir, const std::string &name) override;
    bool overridesStickyDirectory() override;
    int statAt(int dir, const std::string &name, FileStatus &status) override;
    int openExistingAt(int dir, const std::string &name, int &fd) override;
    int createNewAt(int dir, const std::string &name, int &fd) override;
    int openPathAt(int dir, const std::string &name, int &fd) override;
    int statOpen(int fd, FileStatus &status) override;
    // Gives the next data at or after `from` as [start, end): with a hole up to 4096 and data up
    // to 8192, from 0 yields 4096 and 8192. An empty stretch at `from` means no data follows. The
    // seeks move the descriptor's offset, so seekTo must come before the next writeSome.
    int findData(int fd, std::uint64_t from, std::uint64_t &start, std::uint64_t &end) override;
    int mapExtents(int fd, std::vector<Extent> &extents) override;
    int takeWriteLease(int fd) override;
    bool releaseLease(int fd) override;
    bool keepsRemovedFilesNamed(int fd) override;
    bool overwritesNamesByRenaming(int fd) override;
    bool dataInLowerLayer(int dir, const std::string &name) override;
    int changeMode(int fd, mode_t mode) override;
    int seekTo(int fd, std::uint64_t offset) override;
    // Writes at the descriptor's offset and may take less than the pieces hold; `written` is set
    // only on success.
    int writeSome(int fd, const iovec *pieces, int count, std::size_t &written) override;
    int startWriteOut(int fd, std::uint64_t offset, std::uint64_t length) override;
    // Waits for the range to be written out before dropping its cached pages, since dirty pages
    // would stay cached.
    int settleWritten(int fd, std::uint64_t offset, std::uint64_t length) override;
    int syncData(int fd) override;
    int closeFile(int fd) override;
    int removeAt(int dir, const std::string &name) override;
    int renameAt(int dir, const std::string &from, const std::string &to) override;
    int removeDirectoryAt(int dir, const std::string &name) override;
    int syncDirectory(int dir) override;
    int syncFileSystem(int fd) override;
    int openReadBack(int fd, bool pastCache, int &readFd) override;
    // Leaves the descriptor's offset alone; `got` is 0 at the end of the file.
    int readAt(int fd, std::uint64_t offset, void *buffer, std::size_t length, std::size_t &got) override;
    std::vector<WipeAdvice> adviseBeforeWipe(const std::vector<std::string> &paths) override;
};

} // namespace purgix
