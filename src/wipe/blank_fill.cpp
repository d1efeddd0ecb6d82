#include "wipe/blank_fill.h"

#include "wipe/file_services.h"

#include <algorithm>
#include <array>
#include <cerrno>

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

// Pieces of the one line buffer that make up stream bytes [offset, end).
// A stream of whole lines repeats the buffer; a short line is its first
// `spaces` spaces and its line end.
int piecesFor(std::uint64_t offset, std::uint64_t end, std::uint64_t spaces, bool wholeLines,
              std::array<iovec, 3> &pieces)
{
    const char *line = fillLine().data();
    int count = 0;
    while (offset < end) {
        std::uint64_t phase;
        std::uint64_t runEnd;
        const char *base;
        if (wholeLines) {
            phase = offset % FillLineBytes;
            runEnd = std::min(end, offset - phase + FillLineBytes);
            base = line + phase;
        } else if (offset < spaces) {
            runEnd = std::min(end, spaces);
            base = line;
        } else {
            runEnd = end;
            base = line + FillLineSpaces + (offset - spaces);
        }
        pieces[count++] = iovec{const_cast<char *>(base), static_cast<std::size_t>(runEnd - offset)};
        offset = runEnd;
    }
    return count;
}

} // namespace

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

int WriteBlankFill(FileServices &files, int fd, std::uint64_t length)
{
    const bool wholeLines = FillLineCount(length) != 0;
    const std::uint64_t total = FillSize(length);
    std::uint64_t offset = 0;
    while (offset < total) {
        const std::uint64_t end = std::min(total, (offset / WriteBoundary + 1) * WriteBoundary);
        std::array<iovec, 3> pieces;
        const int count = piecesFor(offset, end, length, wholeLines, pieces);
        std::size_t written = 0;
        if (int error = files.writeSome(fd, pieces.data(), count, written))
            return error;
        if (written == 0)
            return EIO; // a regular file that takes nothing would loop for ever
        offset += written;
    }
    return 0;
}

} // namespace purgix
