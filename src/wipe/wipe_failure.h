// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace purgix {

// Where, if anywhere, WipeFile gave up.
enum class WipeFailure {
    None,    // the file is gone
    Locate,  // the file could not be prepared; nothing was written
    Destroy, // filling, syncing, closing or removing failed
};

// What the engine refuses on its own account, beside the system's errors.
enum class WipeRefusal {
    None,
    NotRegularFile, // a link, directory, FIFO, socket or device
    FileChanged,    // the name came to mean another file, or the file kept growing,
                    // shrank or was opened elsewhere while it was overwritten
    FillMisplaced,  // the file system wrote the fill elsewhere: old blocks may survive
    InternalError,  // the wipe stopped on an error of the program's own
    NameExchanged,  // in the last instant the name came to mean another file, which lost
                    // it; the filled file lives on under another name
    BlanksLeft,     // pass 2 failed, and its file of blanks could not be removed
    LowerLayer,     // the file's data lies in a read-only lower layer of an overlay
    WrittenMeanwhile, // read back from the device, the fill was not all there: another
                      // program wrote to the file while it was overwritten
};

// What WipeFile hands back: where it gave up, and why.
struct WipeResult {
    WipeFailure failure = WipeFailure::None;
    int error = 0; // the errno of the refused step, when the system refused it
    WipeRefusal refusal = WipeRefusal::None;
    // A refused open gave the file owner write permission; putting the old
    // mode back failed with this errno (0 when it went back, or never changed).
    int modeRestoreError = 0;
    // Pass 2 failed and removing its file of blanks failed too, with this
    // errno (the refusal is then BlanksLeft, `error` pass 2's own).
    int cleanupError = 0;

    bool succeeded() const { return failure == WipeFailure::None; }
};

// The reason in words, for the last line of a failure box: the system's own
// words for its error (in the user's language, as UTF-8), or the engine's
// for a refusal. Empty on success.
std::string WipeReasonText(const WipeResult &result);

// `text` in the character set `charset` (as nl_langinfo names it), as
// UTF-8; bytes that cannot be converted become '?'.
std::string LocaleTextToUtf8(const std::string &text, const char *charset);

// The stages WipeFile announces, each just before it starts.
enum class WipeStage {
    Pass1Overwrite,
    Pass1Remove,
    Pass2Overwrite,
    Pass2Remove,
};

} // namespace purgix
