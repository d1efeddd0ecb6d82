// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace purgix {

class DeleteList;
class FileServices;
class MessageBoxes;

// What the list wipe needs of the window it runs in.
struct ListWipeWindow {
    // A new status text.
    std::function<void(const QString &)> showStatus;
    // Bytes done of the whole list (both passes of every file) and their
    // total, every few MiB; a total of 0 when no wipe runs.
    std::function<void(quint64 done, quint64 total)> showProgress;
    // Reads the current directory again and lists it.
    std::function<void()> refreshListing;
};

// The toolbar's wipe: asks once (warning of files on file systems that keep
// copies), wipes every file of the delete list in order with each stage in
// the status bar, reports each failure in its own box with its reason and
// goes on, then empties the delete list and lists the current directory
// again.
void RunListWipe(DeleteList &list, MessageBoxes &boxes, FileServices &files, const ListWipeWindow &window);

} // namespace purgix
