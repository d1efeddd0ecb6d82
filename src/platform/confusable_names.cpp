// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/confusable_names.h"

#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <QHash>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace purgix {
namespace {

struct SpoofCheckerClose {
    void operator()(USpoofChecker *checker) const { uspoof_close(checker); }
};

// ICU's spoof checker, opened once; its skeletons are safe to ask from any
// thread (the checker is not changed after it is set up).
const USpoofChecker *Checker()
{
    static const std::unique_ptr<USpoofChecker, SpoofCheckerClose> checker = [] {
        UErrorCode error = U_ZERO_ERROR;
        USpoofChecker *opened = uspoof_open(&error);
        if (U_SUCCESS(error))
            uspoof_setChecks(opened, USPOOF_CONFUSABLE, &error);
        return std::unique_ptr<USpoofChecker, SpoofCheckerClose>(U_SUCCESS(error) ? opened : nullptr);
    }();
    return checker.get();
}

std::string SkeletonByIcu(const char *text, int length)
{
    const USpoofChecker *checker = Checker();
    if (!checker)
        return std::string(text, std::size_t(length));
    std::string skeleton(std::size_t(length) * 2 + 16, '\0');
    UErrorCode error = U_ZERO_ERROR;
    int32_t size = uspoof_getSkeletonUTF8(checker, 0, text, length, skeleton.data(), int32_t(skeleton.size()), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        skeleton.resize(std::size_t(size));
        error = U_ZERO_ERROR;
        size = uspoof_getSkeletonUTF8(checker, 0, text, length, skeleton.data(), int32_t(skeleton.size()), &error);
    }
    if (U_FAILURE(error))
        return std::string(text, std::size_t(length));
    skeleton.resize(std::size_t(size));
    return skeleton;
}

// The skeleton of each ASCII character alone: most names are ASCII, and
// theirs is these put together (ASCII is its own normal form), many times
// faster than asking ICU for every name of a folder of 100,000.
const std::array<std::string, 128> &AsciiSkeletons()
{
    static const std::array<std::string, 128> table = [] {
        std::array<std::string, 128> made;
        for (int c = 0; c < 128; ++c) {
            const char text = char(c);
            made[std::size_t(c)] = c == 0 ? std::string(1, '\0') : SkeletonByIcu(&text, 1);
        }
        return made;
    }();
    return table;
}

// A name's skeleton; bytes that are not UTF-8 are kept as they are (a
// name with them shows them escaped, and so like no other).
std::string SkeletonOf(const QByteArray &name)
{
    const auto &ascii = AsciiSkeletons();
    std::string skeleton;
    bool allAscii = true;
    bool asciiSkeleton = true;
    for (const char byte : name) {
        if (uchar(byte) >= 0x80) {
            allAscii = false;
            break;
        }
        const std::string &mapped = ascii[uchar(byte)];
        for (const char m : mapped)
            asciiSkeleton = asciiSkeleton && uchar(m) < 0x80;
        skeleton += mapped;
    }
    if (allAscii && asciiSkeleton)
        return skeleton;
    // UTF-8 pieces go through ICU; the other bytes stay as they are, marked
    // so no text can have the same skeleton.
    skeleton.clear();
    for (qsizetype i = 0; i < name.size();) {
        qsizetype end = i;
        while (end < name.size()) {
            UChar32 c = 0;
            int32_t at = int32_t(end);
            U8_NEXT(name.constData(), at, int32_t(name.size()), c);
            if (c < 0)
                break;
            end = at;
        }
        if (end > i) {
            skeleton += SkeletonByIcu(name.constData() + i, int(end - i));
            i = end;
        } else {
            skeleton += '\xFF';
            skeleton += name[i];
            ++i;
        }
    }
    return skeleton;
}

} // namespace

std::vector<bool> ConfusableAmong(const std::vector<QByteArray> &names)
{
    std::vector<bool> confusable(names.size(), false);
    QHash<QByteArray, std::size_t> firstWith;
    firstWith.reserve(qsizetype(names.size()));
    // A name of ASCII alone is looked at only against names beyond it: two
    // ASCII names are told apart by their letters.
    std::vector<bool> asciiOnly(names.size());
    bool beyondAscii = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        asciiOnly[i] = !BeyondAscii({names[i].constData(), std::size_t(names[i].size())});
        beyondAscii = beyondAscii || !asciiOnly[i];
    }
    // Most folders hold ASCII names alone: nothing to look up.
    if (!beyondAscii)
        return confusable;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string skeleton = SkeletonOf(names[i]);
        const QByteArray key(skeleton.data(), qsizetype(skeleton.size()));
        const auto found = firstWith.constFind(key);
        if (found == firstWith.cend()) {
            firstWith.insert(key, i);
        } else if (names[*found] != names[i] && !(asciiOnly[*found] && asciiOnly[i])) {
            confusable[*found] = true;
            confusable[i] = true;
        }
    }
    return confusable;
}

bool BeyondAscii(std::string_view name)
{
    return std::any_of(name.begin(), name.end(), [](char byte) { return uchar(byte) >= 0x80; });
}

quint64 SkeletonDigest(const QByteArray &name)
{
    const std::string skeleton = SkeletonOf(name);
    return quint64(qHashBits(skeleton.data(), skeleton.size(), 0x9e3779b97f4a7c15ULL));
}

bool LooksLikeAnother(char32_t c)
{
    char text[4];
    int32_t length = 0;
    UBool failed = false;
    U8_APPEND(text, length, 4, UChar32(c), failed);
    if (failed)
        return false;
    return SkeletonByIcu(text, length) != std::string(text, std::size_t(length));
}

} // namespace purgix
