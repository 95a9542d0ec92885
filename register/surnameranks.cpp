// SPDX-License-Identifier: GPL-3.0-or-later
#include "surnameranks.h"

#include "strman/cp1253.h"

#include <algorithm>

namespace Register::Detail {

namespace {

// Sort keys for the distinct surnames from first to last, and first to last
// ordered by them (a stable sort: equal keys keep their numbering).
void makeSortedKeys(const SurnameNumbers &distinct, const QCollator &collator, std::uint32_t first,
                    std::uint32_t last, std::vector<std::optional<QCollatorSortKey>> &keys,
                    std::uint32_t *order)
{
    for (std::uint32_t n = first; n < last; ++n) {
        keys[n].emplace(collator.sortKey(Cp1253::decode(distinct.name(n))));
        order[n - first] = n;
    }
    std::stable_sort(order, order + (last - first),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a]->compare(*keys[b]) < 0; });
}

} // namespace

// The rank of each distinct surname in collation order, equal keys sharing
// one: each surname gets one collation key and the keys are sorted once, so
// nothing is compared per row. With thousands of surnames the keys are made
// and sorted in parts at once, one here and one in each maker, and the
// sorted parts merged.
std::vector<std::uint32_t> surnameRanks(const SurnameNumbers &distinct, const QCollator &collator,
                                        SortKeyMakers &keyMakers, std::uint32_t &ranks)
{
    const auto count = std::uint32_t(distinct.count());
    std::vector<std::optional<QCollatorSortKey>> keys(count);
    std::vector<std::uint32_t> order(count);
    std::vector<std::uint32_t> rank(count);

    constexpr std::uint32_t kPartSize = 2048; // smaller parts cost more to merge than they save
    const std::uint32_t parts = std::clamp(count / kPartSize, 1u, 1 + keyMakers.count());
    std::vector<std::uint32_t> bounds(parts + 1);
    for (std::uint32_t p = 0; p <= parts; ++p)
        bounds[p] = std::uint32_t(std::uint64_t(count) * p / parts);
    const auto releasePart = [&](std::uint32_t p) {
        for (std::uint32_t n = bounds[p]; n < bounds[p + 1]; ++n)
            keys[n].reset();
    };
    // Part 0 here, part i + 1 in maker i; makers beyond the parts idle.
    const auto makePart = [&](std::uint32_t p, const QCollator &c) {
        makeSortedKeys(distinct, c, bounds[p], bounds[p + 1], keys, order.data() + bounds[p]);
    };
    keyMakers.start(
        [&](std::uint32_t i, const QCollator &c) {
            if (i + 1 < parts)
                makePart(i + 1, c);
        },
        [&](std::uint32_t i, const QCollator &) {
            if (i + 1 < parts)
                releasePart(i + 1);
        });
    // However this ends, the makers are done with the keys before they go.
    struct Finish
    {
        SortKeyMakers &keyMakers;
        ~Finish() { keyMakers.finish(); }
    } finishing{keyMakers};
    makePart(0, collator);
    keyMakers.wait();

    // Merging parts in numbering order keeps equal keys in numbering order.
    const auto before = [&](std::uint32_t a, std::uint32_t b) { return keys[a]->compare(*keys[b]) < 0; };
    for (std::uint32_t width = 1; width < parts; width *= 2) {
        for (std::uint32_t p = 0; p + width < parts; p += 2 * width) {
            const std::uint32_t end = bounds[std::min(parts, p + 2 * width)];
            std::inplace_merge(order.begin() + bounds[p], order.begin() + bounds[p + width],
                               order.begin() + end, before);
        }
    }
    ranks = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Sorted, the next key is either equal or greater.
        if (i > 0 && before(order[i - 1], order[i]))
            ++ranks;
        rank[order[i]] = ranks;
    }
    if (!order.empty())
        ++ranks;
    keyMakers.finish();
    releasePart(0);
    return rank;
}

} // namespace Register::Detail
