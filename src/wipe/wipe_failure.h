#pragma once

namespace purgix {

// What WipeFile hands back: where, if anywhere, it gave up.
enum class WipeFailure {
    None,    // the file is gone
    Locate,  // the path could not be prepared; nothing was written
    Destroy, // opening, filling, syncing, closing or removing failed
};

// The stages WipeFile announces, each just before it starts.
enum class WipeStage {
    Pass1Overwrite,
    Pass1Remove,
    Pass2Overwrite,
    Pass2Remove,
};

} // namespace purgix
