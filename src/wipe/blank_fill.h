// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace purgix {

class FileServices;

// A fill line: 32767 spaces and a carriage return with line feed.
constexpr std::uint64_t FillLineSpaces = 32767;
constexpr std::uint64_t FillLineBytes = FillLineSpaces + 2;

// Whether a write's error means no room for it: no space, no quota, or the
// file at the largest size its file system allows. Past the old length
// these end a fill without failure.
bool IsOutOfRoom(int error);

// How many whole fill lines cover a file of `length` bytes: 0 below one
// line's worth of spaces (that file gets a single short line instead), else
// the length over 32767 rounded up, so that no tail is left unwritten.
std::uint64_t FillLineCount(std::uint64_t length);

// The bytes the fill for `length` writes: length + 2 for a short line, whole
// lines otherwise. Never less than `length`.
std::uint64_t FillSize(std::uint64_t length);

// Part of the fill stream for a file of `length` bytes, to be written from
// the descriptor's current offset, which must be `from`. Past FillSize the
// stream goes on in whole lines, for a file that grew while it was filled.
struct FillRange {
    std::uint64_t length = 0;
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    // "No space" (or "too large") on a write that starts at or past this offset ends the fill
    // there without failure: every byte below it is already overwritten.
    // The default never forgives.
    std::uint64_t mustCover = UINT64_MAX;
};

struct FillOutcome {
    int error = 0;         // 0, or the errno of the write or write-out that failed
    std::uint64_t end = 0; // the stream offset reached
};

// Hears the stream offset reached, every 4 MiB and at the end.
using FillReport = std::function<void(std::uint64_t offset)>;
constexpr std::uint64_t ReportInterval = std::uint64_t(4) << 20;

// How much the fill writes before it starts writing that out: 16 MiB.
constexpr std::uint64_t WriteBehindWindow = std::uint64_t(16) << 20;

// Writes `range` of the fill through `fd`. No write and no buffer exceeds
// one fill line, and none crosses `mustCover`; writes are cut at 32 KiB
// boundaries of the stream so that
// they cover whole pages and the kernel never reads a page back before
// overwriting it. Each finished 16 MiB window is sent to the device at once
// and the one before it is waited for and dropped from the page cache, so a
// long fill neither piles up dirty pages nor stalls on them at the end.
FillOutcome WriteFill(FileServices &files, int fd, const FillRange &range, const FillReport &report = {});

// Whether `size` bytes of `data` are the fill stream for `length` from
// stream offset `offset` on, byte for byte: what a read-back compares.
bool FillHolds(std::uint64_t length, std::uint64_t offset, const char *data, std::size_t size);

// The whole space fill for `length`, from offset 0, forgiving nothing.
// Returns 0, or the errno of the write that failed.
int WriteBlankFill(FileServices &files, int fd, std::uint64_t length);

} // namespace purgix
