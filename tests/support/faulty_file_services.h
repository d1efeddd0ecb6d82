// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/posix_file_services.h"

#include <cerrno>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace purgix {

enum class FaultStep {
    OpenDirectory, DirectoryAccess, StatAt, Open, Create, OpenPath, StatOpen, Chmod, FindData, Write, Settle, Sync,
    Close, Remove, SyncDirectory, MapExtents, SyncFileSystem, FileAccess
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
    int checkDirectoryAccess(int dir) override
    {
        return hit(FaultStep::DirectoryAccess) ? error : PosixFileServices::checkDirectoryAccess(dir);
    }
    int checkFileAccess(int dir, const std::string &name) override
    {
        return hit(FaultStep::FileAccess) ? error : PosixFileServices::checkFileAccess(dir, name);
    }
    bool overridesStickyDirectory() override
    {
        return stickyOverride ? *stickyOverride : PosixFileServices::overridesStickyDirectory();
    }
    int statAt(int dir, const std::string &name, FileStatus &s) override
    {
        if (hit(FaultStep::StatAt))
            return error;
        const int result = PosixFileServices::statAt(dir, name, s);
        if (result == 0 && alterStatus)
            alterStatus(s);
        return result;
    }
    int openExistingAt(int dir, const std::string &name, int &fd) override
    {
        log("open " + name);
        if (beforeOpen)
            beforeOpen();
        if (hit(FaultStep::Open))
            return error;
        return track(PosixFileServices::openExistingAt(dir, name, fd), fd);
    }
    int createNewAt(int dir, const std::string &name, int &fd) override
    {
        log("create " + name);
        if (beforeCreate)
            beforeCreate(dir, name);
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
    int findData(int fd, std::uint64_t from, std::uint64_t &start, std::uint64_t &end) override
    {
        return hit(FaultStep::FindData) ? error : PosixFileServices::findData(fd, from, start, end);
    }
    int changeMode(int fd, mode_t mode) override
    {
        ++modeChanges;
        return hit(FaultStep::Chmod) ? error : PosixFileServices::changeMode(fd, mode);
    }
    int writeSome(int fd, const iovec *v, int n, std::size_t &w) override
    {
        if (beforeWrite)
            beforeWrite(fd);
        if (calls.empty() || calls.back() != "write")
            log("write");
        return hit(FaultStep::Write) ? error : PosixFileServices::writeSome(fd, v, n, w);
    }
    int settleWritten(int fd, std::uint64_t offset, std::uint64_t length) override
    {
        return hit(FaultStep::Settle) ? error : PosixFileServices::settleWritten(fd, offset, length);
    }
    int syncData(int fd) override
    {
        log("sync");
        return hit(FaultStep::Sync) ? error : PosixFileServices::syncData(fd);
    }
    int closeFile(int fd) override
    {
        {
            // A batch closes its files on other threads while it goes on.
            const std::lock_guard<std::mutex> lock(m_tally);
            open.erase(fd);
        }
        const int result = PosixFileServices::closeFile(fd); // the descriptor goes either way
        return hit(FaultStep::Close) ? error : result;
    }
    bool overwritesNamesByRenaming(int fd) override
    {
        return renamesOverNames ? *renamesOverNames : PosixFileServices::overwritesNamesByRenaming(fd);
    }
    int renameAt(int dir, const std::string &from, const std::string &to) override
    {
        log("rename " + from + " " + to);
        if (beforeRename)
            beforeRename();
        return PosixFileServices::renameAt(dir, from, to);
    }
    int removeAt(int dir, const std::string &name) override
    {
        if (beforeRemove)
            beforeRemove();
        log("remove " + name);
        return hit(FaultStep::Remove) ? error : PosixFileServices::removeAt(dir, name);
    }
    int removeDirectoryAt(int dir, const std::string &name) override
    {
        log("remove folder " + name);
        return PosixFileServices::removeDirectoryAt(dir, name);
    }
    int syncDirectory(int dir) override
    {
        log("sync directory");
        if (directorySyncRefused)
            return EACCES;
        return hit(FaultStep::SyncDirectory) ? error : PosixFileServices::syncDirectory(dir);
    }

    int mapExtents(int fd, std::vector<Extent> &extents) override
    {
        if (hit(FaultStep::MapExtents))
            return error;
        if (extentMap)
            return extentMap(fd, extents);
        return PosixFileServices::mapExtents(fd, extents);
    }
    int syncFileSystem(int fd) override
    {
        ++fileSystemSyncs;
        log("sync file system");
        if (beforeFileSystemSync)
            beforeFileSystemSync();
        return hit(FaultStep::SyncFileSystem) ? error : PosixFileServices::syncFileSystem(fd);
    }

    std::vector<WipeAdvice> adviseBeforeWipe(const std::vector<std::string> &paths) override
    {
        if (copyKeeping.empty() && openElsewhere.empty())
            return PosixFileServices::adviseBeforeWipe(paths);
        std::vector<WipeAdvice> advice;
        const std::vector<WipeAdvice> real = PosixFileServices::adviseBeforeWipe(paths);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::string &path = paths[i];
            advice.push_back({copyKeeping.count(path) ? copyKeeping.at(path) : std::string(),
                              openElsewhere.count(path) > 0, real[i].otherNames, real[i].earlierVersions});
        }
        return advice;
    }

    int modeChanges = 0;
    // Runs before each write, with the descriptor written, to act while a
    // file is being filled.
    std::function<void(int fd)> beforeWrite;
    // Runs before each open of an existing file for writing.
    std::function<void()> beforeOpen;
    // Runs before each new file is made, with where and under which name.
    std::function<void(int dir, const std::string &name)> beforeCreate;
    // Changes what a look-up by name reports, to present another file.
    std::function<void(FileStatus &)> alterStatus;
    // Runs before each removal, to act in the last instant.
    std::function<void()> beforeRemove;
    // Runs before each rename, in the last instant after the name's check.
    std::function<void()> beforeRename;
    // Whether the file system takes a name over by renaming, as FAT's do.
    std::optional<bool> renamesOverNames;
    // Runs before each sync of a whole file system (a batch's shared sync).
    std::function<void()> beforeFileSystemSync;
    // Whether the caller counts as holding the capability that overrides a
    // sticky directory's rule; unset: as the system says.
    std::optional<bool> stickyOverride;
    // Paths to present as lying on a file system that keeps copies, by name.
    std::map<std::string, std::string> copyKeeping;
    // Paths to present as open in another program.
    std::set<std::string> openElsewhere;
    // Stands in for the file system's extent map, when set: to show extents
    // as another file system would, or blocks moved after the fill.
    std::function<int(int fd, std::vector<Extent> &extents)> extentMap;
    int fileSystemSyncs = 0;
    // The calls that order a wipe, as they came: "open NAME", "create NAME",
    // "write" (one for a run of writes), "sync", "remove NAME", "sync
    // directory", "sync file system".
    std::vector<std::string> calls;
    // The directory cannot be opened for syncing, as for a user who may not read it.
    bool directorySyncRefused = false;

private:
    void log(std::string call) { calls.push_back(std::move(call)); }
    // Calls are counted for each step from the start, whichever step fails.
    bool hit(FaultStep step)
    {
        const std::lock_guard<std::mutex> lock(m_tally);
        return ++m_calls[step] == failOn && step == failStep;
    }
    // Takes the descriptor by reference: read only after the open has set it.
    int track(int result, const int &fd)
    {
        const std::lock_guard<std::mutex> lock(m_tally);
        if (result == 0)
            open.insert(fd);
        return result;
    }
    std::map<FaultStep, int> m_calls;
    // Guards the tallies above and `open`.
    std::mutex m_tally;
};

} // namespace purgix
