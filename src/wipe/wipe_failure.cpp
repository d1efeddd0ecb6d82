// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/wipe_failure.h"

#include "wipe/engine_texts.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>

namespace purgix {
namespace {

// Returns a string of its own, as a later strerror call may overwrite the buffer of an earlier
// one; WipeReasonText needs two of these texts at once.
std::string systemWords(int error)
{
    // strerror speaks the user's locale, in that locale's character set.
    return LocaleTextToUtf8(std::strerror(error), ::nl_langinfo(CODESET));
}

} // namespace

// Never fails: text in a character set that iconv does not know comes back unchanged, and each
// byte that cannot be converted becomes a question mark.
std::string LocaleTextToUtf8(const std::string &text, const char *charset)
{
    // The second name is what glibc calls plain ASCII, which is valid UTF-8 already.
    if (std::strcmp(charset, "UTF-8") == 0 || std::strcmp(charset, "ANSI_X3.4-1968") == 0)
        return text;
    const iconv_t converter = ::iconv_open("UTF-8", charset);
    if (converter == iconv_t(-1))
        return text;
    std::string out;
    char buffer[256];
    // iconv asks for a non-const pointer but only moves it along; the text itself is not written
    // to.
    char *in = const_cast<char *>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        // Each round refills the buffer from its start, while `in` and `inLeft` carry on. 300
        // Latin-1 letters of two UTF-8 bytes each take three rounds: 128, 128 and 44 letters.
        char *next = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t converted = ::iconv(converter, &in, &inLeft, &next, &outLeft);
        // Appended before the error is looked at, so that what was converted ahead of a bad byte,
        // or before the buffer filled up (E2BIG), is kept in order.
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

// The refusal chooses the words; `error` is put into words only for None and BlanksLeft. With no
// refusal and no error the reason stays empty.
std::string WipeReasonText(const WipeResult &result)
{
    const auto text = [](const char *words) { return EngineText(words); };
    std::string reason;
    switch (result.refusal) {
    case WipeRefusal::NotRegularFile: reason = text(QT_TRANSLATE_NOOP("purgix::EngineTexts", "Not a regular file")); break;
    case WipeRefusal::FileChanged:
        reason = text(QT_TRANSLATE_NOOP("purgix::EngineTexts", "The file changed while it was being wiped"));
        break;
    case WipeRefusal::FillMisplaced:
        reason = text(QT_TRANSLATE_NOOP("purgix::EngineTexts",
                                        "The file system wrote the new bytes elsewhere; the old ones may survive"));
        break;
    case WipeRefusal::InternalError:
        reason = text(QT_TRANSLATE_NOOP("purgix::EngineTexts", "The wipe stopped on an internal error"));
        break;
    case WipeRefusal::NameExchanged:
        reason = text(QT_TRANSLATE_NOOP("purgix::EngineTexts",
                                        "The file changed while it was being wiped: in the last instant its name was "
                                        "given to another file, which was removed under it, while the file holding "
                                        "the blanks lives on under another name"));
        break;
    case WipeRefusal::LowerLayer:
        reason = text(QT_TRANSLATE_NOOP("purgix::EngineTexts",
                                        "The file lies in a read-only lower layer of an overlay; wiping it there is "
                                        "not possible"));
        break;
    case WipeRefusal::WrittenMeanwhile:
        reason = text(QT_TRANSLATE_NOOP("purgix::EngineTexts", "another program wrote to the file while it was being wiped"));
        break;
    // Built after the switch, because its text takes two arguments and the `text` helper passes
    // none.
    case WipeRefusal::BlanksLeft:
        break;
    case WipeRefusal::None:
        if (result.error != 0)
            reason = systemWords(result.error);
        break;
    }
    if (result.refusal == WipeRefusal::BlanksLeft) {
        reason = EngineText(QT_TRANSLATE_NOOP("purgix::EngineTexts", "%1 (a file of blanks was left under the name: %2)"),
                            {systemWords(result.error), systemWords(result.cleanupError)});
    }
    // Added to whatever reason was chosen above, since the permissions can fail to be restored
    // after any outcome.
    if (result.modeRestoreError != 0)
        reason += EngineText(QT_TRANSLATE_NOOP("purgix::EngineTexts", " (its permissions could not be put back: %1)"),
                             {systemWords(result.modeRestoreError)});
    return reason;
}

} // namespace purgix
