#pragma once
// The record store's one sort: an exchange sort, largest first, that swaps elements i < j when
// key(i) < key(j). Its order among equal keys is what callers see (the best record of a limit
// is the first of the tied ones, and the rows and chart of the records window follow the list),
// so the order given here is exactly that sort's, derived without replaying its passes.
//
// Why the derivation holds. Pass i carries the element at i forward and swaps it out at every
// later element whose key is strictly larger than the one it carries: the carried keys are the
// strict running maxima of the suffix, each moves to the place of the next one, and the largest
// (its first occurrence) lands at i. Look at one key v and class every element as smaller,
// equal (an "equal" keeps its identity) or larger than v, and drop the smaller ones: the passes
// that place larger keys (there are as many as larger elements) each change that string of
// equals and largers in one way only. When it starts with a larger, that larger goes. When it
// starts with a run of equals, the first of them is a running maximum and moves to the first
// larger after the run, which goes: the run turns by one. Once no larger is left, each pass
// takes the leftmost equal, so the string's order is the order of the equal keys in the
// result. Replayed for each key with a ring of its equal elements, that takes a count of the
// larger elements between two equal ones (a tree of counts over positions) and turns of the
// ring, each costing at most half its length: O(n log n) for lists without long runs of ties
// far apart, and never more than the sort itself.
//
// Keys that do not compare (NaN) stop passes in ways this does not follow: such lists take the
// plain passes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace exchangesort_detail {

// Counts of marked positions, with prefix sums.
class PositionCounts {
public:
    explicit PositionCounts(size_t n) : m_tree(n + 1, 0) {}
    void Mark(size_t pos)
    {
        for (size_t i = pos + 1; i < m_tree.size(); i += i & (~i + 1))
            ++m_tree[i];
    }
    // Marked positions from `begin` up to, not including, `end`.
    size_t Between(size_t begin, size_t end) const { return end > begin ? Below(end) - Below(begin) : 0; }

private:
    size_t Below(size_t end) const
    {
        size_t sum = 0;
        for (size_t i = end; i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }

    std::vector<uint32_t> m_tree;
};

// Positions of the input, largest key first and equal keys in input order: a stable radix sort
// of the keys' bits, turned so that they order as the numbers do (-0 taken as 0, as the
// comparisons take it). Keys must all compare (no NaN).
inline std::vector<size_t> ByKeyDescending(const std::vector<double>& keys)
{
    struct Ranked {
        uint64_t bits;  // ascending bits, largest key first
        size_t at;
    };
    const size_t n = keys.size();
    std::vector<Ranked> ranked(n);
    std::vector<Ranked> spare(n);
    for (size_t k = 0; k < n; ++k) {
        const double key = keys[k] == 0 ? 0.0 : keys[k];
        uint64_t bits = 0;
        std::memcpy(&bits, &key, sizeof bits);
        // Negative numbers order backwards in their bits, positive ones after them.
        bits = (bits >> 63) != 0 ? ~bits : bits | (uint64_t(1) << 63);
        ranked[k] = {~bits, k};
    }
    for (int shift = 0; shift < 64; shift += 8) {
        size_t count[257] = {};
        for (const Ranked& r : ranked)
            ++count[((r.bits >> shift) & 0xff) + 1];
        if (std::find(std::begin(count), std::end(count), n) != std::end(count))
            continue;  // every key has this byte alike
        for (int d = 0; d < 256; ++d)
            count[d + 1] += count[d];
        for (const Ranked& r : ranked)
            spare[count[(r.bits >> shift) & 0xff]++] = r;
        ranked.swap(spare);
    }
    std::vector<size_t> order(n);
    for (size_t k = 0; k < n; ++k)
        order[k] = ranked[k].at;
    return order;
}

// The result's order as positions of the input, from the keys.
inline std::vector<size_t> ExchangeOrder(const std::vector<double>& keys)
{
    const size_t n = keys.size();
    const std::vector<size_t> byKey = ByKeyDescending(keys);

    std::vector<size_t> order;
    order.reserve(n);
    PositionCounts larger(n);
    std::vector<size_t> ring;  // the run of equal keys, a ring of the group's size
    for (size_t first = 0; first < n;) {
        size_t last = first + 1;
        while (last < n && keys[byKey[last]] == keys[byKey[first]])
            ++last;
        const size_t m = last - first;
        if (m > 1) {
            // Places in the ring wrap without a division: every index stays below 2m.
            const auto wrap = [m](size_t i) { return i >= m ? i - m : i; };
            ring.assign(m, 0);
            size_t head = 0;
            for (size_t t = first, size = 1; t < last; ++t, ++size) {
                ring[wrap(head + size - 1)] = byKey[t];
                const size_t end = t + 1 < last ? byKey[t + 1] : n;
                const size_t between = larger.Between(byKey[t] + 1, end);
                // Each larger element turns the run by one; turn the shorter way round.
                const size_t turns = between % size;
                if (turns <= size / 2) {
                    for (size_t k = 0; k < turns; ++k) {
                        ring[wrap(head + size)] = ring[head];
                        head = wrap(head + 1);
                    }
                } else {
                    for (size_t k = turns; k < size; ++k) {
                        head = wrap(head + m - 1);
                        ring[head] = ring[wrap(head + size)];
                    }
                }
            }
            for (size_t k = 0; k < m; ++k)
                order.push_back(ring[wrap(head + k)]);
        } else {
            order.push_back(byKey[first]);
        }
        for (size_t t = first; t < last; ++t)
            larger.Mark(byKey[t]);
        first = last;
    }
    return order;
}

} // namespace exchangesort_detail

template <typename T, typename Key>
void ExchangeSort(std::vector<T>& list, Key key)
{
    const size_t n = list.size();
    if (n <= 1)
        return;
    std::vector<double> keys;
    keys.reserve(n);
    bool ordered = true;
    bool comparable = true;
    for (size_t k = 0; k < n; ++k) {
        keys.push_back(key(list[k]));
        if (std::isnan(keys.back()))
            comparable = false;
        if (k >= 1 && keys[k - 1] < keys[k])
            ordered = false;
    }
    if (comparable && ordered)
        return;  // the sort swaps nothing

    if (comparable) {
        const std::vector<size_t> order = exchangesort_detail::ExchangeOrder(keys);
        std::vector<T> sorted;
        sorted.reserve(n);
        for (size_t from : order)
            sorted.push_back(std::move(list[from]));
        list = std::move(sorted);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (key(list[i]) < key(list[j]))
                std::swap(list[i], list[j]);
        }
    }
}
