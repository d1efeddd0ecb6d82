// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/blank_fill.h"

#include "wipe/file_services.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace purgix {
namespace {

// Writes are cut at multiples of this in the stream; a power of two, so
// every full write covers whole pages.
constexpr std::uint64_t WriteBoundary = 32768;

const std::array<char, FillLineBytes> &fillLine()
{
    static const std::array<char, FillLineBytes> line = [] {
        std::array<char, FillLineBytes> l;
        l.fill(' ');
        l[FillLineSpaces] = '\r';
        l[FillLineSpaces + 1] = '\n';
        return l;
    }();
    return line;
}

// Pieces of the one line buffer that make up stream bytes [offset, end) of
// the fill for `length`. Whole lines repeat the buffer; a short line is its
// first `length` spaces and its line end.
int piecesFor(std::uint64_t offset, std::uint64_t end, std::uint64_t length, std::array<iovec, 3> &pieces)
{
    const char *line = fillLine().data();
    const bool shortLine = FillLineCount(length) == 0;
    int count = 0;
    while (offset < end) {
        std::uint64_t runEnd;
        const char *base;
        if (shortLine && offset < length) {
            runEnd = std::min(end, length);
            base = line;
        } else if (shortLine && offset < length + 2) {
            runEnd = std::min(end, length + 2);
            base = line + FillLineSpaces + (offset - length);
        } else {
            const std::uint64_t phase = offset % FillLineBytes;
            runEnd = std::min(end, offset - phase + FillLineBytes);
            base = line + phase;
        }
        pieces[count++] = iovec{const_cast<char *>(base), static_cast<std::size_t>(runEnd - offset)};
        offset = runEnd;
    }
    return count;
}

// Write-behind is only a hint: a file system that does not offer it is
// filled all the same, and the final sync stays the guarantee. A write error
// that it brings to light is a real failure, though.
bool isUnsupported(int error) { return error == EINVAL || error == ENOSYS || error == ESPIPE || error == EOPNOTSUPP; }

} // namespace

bool IsOutOfRoom(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

std::uint64_t FillLineCount(std::uint64_t length)
{
    if (length < FillLineSpaces)
        return 0;
    return length / FillLineSpaces + (length % FillLineSpaces != 0 ? 1 : 0);
}

std::uint64_t FillSize(std::uint64_t length)
{
    const std::uint64_t lines = FillLineCount(length);
    return lines == 0 ? length + 2 : lines * FillLineBytes;
}

FillOutcome WriteFill(FileServices &files, int fd, const FillRange &range, const FillReport &report)
{
    FillOutcome outcome{0, range.from};
    std::uint64_t &offset = outcome.end;
    std::uint64_t window = offset / WriteBehindWindow; // the window being written
    std::uint64_t nextReport = (offset / ReportInterval + 1) * ReportInterval;
    const auto finishWindowsBefore = [&](std::uint64_t current) -> int {
        for (; window < current; ++window) {
            const std::uint64_t start = window * WriteBehindWindow;
            files.startWriteOut(fd, start, WriteBehindWindow);
            if (window > 0) {
                const int error = files.settleWritten(fd, start - WriteBehindWindow, WriteBehindWindow);
                if (error != 0 && !isUnsupported(error))
                    return error;
            }
        }
        return 0;
    };

    while (offset < range.to) {
        std::uint64_t end = std::min(range.to, (offset / WriteBoundary + 1) * WriteBoundary);
        // No write crosses the old length: "no space" can then meet only a
        // write wholly past it, which is forgiven, and never one that would
        // also have covered old bytes.
        if (offset < range.mustCover)
            end = std::min(end, range.mustCover);
        std::array<iovec, 3> pieces;
        const int count = piecesFor(offset, end, range.length, pieces);
        std::size_t written = 0;
        if (int error = files.writeSome(fd, pieces.data(), count, written)) {
            if (!(IsOutOfRoom(error) && offset >= range.mustCover))
                outcome.error = error;
            break;
        }
        if (written == 0) {
            outcome.error = EIO; // a regular file that takes nothing would loop for ever
            break;
        }
        offset += written;
        if (int error = finishWindowsBefore(offset / WriteBehindWindow)) {
            outcome.error = error;
            break;
        }
        if (offset >= nextReport && offset < range.to) {
            nextReport = (offset / ReportInterval + 1) * ReportInterval;
            if (report)
                report(offset);
        }
    }
    if (outcome.error == 0 && report)
        report(offset);
    return outcome;
}

bool FillHolds(std::uint64_t length, std::uint64_t offset, const char *data, std::size_t size)
{
    const std::uint64_t end = offset + size;
    while (offset < end) {
        // At most one line's worth at a time, as the writes go.
        const std::uint64_t stop = std::min(end, offset + FillLineBytes);
        std::array<iovec, 3> pieces;
        const int count = piecesFor(offset, stop, length, pieces);
        for (int i = 0; i < count; ++i) {
            if (std::memcmp(data, pieces[i].iov_base, pieces[i].iov_len) != 0)
                return false;
            data += pieces[i].iov_len;
        }
        offset = stop;
    }
    return true;
}

int WriteBlankFill(FileServices &files, int fd, std::uint64_t length)
{
    return WriteFill(files, fd, FillRange{length, 0, FillSize(length)}).error;
}

} // namespace purgix
