#pragma once

#include "wipe/posix_file_services.h"

#include <cerrno>
#include <set>

namespace purgix {

enum class FaultStep { StatPath, Chmod, Open, StatOpen, Write, Sync, Close, Remove, Create };

// The system's services, with one chosen call made to fail, and a tally of
// the descriptors still open.
class FaultyFileServices : public PosixFileServices {
public:
    FaultStep failStep = FaultStep::StatPath;
    int failOn = 0; // which call of that step fails, from 1; 0 for none
    std::set<int> open;

    int statPath(const std::filesystem::path &p, FileStatus &s) override
    {
        return hit(FaultStep::StatPath) ? EIO : PosixFileServices::statPath(p, s);
    }
    int makeOwnerReadWrite(const std::filesystem::path &p) override
    {
        return hit(FaultStep::Chmod) ? EPERM : PosixFileServices::makeOwnerReadWrite(p);
    }
    int openExisting(const std::filesystem::path &p, int &fd) override
    {
        if (hit(FaultStep::Open))
            return EACCES;
        return track(PosixFileServices::openExisting(p, fd), fd);
    }
    int createNew(const std::filesystem::path &p, int &fd) override
    {
        if (hit(FaultStep::Create))
            return ENOSPC;
        return track(PosixFileServices::createNew(p, fd), fd);
    }
    int statOpen(int fd, FileStatus &s) override
    {
        return hit(FaultStep::StatOpen) ? EIO : PosixFileServices::statOpen(fd, s);
    }
    int writeSome(int fd, const iovec *v, int n, std::size_t &w) override
    {
        return hit(FaultStep::Write) ? ENOSPC : PosixFileServices::writeSome(fd, v, n, w);
    }
    int syncData(int fd) override { return hit(FaultStep::Sync) ? EIO : PosixFileServices::syncData(fd); }
    int closeFile(int fd) override
    {
        open.erase(fd);
        const int error = PosixFileServices::closeFile(fd); // the descriptor goes either way
        return hit(FaultStep::Close) ? EIO : error;
    }
    int removePath(const std::filesystem::path &p) override
    {
        return hit(FaultStep::Remove) ? EBUSY : PosixFileServices::removePath(p);
    }

private:
    bool hit(FaultStep step) { return step == failStep && ++m_calls == failOn; }
    // Takes the descriptor by reference: read only after the open has set it.
    int track(int error, const int &fd)
    {
        if (error == 0)
            open.insert(fd);
        return error;
    }
    int m_calls = 0;
};

} // namespace purgix
