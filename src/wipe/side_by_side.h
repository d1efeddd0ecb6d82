// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace purgix {

// Calls `work` once for each of `count` entries, shared out among a few
// threads of its own and, from join() on, the caller's. For work that
// waits on a device that takes many requests at once: letting removed
// files go (each close frees its blocks, and a file system that discards
// what it frees waits on the device for each).
class SideBySide {
public:
    SideBySide(std::size_t count, std::function<void(std::size_t)> work)
        : m_count(count)
        , m_work(std::move(work))
    {
        try {
            for (std::size_t t = 0; t < std::min(MostThreads, count); ++t)
                m_helpers.emplace_back([this] { share(); });
        } catch (const std::system_error &) {
            // No more threads to be had: those there are share the work.
        }
    }
    ~SideBySide() { join(); }
    SideBySide(const SideBySide &) = delete;
    SideBySide &operator=(const SideBySide &) = delete;

    void join()
    {
        share();
        for (std::thread &helper : m_helpers)
            helper.join();
        m_helpers.clear();
    }

private:
    static constexpr std::size_t MostThreads = 4;
    void share()
    {
        for (std::size_t i = m_next++; i < m_count; i = m_next++)
            m_work(i);
    }

    const std::size_t m_count;
    const std::function<void(std::size_t)> m_work;
    std::atomic<std::size_t> m_next{0};
    std::vector<std::thread> m_helpers;
};

} // namespace purgix
