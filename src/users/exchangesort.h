#pragma once
// The record store's one sort: an exchange sort, largest first, that swaps elements i < j when
// key(i) < key(j). Its order among equal keys is what callers see (the best record of a limit
// is the first of the tied ones, and the rows and chart of the records window follow the list),
// so every quicker road here gives exactly that order:
// - a list already in order is left alone, which the sort itself would do;
// - with all keys different only one order exists;
// - otherwise each pass of the sort is replayed without its comparisons. A pass carries the
//   element at i forward, swapping it out at every later element with a strictly larger key
//   than the one it holds then; only that chain of elements moves. The chain is found by
//   searching a tree of maxima, so a pass costs its chain length times log n instead of n.
//   A pass whose chain grows long (a list close to ascending) goes on plainly from there, so
//   no pass costs much more than the plain one.
// Keys that do not compare (NaN) take the plain passes throughout.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace exchangesort_detail {

// Maxima over positions, with a search for the first position at or after `from` whose key is
// strictly greater than a value.
class MaxTree {
public:
    explicit MaxTree(const std::vector<double>& keys) : m_n(keys.size())
    {
        while (m_size < m_n)
            m_size *= 2;
        m_tree.assign(2 * m_size, -HUGE_VAL);
        for (size_t i = 0; i < m_n; ++i)
            m_tree[m_size + i] = keys[i];
        for (size_t i = m_size - 1; i >= 1; --i)
            m_tree[i] = std::max(m_tree[2 * i], m_tree[2 * i + 1]);
    }
    void Set(size_t pos, double key)
    {
        size_t i = m_size + pos;
        m_tree[i] = key;
        for (i /= 2; i >= 1; i /= 2)
            m_tree[i] = std::max(m_tree[2 * i], m_tree[2 * i + 1]);
    }
    // m_n when there is none.
    size_t FirstGreater(size_t from, double value) const
    {
        return from >= m_n ? m_n : Find(1, 0, m_size, from, value);
    }

private:
    size_t Find(size_t node, size_t lo, size_t hi, size_t from, double value) const
    {
        if (hi <= from || !(m_tree[node] > value))
            return m_n;
        if (hi - lo == 1)
            return lo;
        const size_t mid = (lo + hi) / 2;
        const size_t left = Find(2 * node, lo, mid, from, value);
        return left != m_n ? left : Find(2 * node + 1, mid, hi, from, value);
    }

    size_t m_n;
    size_t m_size = 1;
    std::vector<double> m_tree;
};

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
        return;

    if (comparable) {
        std::vector<double> sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
            std::sort(list.begin(), list.end(),
                      [&](const T& a, const T& b) { return key(a) > key(b); });
            return;
        }
        exchangesort_detail::MaxTree tree(keys);
        size_t logN = 1;
        while ((size_t{1} << logN) < n)
            ++logN;
        for (size_t i = 0; i < n; ++i) {
            // A chain step costs about 4 log n against one comparison of the plain pass.
            const size_t limit = (n - i) / (4 * logN) + 1;
            size_t steps = 0;
            size_t p = i;
            for (; steps < limit; ++steps) {
                const size_t q = tree.FirstGreater(p + 1, keys[i]);
                if (q >= n)
                    break;
                std::swap(list[i], list[q]);
                std::swap(keys[i], keys[q]);
                tree.Set(q, keys[q]);
                p = q;
            }
            if (steps < limit)
                continue;
            // A long chain: the rest of this pass runs plainly, from where the chain stopped.
            for (size_t j = p + 1; j < n; ++j) {
                if (keys[i] < keys[j]) {
                    std::swap(list[i], list[j]);
                    std::swap(keys[i], keys[j]);
                    tree.Set(j, keys[j]);
                }
            }
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (key(list[i]) < key(list[j]))
                std::swap(list[i], list[j]);
        }
    }
}
