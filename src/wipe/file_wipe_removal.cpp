// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/file_wipe.h"

#include "wipe/file_services.h"

#include <cerrno>
#include <random>
#include <string>

namespace purgix {

using namespace detail;

WipeResult FileWipe::cleanUpAnew(WipeResult result)
{
    if (!result.succeeded() && m_created.regular) {
        m_blanks.close();
        if (const int error = removeBlanks(m_created); error != 0 && result.refusal == WipeRefusal::None) {
            result.refusal = WipeRefusal::BlanksLeft;
            result.cleanupError = error;
        }
    }
    return result;
}

WipeResult FileWipe::removeFilled(Descriptor &file, WipeStage stage, bool forgiveNoSpace)
{
    tell(stage);
    FileStatus filled, now, after;
    if (int error = m_files.statOpen(file.get(), filled))
        return failed(WipeFailure::Destroy, error);
    if (int error = m_files.statAt(m_dir, m_name, now))
        return error == ENOENT ? refused(WipeFailure::Destroy, WipeRefusal::FileChanged)
                               : failed(WipeFailure::Destroy, error);
    if (!sameFile(now, filled))
        return refused(WipeFailure::Destroy, WipeRefusal::FileChanged);
    std::string removing = m_name;
    if (m_files.overwritesNamesByRenaming(file.get())) {
        if (WipeResult result = renameOverName(filled, removing); !result.succeeded())
            return result;
    }
    const bool closeFirst = m_files.keepsRemovedFilesNamed(file.get());
    if (closeFirst) {
        if (WipeResult result = proveUntouchedSinceLease(file); !result.succeeded())
            return result;
        if (int error = closeFilled(file, forgiveNoSpace))
            return failed(WipeFailure::Destroy, error);
    }
    if (int error = m_files.removeAt(m_dir, removing))
        return failed(WipeFailure::Destroy, error);
    if (closeFirst) {
        const int error = m_files.statAt(m_dir, removing, after);
        if (error != ENOENT && (error != 0 || sameFile(after, filled)))
            return error != 0 ? failed(WipeFailure::Destroy, error)
                              : refused(WipeFailure::Destroy, WipeRefusal::NameExchanged);
    } else {
        if (int error = m_files.statOpen(file.get(), after))
            return failed(WipeFailure::Destroy, error);
        if (after.links >= filled.links)
            return refused(WipeFailure::Destroy, WipeRefusal::NameExchanged);
        if (WipeResult result = proveUntouchedSinceLease(file); !result.succeeded())
            return result;
    }
    // The name is gone; after a crash it must not come back. A directory
    // the user may not read cannot be synced itself: its whole file
    // system then is. With deferred syncs, the caller's sync does it.
    int synced = m_deferSyncs ? 0 : m_files.syncDirectory(m_dir);
    if (synced == EACCES && file.get() >= 0)
        synced = m_files.syncFileSystem(file.get());
    if (synced != 0)
        return failed(WipeFailure::Destroy, synced);
    (&file == &m_blanks ? m_blanksRemoved : m_fileRemoved) = true;
    // Both files stay open until after the caller's last sync (letGo):
    // closing a removed file frees its blocks, which can wait on the
    // device, and many are best let go side by side.
    if (m_deferSyncs)
        return Succeeded;
    if (int error = closeFilled(file, forgiveNoSpace))
        return failed(WipeFailure::Destroy, error);
    return Succeeded;
}

namespace {

// How many characters FAT, exFAT and NTFS count in a name: UTF-16 units,
// from its UTF-8 (a byte that is no UTF-8 counts as one).
std::size_t namedLength(const std::string &name)
{
    std::size_t units = 0;
    for (const char each : name) {
        const auto c = static_cast<unsigned char>(each);
        if ((c & 0xC0) != 0x80)
            units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string nameThatTellsNothing(std::size_t length)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name(length, 'a');
    for (char &each : name)
        each = letters[random() % (sizeof letters - 1)];
    return name;
}

} // namespace

WipeResult FileWipe::renameOverName(const FileStatus &filled, std::string &name)
{
    // A name this short tells little, and names to take its place are few.
    constexpr std::size_t Shortest = 4;
    const std::size_t length = namedLength(name);
    if (length < Shortest)
        return Succeeded;
    for (int round = 0; round < 2; ++round) {
        const std::string blank = nameThatTellsNothing(length);
        if (m_files.renameAt(m_dir, name, blank) != 0)
            return Succeeded;
        FileStatus now;
        if (m_files.statAt(m_dir, blank, now) != 0 || !sameFileRenamed(now, filled)) {
            // Another file came under the name in the last instant: it is
            // given back the name it had, and left alone.
            m_files.renameAt(m_dir, blank, name);
            return refused(WipeFailure::Destroy, WipeRefusal::NameExchanged);
        }
        name = blank;
    }
    return Succeeded;
}

int FileWipe::closeFilled(Descriptor &file, bool forgiveNoSpace)
{
    const int error = file.close();
    return forgiveNoSpace && IsOutOfRoom(error) ? 0 : error;
}

int FileWipe::removeBlanks(const FileStatus &created)
{
    FileStatus now;
    if (m_files.statAt(m_dir, m_name, now) == 0 && sameFile(now, created))
        return m_files.removeAt(m_dir, m_name);
    return 0;
}

} // namespace purgix
