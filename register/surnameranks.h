// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rank of each distinct surname in collation order, for the listing:
// collation keys made in parts by the listing's thread and by SortKeyMakers,
// sorted, and the parts merged.

#include "surnamenumbers.h"

#include <QCollator>
#include <QLocale>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace Register::Detail {

// Threads that make the collation sort keys of part of the surnames while
// the listing's own thread makes those of another part. Opening a collator
// costs about as much as keying a thousand surnames, so they are started
// before the file is read, each opening a collator of its own set as the
// given one (not a copy: copies share one ICU collator); once the surnames
// are known each is handed its part. Each frees the keys it made, which the
// thread that made them does fastest. However the listing ends, the
// destructor lets them go and waits for them.
// A count that threads wait to see reach zero, as std::latch. Ours, since the
// std::latch of the Windows toolchain's library (no futex there) can miss
// the count-down that it waits for and then wait for ever.
class CountDown
{
public:
    explicit CountDown(std::ptrdiff_t count)
        : m_count(count)
    {
    }
    void count_down()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (m_count > 0 && --m_count == 0)
            m_zero.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        m_zero.wait(hold, [this] { return m_count == 0; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_zero;
    std::ptrdiff_t m_count;
};

class SortKeyMakers
{
public:
    using Job = std::function<void(std::uint32_t maker, const QCollator &collator)>;

    SortKeyMakers(const QCollator &collator, std::uint32_t wanted)
        : m_locale(collator.locale())
        , m_caseSensitivity(collator.caseSensitivity())
        , m_numericMode(collator.numericMode())
        , m_ignorePunctuation(collator.ignorePunctuation())
    {
        m_threads.reserve(wanted);
        for (std::uint32_t i = 0; i < wanted; ++i) {
            try {
                m_threads.emplace_back([this, i] { work(i); });
            } catch (const std::system_error &) {
                break; // fewer makers; this thread makes the rest
            }
        }
        m_made.emplace(std::ptrdiff_t(m_threads.size()));
        m_released.emplace(std::ptrdiff_t(m_threads.size()));
        m_opened.count_down();
    }
    ~SortKeyMakers()
    {
        if (!m_started) {
            m_started = true;
            m_go.count_down();
        }
        finish();
        for (std::thread &t : m_threads)
            t.join();
    }
    SortKeyMakers(const SortKeyMakers &) = delete;
    SortKeyMakers &operator=(const SortKeyMakers &) = delete;

    std::uint32_t count() const { return std::uint32_t(m_threads.size()); }

    // Each maker runs make, then release once finish() is called; wait()
    // returns when every maker has made its part, finish() when every one
    // has released it.
    void start(Job make, Job release)
    {
        m_make = std::move(make);
        m_release = std::move(release);
        m_started = true;
        m_go.count_down();
    }
    void wait()
    {
        m_made->wait();
        if (m_failed)
            std::rethrow_exception(m_failed);
    }
    void finish()
    {
        if (!m_finished) {
            m_finished = true;
            m_done.count_down();
            m_released->wait();
        }
    }

private:
    void work(std::uint32_t i)
    {
        QCollator own(m_locale);
        own.setCaseSensitivity(m_caseSensitivity);
        own.setNumericMode(m_numericMode);
        own.setIgnorePunctuation(m_ignorePunctuation);
        (void)own.sortKey(QStringLiteral("\u03b1")); // opens it now, while the file is read
        m_opened.wait();
        m_go.wait();
        try {
            if (m_make)
                m_make(i, own);
        } catch (...) {
            // Out of memory, most likely: handed to the listing's own thread.
            const std::lock_guard<std::mutex> hold(m_failedLock);
            if (!m_failed)
                m_failed = std::current_exception();
        }
        m_made->count_down();
        m_done.wait();
        if (m_release)
            m_release(i, own);
        m_released->count_down();
    }

    const QLocale m_locale;
    const Qt::CaseSensitivity m_caseSensitivity;
    const bool m_numericMode, m_ignorePunctuation;
    std::vector<std::thread> m_threads;
    CountDown m_opened{1}, m_go{1}, m_done{1};
    std::optional<CountDown> m_made, m_released; // one count per maker started
    Job m_make, m_release;
    std::mutex m_failedLock;
    std::exception_ptr m_failed;
    bool m_started = false, m_finished = false;
};

// The rank of each distinct surname in collation order, equal keys sharing
// one: each surname gets one collation key and the keys are sorted once, so
// nothing is compared per row. With thousands of surnames the keys are made
// and sorted in parts at once, one here and one in each maker, and the
// sorted parts merged.
std::vector<std::uint32_t> surnameRanks(const SurnameNumbers &distinct, const QCollator &collator,
                                        SortKeyMakers &keyMakers, std::uint32_t &ranks);

// The same ranks from the collator's compare, each distinct surname decoded
// once: surnameRanks falls back on it where this Qt's sort keys do not order
// as its own compare (Qt built without ICU, under Wine).
std::vector<std::uint32_t> surnameRanksByCompare(const SurnameNumbers &distinct, const QCollator &collator,
                                                 std::uint32_t &ranks);

} // namespace Register::Detail
