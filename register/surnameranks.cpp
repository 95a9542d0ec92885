// SPDX-License-Identifier: GPL-3.0-or-later
#include "surnameranks.h"

#include "strman/cp1253.h"

#include <algorithm>
#include <mutex>
#include <utility>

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

// Whether this Qt's sort keys order as its collator compares. Qt built
// without ICU (on Windows) makes keys that disagree with its own compare under
// some systems (Wine), so a few Greek and Latin surnames that differ in
// accents, case, diaeresis and final sigma are tried in every pair once per
// collator setting.
bool sortKeysAgreeWithCompare(const QCollator &collator)
{
    static const char16_t *const kProbe[] = {
        u"Αβέρωφ", u"αβέρωφ", u"Αβερωφ", u"Άβερωφ", u"Βασιλείου", u"βασίλειος", u"Γεωργίου",
        u"Ζαΐμης", u"Ζαιμης", u"Ζάιμης", u"Ηλίας",  u"Ίσσος",     u"Λαός",      u"λαος",
        u"Ωρίων",  u"ωραίος", u"Adams",  u"adams",  u"Zeta",      u"b",         u"Σς",
        u"σσ",     u"ΑΑ",     u"Α",      u"Ω",      u"ΑΩ",        u"αΩ",        u"Zz",
    };
    static std::mutex guard;
    static std::vector<std::pair<QString, bool>> known;
    const QString setting = collator.locale().name() + QString::number(int(collator.caseSensitivity())) +
        QString::number(int(collator.numericMode())) + QString::number(int(collator.ignorePunctuation()));
    const std::lock_guard lock(guard);
    for (const auto &[name, agree] : known)
        if (name == setting)
            return agree;
    std::vector<QString> words;
    std::vector<QCollatorSortKey> keys;
    for (const char16_t *word : kProbe) {
        words.push_back(QString::fromUtf16(word));
        keys.push_back(collator.sortKey(words.back()));
    }
    const auto sign = [](int n) { return (n > 0) - (n < 0); };
    bool agree = true;
    for (std::size_t a = 0; a < words.size() && agree; ++a)
        for (std::size_t b = 0; b < words.size() && agree; ++b)
            agree = sign(keys[a].compare(keys[b])) == sign(collator.compare(words[a], words[b]));
    known.emplace_back(setting, agree);
    return agree;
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
    if (!sortKeysAgreeWithCompare(collator))
        return surnameRanksByCompare(distinct, collator, ranks);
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

std::vector<std::uint32_t> surnameRanksByCompare(const SurnameNumbers &distinct, const QCollator &collator,
                                                 std::uint32_t &ranks)
{
    const auto count = std::uint32_t(distinct.count());
    std::vector<QString> names(count);
    std::vector<std::uint32_t> order(count);
    for (std::uint32_t n = 0; n < count; ++n) {
        names[n] = Cp1253::decode(distinct.name(n));
        order[n] = n;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return collator.compare(names[a], names[b]) < 0;
    });
    std::vector<std::uint32_t> rank(count);
    ranks = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && collator.compare(names[order[i - 1]], names[order[i]]) < 0)
            ++ranks;
        rank[order[i]] = ranks;
    }
    if (!order.empty())
        ++ranks;
    return rank;
}

} // namespace Register::Detail
