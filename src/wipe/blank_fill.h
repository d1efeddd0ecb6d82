#pragma once

#include <cstdint>

namespace purgix {

class FileServices;

// A fill line: 32767 spaces and a carriage return with line feed.
constexpr std::uint64_t FillLineSpaces = 32767;
constexpr std::uint64_t FillLineBytes = FillLineSpaces + 2;

// How many whole fill lines cover a file of `length` bytes: 0 below one
// line's worth of spaces (that file gets a single short line instead), else
// the length over 32767 rounded up, so that no tail is left unwritten.
std::uint64_t FillLineCount(std::uint64_t length);

// The bytes the fill for `length` writes: length + 2 for a short line, whole
// lines otherwise. Never less than `length`.
std::uint64_t FillSize(std::uint64_t length);

// Writes the space fill for `length` through `fd`, from its current offset.
// No write and no buffer exceeds one fill line; writes are cut at 32 KiB
// boundaries of the stream so that they cover whole pages and the kernel
// never has to read a page back before overwriting it.
// Returns 0, or the errno of the write that failed.
int WriteBlankFill(FileServices &files, int fd, std::uint64_t length);

} // namespace purgix
