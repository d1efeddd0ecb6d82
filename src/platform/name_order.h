// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The order names are shown in, everywhere: the listing, the directory box,
// and a folder's files on the delete list.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace purgix {

// What names are sorted by: the name with its case folded, as UTF-8 bytes,
// so that comparing two is a plain memcmp. A name of ASCII letters without
// capitals is its own key (shared, not copied); ASCII capitals are lowered
// in place; only other names are decoded and folded in full.
inline QByteArray NameSortKey(const QByteArray &name)
{
    bool ascii = true, capitals = false;
    for (const char c : name) {
        ascii = ascii && (static_cast<unsigned char>(c) < 0x80);
        capitals = capitals || (c >= 'A' && c <= 'Z');
    }
    if (!ascii)
        return QFile::decodeName(name).toCaseFolded().toUtf8();
    return capitals ? name.toLower() : name;
}

// The order of `entries` by name ignoring case, as indexes into it: the
// case folded once per name rather than in every comparison; names that
// fold alike keep their byte order. `nameOf` gives an entry's name as bytes
// that stay put while this runs.
template <typename Entry, typename NameOf>
std::vector<std::size_t> NameOrder(const std::vector<Entry> &entries, NameOf nameOf)
{
    // The key's first eight bytes, as one number in the same order, settle
    // most comparisons without reaching for the key itself: a folder of a
    // million names is sorted without a million cache misses per pass.
    struct Keyed {
        std::uint64_t head;
        QByteArray key;
        std::size_t index;
    };
    const auto headOf = [](const QByteArray &key) {
        std::uint64_t head = 0;
        for (qsizetype i = 0; i < 8; ++i)
            head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
        return head;
    };
    std::vector<Keyed> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QByteArray key = NameSortKey(nameOf(entries[i]));
        const std::uint64_t head = headOf(key);
        keys.push_back({head, std::move(key), i});
    }
    std::sort(keys.begin(), keys.end(), [&](const Keyed &a, const Keyed &b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : nameOf(entries[a.index]) < nameOf(entries[b.index]);
    });
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const Keyed &keyed : keys)
        order.push_back(keyed.index);
    return order;
}

// Sorts `entries` by name ignoring case (see NameOrder).
template <typename Entry, typename NameOf>
void SortByName(std::vector<Entry> &entries, NameOf nameOf)
{
    const std::vector<std::size_t> order = NameOrder(entries, nameOf);
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(entries[index]));
    entries = std::move(sorted);
}

} // namespace purgix
