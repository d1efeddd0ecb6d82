#include "wipe/wipe_file.h"

#include "wipe/blank_fill.h"
#include "wipe/file_services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace purgix {
namespace {

// How often a file that grows while it is overwritten is chased before the
// wipe gives up on it.
constexpr int GrowthRounds = 4;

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

WipeResult failed(WipeFailure where, int error) { return WipeResult{where, error, WipeRefusal::None}; }
WipeResult refused(WipeFailure where, WipeRefusal why) { return WipeResult{where, 0, why}; }
constexpr WipeResult Succeeded{};

bool sameFile(const FileStatus &a, const FileStatus &b)
{
    return a.regular && b.regular && a.device == b.device && a.inode == b.inode;
}

// The directory to open and the last name in it. A path that ends in a
// slash, ".", or ".." names no file of its own.
std::pair<std::string, std::string> splitPath(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    std::string directory = path.substr(0, slash);
    return {directory.empty() ? "/" : directory, path.substr(slash + 1)};
}

// One wipe: the directory it is anchored on and the name in it.
class Wipe {
public:
    Wipe(FileServices &files, const WipeProgress &progress, int dir, std::string name)
        : m_files(files)
        , m_progress(progress)
        , m_dir(dir)
        , m_name(std::move(name))
    {
    }

    WipeResult run()
    {
        FileStatus located;
        if (int error = m_files.statAt(m_dir, m_name, located))
            return failed(WipeFailure::Locate, error);
        if (!located.regular)
            return refused(WipeFailure::Locate, WipeRefusal::NotRegularFile);

        Descriptor file(m_files);
        if (WipeResult result = openForWriting(located, file); !result.succeeded())
            return result;
        if (WipeResult result = overwriteInPlace(file, located.size); !result.succeeded())
            return result;
        if (WipeResult result = removeIfStill(located, WipeStage::Pass1Remove); !result.succeeded())
            return result;
        return overwriteAnew(located.size);
    }

private:
    void tell(WipeStage stage) const
    {
        if (m_progress.stage)
            m_progress.stage(stage);
    }

    FillOutcome fill(int fd, const FillRange &range, std::uint64_t total) const
    {
        FillReport report;
        if (m_progress.bytes)
            report = [&](std::uint64_t offset) { m_progress.bytes(std::min(offset, total), total); };
        return WriteFill(m_files, fd, range, report);
    }

    // Writes `range` of the fill and forces it to the device; `end` receives
    // the offset the fill reached. Returns 0 or the errno of the failed step.
    int fillAndSync(int fd, const FillRange &range, std::uint64_t total, std::uint64_t &end) const
    {
        const FillOutcome filled = fill(fd, range, total);
        end = filled.end;
        return filled.error != 0 ? filled.error : m_files.syncData(fd);
    }

    // Opens the checked file for writing. Only if that is refused and the
    // file is the caller's own does it get owner read and write, through a
    // descriptor shown to be the checked file, never by a name that could
    // have been swapped for a link meanwhile.
    WipeResult openForWriting(const FileStatus &located, Descriptor &file)
    {
        int fd = -1;
        const int refusal = m_files.openExistingAt(m_dir, m_name, fd);
        if (refusal == 0) {
            file.reset(fd);
            return checkIdentity(file.get(), located);
        }
        if ((refusal != EACCES && refusal != EPERM) || located.owner != ::geteuid())
            return failed(WipeFailure::Locate, refusal);

        Descriptor handle(m_files);
        if (int error = m_files.openPathAt(m_dir, m_name, fd))
            return failed(WipeFailure::Locate, error);
        handle.reset(fd);
        if (WipeResult result = checkIdentity(handle.get(), located); !result.succeeded())
            return result;
        if (m_files.changeMode(handle.get(), located.mode | S_IRUSR | S_IWUSR) != 0)
            return failed(WipeFailure::Locate, refusal);

        WipeResult result = Succeeded;
        if (int error = m_files.openExistingAt(m_dir, m_name, fd)) {
            result = failed(WipeFailure::Locate, error);
        } else {
            file.reset(fd);
            result = checkIdentity(file.get(), located);
        }
        if (!result.succeeded()) {
            file.close();
            m_files.changeMode(handle.get(), located.mode); // nothing was written: as it was
        }
        return result;
    }

    WipeResult checkIdentity(int fd, const FileStatus &located)
    {
        FileStatus opened;
        if (int error = m_files.statOpen(fd, opened))
            return failed(WipeFailure::Locate, error);
        if (!sameFile(opened, located))
            return refused(WipeFailure::Locate, WipeRefusal::FileChanged);
        return Succeeded;
    }

    // Pass 1: the fill over the file's own blocks, then again over whatever
    // was appended meanwhile, each part forced to disk before it counts.
    WipeResult overwriteInPlace(Descriptor &file, std::uint64_t length)
    {
        tell(WipeStage::Pass1Overwrite);
        const std::uint64_t total = FillSize(length);
        std::uint64_t covered = 0;
        if (int error = fillAndSync(file.get(), FillRange{length, 0, total, length}, total, covered))
            return failed(WipeFailure::Destroy, error);
        for (int round = 0;; ++round) {
            FileStatus now;
            if (int error = m_files.statOpen(file.get(), now))
                return failed(WipeFailure::Destroy, error);
            if (now.size <= covered)
                break;
            if (round == GrowthRounds)
                return refused(WipeFailure::Destroy, WipeRefusal::FileChanged);
            if (int error = fillAndSync(file.get(), FillRange{length, covered, now.size}, total, covered))
                return failed(WipeFailure::Destroy, error);
        }
        if (int error = file.close())
            return failed(WipeFailure::Destroy, error);
        return Succeeded;
    }

    // Pass 2: a new file under the same name, filled for the old length.
    WipeResult overwriteAnew(std::uint64_t length)
    {
        tell(WipeStage::Pass2Overwrite);
        int fd = -1;
        if (int error = m_files.createNewAt(m_dir, m_name, fd))
            return failed(WipeFailure::Destroy, error);
        Descriptor file(m_files, fd);
        FileStatus created;
        if (int error = m_files.statOpen(file.get(), created))
            return failed(WipeFailure::Destroy, error);
        const std::uint64_t total = FillSize(length);
        std::uint64_t covered = 0;
        if (int error = fillAndSync(file.get(), FillRange{length, 0, total, length}, total, covered))
            return failed(WipeFailure::Destroy, error);
        if (int error = file.close())
            return failed(WipeFailure::Destroy, error);
        return removeIfStill(created, WipeStage::Pass2Remove);
    }

    // Removes the name only while it still names the file just filled.
    WipeResult removeIfStill(const FileStatus &filled, WipeStage stage)
    {
        tell(stage);
        FileStatus now;
        if (int error = m_files.statAt(m_dir, m_name, now)) {
            if (error == ENOENT)
                return refused(WipeFailure::Destroy, WipeRefusal::FileChanged);
            return failed(WipeFailure::Destroy, error);
        }
        if (!sameFile(now, filled))
            return refused(WipeFailure::Destroy, WipeRefusal::FileChanged);
        if (int error = m_files.removeAt(m_dir, m_name))
            return failed(WipeFailure::Destroy, error);
        return Succeeded;
    }

    FileServices &m_files;
    const WipeProgress &m_progress;
    const int m_dir;
    const std::string m_name;
};

} // namespace

WipeResult WipeFile(const std::string &path, const WipeProgress &progress)
{
    return WipeFile(path, progress, SystemFileServices());
}

WipeResult WipeFile(const std::string &path, const WipeProgress &progress, FileServices &files)
{
    const auto [directory, name] = splitPath(path);
    if (name.empty() || name == "." || name == "..")
        return refused(WipeFailure::Locate, WipeRefusal::NotRegularFile);
    int fd = -1;
    if (int error = files.openDirectory(directory, fd))
        return failed(WipeFailure::Locate, error);
    Descriptor dir(files, fd);
    return Wipe(files, progress, dir.get(), name).run();
}

} // namespace purgix
