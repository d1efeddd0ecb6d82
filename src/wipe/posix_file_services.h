#pragma once

#include "wipe/file_services.h"

namespace purgix {

// FileServices straight onto POSIX calls.
class PosixFileServices : public FileServices {
public:
    int statPath(const std::filesystem::path &path, FileStatus &status) override;
    int makeOwnerReadWrite(const std::filesystem::path &path) override;
    int openExisting(const std::filesystem::path &path, int &fd) override;
    int createNew(const std::filesystem::path &path, int &fd) override;
    int statOpen(int fd, FileStatus &status) override;
    int writeSome(int fd, const iovec *pieces, int count, std::size_t &written) override;
    int syncData(int fd) override;
    int closeFile(int fd) override;
    int removePath(const std::filesystem::path &path) override;
};

} // namespace purgix
