#pragma once
// The cells of a large report are written in runs of whole rows on a few threads: each run's
// text depends only on its own cells, and the runs are handed on in their order, so the output
// is the same as written in one go.
#include "workers.h"
#include "xmlobj.h"
#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace report {

// A cell's text with the blanks around it removed; most texts have none and are taken as they
// stand, without the library's call.
inline QStringView trimmedText(QStringView s)
{
    return s.isEmpty() || (!s.front().isSpace() && !s.back().isSpace()) ? s : s.trimmed();
}

// What a look-up gives for the texts of the cells, kept by where each text's characters lie:
// the cells of a report share the texts of its few styles, so a look-up mostly compares a
// pointer instead of hashing the text. Only while the texts stay as they are, unless the memo
// holds on to each text it knows (kHold), so that no other text comes to lie where it lay.
template <class V, bool kHold = false>
class TextMemo {
public:
    template <class Find>
    V get(const QString& key, Find find)
    {
        for (const Slot& s : m_slots)
            if (s.data == key.constData() && s.size == key.size()) return s.value;
        Slot& s = m_slots[m_next++ % m_slots.size()];
        s = Slot{key.constData(), key.size(), find(key)};
        if constexpr (kHold) s.held = key;
        return s.value;
    }

private:
    struct Slot {
        const QChar* data = nullptr;
        qsizetype size = -1;
        V value{};
        [[no_unique_address]] std::conditional_t<kHold, QString, std::monostate> held{};
    };
    std::array<Slot, 8> m_slots;
    size_t m_next = 0;
};

// Cells of a run of rows written on a thread of its own; a report of fewer than two runs is
// written on the calling thread.
inline constexpr size_t kRunCells = 32768;
// The cells of a run for a report of `cells` cells: a middling report still goes through a few
// threads, in runs of no fewer than these.
inline constexpr size_t kLeastRunCells = 1024;
inline size_t runCells(size_t cells) { return std::clamp(cells / 4, kLeastRunCells, kRunCells); }
// The most threads the runs of one report are made on.
inline constexpr size_t kRunThreads = 6;
// The cells of a run for a package whose runs are each packed where they are made: a sheet of a
// few full runs is still cut for every thread (the packing is most of a run's time), in runs of
// no less than a quarter of a full one.
inline size_t packedRunCells(size_t cells) { return std::clamp(cells / kRunThreads, kRunCells / 4, kRunCells); }

// Where each run of rows begins in `cells` (in row order), each of at least `least` cells
// but the last, and the end; a run never parts a row.
inline std::vector<size_t> rowRuns(const std::vector<const ReportCell*>& cells, size_t least)
{
    std::vector<size_t> at{0};
    for (size_t i = least; i < cells.size();) {
        while (i < cells.size() && cells[i]->trow == cells[i - 1]->trow) ++i;
        if (i >= cells.size()) break;
        at.push_back(i);
        i += least;
    }
    at.push_back(cells.size());
    return at;
}

// work(from, to) over `count` items cut into up to `parts` ranges in order, side by side: the
// first range on the calling thread, each other on a kept thread.
template <class Work>
void inParts(size_t count, size_t parts, Work work)
{
    parts = std::max<size_t>(1, std::min(parts, count));
    std::vector<std::shared_ptr<AsideWork>> others;
    for (size_t t = 1; t < parts; ++t) others.push_back(runAside([&work, t, count, parts] { work(count * t / parts, count * (t + 1) / parts); }));
    work(0, count / parts);
    for (const std::shared_ptr<AsideWork>& t : others) t->wait();
}

// Most threads a report's work is cut between.
inline size_t reportThreads(size_t most) { return std::min<size_t>(most, std::max(1u, std::thread::hardware_concurrency())); }

// Buffers handed back once used, for the next runs: a large report's text then goes through a
// few buffers instead of fresh memory for every run.
template <class T>
class Spares {
public:
    // Kept for later reports too: at most `most` buffers, none above `largest` bytes, so a
    // small report reuses memory already mapped instead of faulting in fresh pages.
    Spares(size_t most, size_t largest) : m_most(most), m_largest(largest) {}
    T take()
    {
        std::lock_guard lock(m_mutex);
        if (m_spares.empty()) return T();
        T t = std::move(m_spares.back());
        m_spares.pop_back();
        return t;
    }
    void give(T&& t)
    {
        if (t.capacity() > m_largest) return;
        std::lock_guard lock(m_mutex);
        if (m_spares.size() < m_most) m_spares.push_back(std::move(t));
    }

private:
    std::mutex m_mutex;
    std::vector<T> m_spares;
    size_t m_most, m_largest;
};

// make(i) for runs 0..count-1 on up to kRunThreads kept threads, each result handed to take(i, result)
// on the calling thread in the order of the runs. At most `ahead` runs wait to be taken, so
// that only a few results are held at once. One run is made on the calling thread, with no
// thread started.
template <class Make, class Take>
void inRunOrder(size_t count, size_t ahead, Make make, Take take)
{
    using Result = decltype(make(size_t(0)));
    if (count == 1) {
        take(size_t(0), make(size_t(0)));
        return;
    }
    std::vector<std::optional<Result>> done(count);
    std::mutex m;
    std::condition_variable cv;
    size_t next = 0, taken = 0;
    const auto work = [&] {
        std::unique_lock lock(m);
        while (true) {
            cv.wait(lock, [&] { return next >= count || next < taken + ahead; });
            if (next >= count) return;
            const size_t i = next++;
            lock.unlock();
            Result r = make(i);
            lock.lock();
            done[i].emplace(std::move(r));
            cv.notify_all();
        }
    };
    const size_t threads = std::min(count, reportThreads(kRunThreads));
    std::vector<std::shared_ptr<AsideWork>> workers;
    for (size_t t = 0; t < threads; ++t) workers.push_back(runAside(work));
    for (size_t i = 0; i < count; ++i) {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return done[i].has_value(); });
        Result r = std::move(*done[i]);
        done[i].reset();
        lock.unlock();
        take(i, std::move(r));
        lock.lock();
        ++taken;
        cv.notify_all();
    }
    for (const std::shared_ptr<AsideWork>& t : workers) t->wait();
}

} // namespace report
