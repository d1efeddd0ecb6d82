#include "wipe/wipe_file.h"

#include "wipe/blank_fill.h"
#include "wipe/file_services.h"

namespace purgix {
namespace {

// Closes the descriptor on every path out of a fill, unless closed on purpose.
class OpenFile {
public:
    OpenFile(FileServices &files, int fd) : m_files(files), m_fd(fd) {}
    ~OpenFile()
    {
        if (m_fd >= 0)
            m_files.closeFile(m_fd);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    int fd() const { return m_fd; }
    int close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return m_files.closeFile(fd);
    }

private:
    FileServices &m_files;
    int m_fd;
};

bool sameFile(const FileStatus &a, const FileStatus &b)
{
    return a.regular && b.regular && a.device == b.device && a.inode == b.inode;
}

// Fills the open file from its start, forces the fill to the device and
// closes it. `expected`, when given, is the file that was located: an open
// that reached any other file writes nothing.
bool fillAndClose(FileServices &files, int fd, std::uint64_t length, const FileStatus *expected)
{
    OpenFile file(files, fd);
    if (expected) {
        FileStatus opened;
        if (files.statOpen(file.fd(), opened) != 0 || !sameFile(opened, *expected))
            return false;
    }
    if (WriteBlankFill(files, file.fd(), length) != 0)
        return false;
    if (files.syncData(file.fd()) != 0)
        return false;
    return file.close() == 0;
}

} // namespace

WipeFailure WipeFile(const std::filesystem::path &path, const WipeProgress &progress)
{
    return WipeFile(path, progress, SystemFileServices());
}

WipeFailure WipeFile(const std::filesystem::path &path, const WipeProgress &progress, FileServices &files)
{
    const auto tell = [&progress](WipeStage stage) {
        if (progress)
            progress(stage);
    };

    FileStatus located;
    if (files.statPath(path, located) != 0 || !located.regular)
        return WipeFailure::Locate;
    if (files.makeOwnerReadWrite(path) != 0)
        return WipeFailure::Locate;
    const std::uint64_t length = located.size;

    tell(WipeStage::Pass1Overwrite);
    int fd = -1;
    if (files.openExisting(path, fd) != 0 || !fillAndClose(files, fd, length, &located))
        return WipeFailure::Destroy;

    tell(WipeStage::Pass1Remove);
    if (files.removePath(path) != 0)
        return WipeFailure::Destroy;

    tell(WipeStage::Pass2Overwrite);
    if (files.createNew(path, fd) != 0 || !fillAndClose(files, fd, length, nullptr))
        return WipeFailure::Destroy;

    tell(WipeStage::Pass2Remove);
    if (files.removePath(path) != 0)
        return WipeFailure::Destroy;

    return WipeFailure::None;
}

} // namespace purgix
