// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The listing's numbering of surnames (and of names and fathers' names): the
// per-line lookup the listing's speed rests on, so all of it is inline.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Register::Detail {

// Numbers the distinct surnames in the order they first appear. An open
// table with a power-of-two size: a register has some thousands of distinct
// surnames among its hundred thousand lines, and this lookup runs per line.
// The surnames are kept in a compact copy of their own: compared with their
// first occurrence in the text instead, every line would reach back into the
// megabytes read before it.
class SurnameNumbers
{
public:
    SurnameNumbers()
        : m_slots(4096, 0)
    {
        m_bytes.reserve(64 * 1024);
    }

    // The numbers of count surnames at once. Looked up one by one, each line
    // would wait for the table to come from memory in turn; asked for ahead,
    // in stages (the slot, then the entry, then the bytes), the waits overlap.
    static constexpr std::size_t kBatch = 16;
    void numbersOf(const std::string_view *names, std::uint32_t *numbers, std::size_t count)
    {
        std::uint64_t hashes[kBatch];
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = 0; i < count; ++i) {
            hashes[i] = hashOf(names[i]);
            __builtin_prefetch(&m_slots[std::size_t(hashes[i]) & mask]);
        }
        std::uint32_t slots[kBatch];
        for (std::size_t i = 0; i < count; ++i) {
            slots[i] = m_slots[std::size_t(hashes[i]) & mask];
            if (slots[i] != 0)
                __builtin_prefetch(&m_entries[slots[i] - 1]);
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (slots[i] != 0)
                __builtin_prefetch(m_bytes.data() + m_entries[slots[i] - 1].at);
        }
        for (std::size_t i = 0; i < count; ++i)
            numbers[i] = numberOf(names[i], hashes[i]);
    }

    std::uint32_t numberOf(std::string_view surname, std::uint64_t hash)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = m_slots[i];
            if (slot == 0)
                break;
            // Compared as views: a missing surname has no bytes at all, not
            // even an address, and memcmp must never see that.
            const Entry &e = m_entries[slot - 1];
            if (e.hash == hash && std::string_view(m_bytes.data() + e.at, e.size) == surname)
                return slot - 1;
        }
        m_entries.push_back(Entry{hash, m_bytes.size(), surname.size()});
        m_bytes.append(surname);
        if (m_entries.size() * 2 > m_slots.size())
            grow();
        else
            place(std::uint32_t(m_entries.size()));
        return std::uint32_t(m_entries.size() - 1);
    }

    std::size_t count() const { return m_entries.size(); }
    std::string_view name(std::uint32_t number) const
    {
        const Entry &e = m_entries[number];
        return std::string_view(m_bytes).substr(e.at, e.size);
    }

private:
    struct Entry
    {
        std::uint64_t hash;
        std::size_t at, size;
    };

    // Eight bytes at a time: a surname is a word or two long.
    static std::uint64_t hashOf(std::string_view text)
    {
        const auto mix = [](std::uint64_t h) {
            h *= 0x9E3779B97F4A7C15ull;
            return h ^ (h >> 29);
        };
        std::uint64_t h = text.size();
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            h = mix(h ^ word);
        }
        if (i < text.size()) {
            std::uint64_t word = 0;
            for (; i < text.size(); ++i)
                word = word << 8 | static_cast<unsigned char>(text[i]);
            h = mix(h ^ word);
        }
        return mix(h);
    }

    void place(std::uint32_t slot)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = std::size_t(m_entries[slot - 1].hash) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }

    void grow()
    {
        m_slots.assign(m_slots.size() * 2, 0);
        for (std::uint32_t slot = 1; slot <= m_entries.size(); ++slot)
            place(slot);
    }

    std::vector<std::uint32_t> m_slots; // 1 + the number, 0 when free
    std::vector<Entry> m_entries;
    std::string m_bytes;
};

} // namespace Register::Detail
