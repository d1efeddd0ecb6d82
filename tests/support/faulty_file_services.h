#pragma once

#include "wipe/posix_file_services.h"

#include <cerrno>
#include <functional>
#include <map>
#include <set>

namespace purgix {

enum class FaultStep {
    OpenDirectory, StatAt, Open, Create, OpenPath, StatOpen, Chmod, Write, Sync, Close, Remove
};

// The system's services, with one chosen call made to fail with a chosen
// error, and a tally of the descriptors still open.
class FaultyFileServices : public PosixFileServices {
public:
    FaultStep failStep = FaultStep::StatAt;
    int failOn = 0; // which call of that step fails, from 1; 0 for none
    int error = EIO;
    std::set<int> open;

    int openDirectory(const std::string &path, int &fd) override
    {
        if (hit(FaultStep::OpenDirectory))
            return error;
        return track(PosixFileServices::openDirectory(path, fd), fd);
    }
    int statAt(int dir, const std::string &name, FileStatus &s) override
    {
        return hit(FaultStep::StatAt) ? error : PosixFileServices::statAt(dir, name, s);
    }
    int openExistingAt(int dir, const std::string &name, int &fd) override
    {
        if (hit(FaultStep::Open))
            return error;
        return track(PosixFileServices::openExistingAt(dir, name, fd), fd);
    }
    int createNewAt(int dir, const std::string &name, int &fd) override
    {
        if (hit(FaultStep::Create))
            return error;
        return track(PosixFileServices::createNewAt(dir, name, fd), fd);
    }
    int openPathAt(int dir, const std::string &name, int &fd) override
    {
        if (hit(FaultStep::OpenPath))
            return error;
        return track(PosixFileServices::openPathAt(dir, name, fd), fd);
    }
    int statOpen(int fd, FileStatus &s) override
    {
        return hit(FaultStep::StatOpen) ? error : PosixFileServices::statOpen(fd, s);
    }
    int changeMode(int fd, mode_t mode) override
    {
        ++modeChanges;
        return hit(FaultStep::Chmod) ? error : PosixFileServices::changeMode(fd, mode);
    }
    int writeSome(int fd, const iovec *v, int n, std::size_t &w) override
    {
        if (beforeWrite)
            beforeWrite();
        return hit(FaultStep::Write) ? error : PosixFileServices::writeSome(fd, v, n, w);
    }
    int syncData(int fd) override { return hit(FaultStep::Sync) ? error : PosixFileServices::syncData(fd); }
    int closeFile(int fd) override
    {
        open.erase(fd);
        const int result = PosixFileServices::closeFile(fd); // the descriptor goes either way
        return hit(FaultStep::Close) ? error : result;
    }
    int removeAt(int dir, const std::string &name) override
    {
        return hit(FaultStep::Remove) ? error : PosixFileServices::removeAt(dir, name);
    }

    std::vector<std::string> copyKeepingFileSystems(const std::vector<std::string> &paths) override
    {
        if (copyKeeping.empty())
            return PosixFileServices::copyKeepingFileSystems(paths);
        std::vector<std::string> names;
        for (const std::string &path : paths)
            names.push_back(copyKeeping.count(path) ? copyKeeping.at(path) : std::string());
        return names;
    }

    int modeChanges = 0;
    // Runs before each write, to act while a file is being filled.
    std::function<void()> beforeWrite;
    // Paths to present as lying on a file system that keeps copies, by name.
    std::map<std::string, std::string> copyKeeping;

private:
    bool hit(FaultStep step) { return step == failStep && ++m_calls == failOn; }
    // Takes the descriptor by reference: read only after the open has set it.
    int track(int result, const int &fd)
    {
        if (result == 0)
            open.insert(fd);
        return result;
    }
    int m_calls = 0;
};

} // namespace purgix
