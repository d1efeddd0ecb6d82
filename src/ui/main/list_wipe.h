#pragma once

namespace purgix {

class FileServices;
class Form1;
class MessageBoxes;

// The toolbar's wipe: asks once, wipes every file of the delete list in
// order with each stage in the status bar, reports each failure in its own
// box and goes on, then empties the delete list and lists the current
// directory again.
void RunListWipe(Form1 &window, MessageBoxes &boxes, FileServices &files);

} // namespace purgix
