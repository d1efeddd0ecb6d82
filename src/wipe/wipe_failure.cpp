// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/wipe_failure.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>

namespace purgix {
namespace {

std::string systemWords(int error)
{
    // strerror speaks the user's locale, in that locale's character set.
    return LocaleTextToUtf8(std::strerror(error), ::nl_langinfo(CODESET));
}

} // namespace

std::string LocaleTextToUtf8(const std::string &text, const char *charset)
{
    if (std::strcmp(charset, "UTF-8") == 0 || std::strcmp(charset, "ANSI_X3.4-1968") == 0)
        return text;
    const iconv_t converter = ::iconv_open("UTF-8", charset);
    if (converter == iconv_t(-1))
        return text;
    std::string out;
    char buffer[256];
    char *in = const_cast<char *>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char *next = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t converted = ::iconv(converter, &in, &inLeft, &next, &outLeft);
        out.append(buffer, std::size_t(next - buffer));
        if (converted == std::size_t(-1) && errno != E2BIG) {
            out += '?'; // a byte the character set does not know
            ++in;
            --inLeft;
        }
    }
    ::iconv_close(converter);
    return out;
}

std::string WipeReasonText(const WipeResult &result)
{
    std::string text;
    switch (result.refusal) {
    case WipeRefusal::NotRegularFile: text = "Not a regular file"; break;
    case WipeRefusal::FileChanged: text = "The file changed while it was being wiped"; break;
    case WipeRefusal::FillMisplaced:
        text = "The file system wrote the new bytes elsewhere; the old ones may survive";
        break;
    case WipeRefusal::InternalError: text = "The wipe stopped on an internal error"; break;
    case WipeRefusal::NameExchanged:
        text = "The file changed while it was being wiped: in the last instant its name was given to another "
               "file, which was removed under it, while the file holding the blanks lives on under another name";
        break;
    case WipeRefusal::LowerLayer:
        text = "The file lies in a read-only lower layer of an overlay; wiping it there is not possible";
        break;
    case WipeRefusal::WrittenMeanwhile: text = "another program wrote to the file while it was being wiped"; break;
    case WipeRefusal::BlanksLeft:
        break;
    case WipeRefusal::None:
        if (result.error != 0)
            text = systemWords(result.error);
        break;
    }
    if (result.refusal == WipeRefusal::BlanksLeft) {
        text = systemWords(result.error) + " (a file of blanks was left under the name: "
               + systemWords(result.cleanupError) + ")";
    }
    if (result.modeRestoreError != 0)
        text += " (its permissions could not be put back: " + systemWords(result.modeRestoreError) + ")";
    return text;
}

} // namespace purgix
