// The store's sort against the plain exchange sort it stands for, on lists where the order of
// equal keys shows: many ties, long runs, near-ascending lists, eight records a day in either
// order, and keys that do not compare.
#include "users/exchangesort.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct Item {
    double key;
    int id;
};

double KeyOf(const Item& item) { return item.key; }

void Reference(std::vector<Item>& v)
{
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (v[i].key < v[j].key)
                std::swap(v[i], v[j]);
}

std::vector<int> Ids(const std::vector<Item>& v)
{
    std::vector<int> ids;
    for (const Item& item : v)
        ids.push_back(item.id);
    return ids;
}

std::vector<Item> Of(const std::vector<double>& keys)
{
    std::vector<Item> v;
    for (size_t i = 0; i < keys.size(); ++i)
        v.push_back({keys[i], static_cast<int>(i)});
    return v;
}

void ExpectSameOrder(std::vector<Item> items, const std::string& what)
{
    std::vector<Item> expected = items;
    Reference(expected);
    ExchangeSort(items, KeyOf);
    ASSERT_EQ(Ids(items), Ids(expected)) << what;
}

} // namespace

TEST(ExchangeSort, SmallListsKeepTheExchangeOrder)
{
    // A, B, C with keys 2, 2, 3 end as C, B, A: equal keys are not kept in order in general.
    std::vector<Item> abc = Of({2, 2, 3});
    ExchangeSort(abc, KeyOf);
    EXPECT_EQ(Ids(abc), (std::vector<int>{2, 1, 0}));

    const std::vector<std::vector<double>> lists = {
        {1}, {1, 2}, {2, 1}, {3, 3, 3}, {1, 2, 3, 4, 5}, {5, 1, 5, 1, 5}, {0, -1, 7, 7, -1, 0},
        {1, 3, 2, 3, 1, 2, 3}, {NAN, 1, 2}, {2, NAN, 2, 3}, {-HUGE_VAL, HUGE_VAL, 0, HUGE_VAL},
        {0.0, -0.0, 1, -0.0, 0.0}, {-2.5, -0.5, -2.5, 1e-300, -1e-300, 0}, {1e300, -1e300, 1e300},
    };
    for (const auto& keys : lists)
        ExpectSameOrder(Of(keys), "small list");

    // Every list of up to seven keys drawn from three values.
    for (int length = 2; length <= 7; ++length) {
        int count = 1;
        for (int i = 0; i < length; ++i)
            count *= 3;
        for (int code = 0; code < count; ++code) {
            std::vector<double> keys;
            for (int rest = code, i = 0; i < length; ++i, rest /= 3)
                keys.push_back(rest % 3);
            ExpectSameOrder(Of(keys), "code " + std::to_string(code) + " of length " + std::to_string(length));
        }
    }
}

TEST(ExchangeSort, LargeListsWithManyTies)
{
    std::mt19937 random(7);
    for (int round = 0; round < 90; ++round) {
        const int n = 200 + static_cast<int>(random() % 3000);
        const int distinct = 1 + static_cast<int>(random() % (round % 3 == 0 ? 5 : 80));
        std::vector<double> keys;
        for (int i = 0; i < n; ++i) {
            switch (round % 6) {
            case 0:  // random ties
            case 1:
                keys.push_back(static_cast<double>(random() % distinct));
                break;
            case 2:  // near ascending: long chains
                keys.push_back(static_cast<double>(i / 3 + static_cast<int>(random() % 4)));
                break;
            case 3:  // eight records a day, oldest first (a merged file sorted by date)
                keys.push_back(static_cast<double>(40000 + i / 8));
                break;
            case 4:  // eight a day, newest first, with a few days out of place
                keys.push_back(static_cast<double>(48000 - i / 8 + (random() % 50 == 0 ? 9 : 0)));
                break;
            default:  // descending runs with ties, as a list sorted by another key gives
                keys.push_back(static_cast<double>((n - i) / 50 + static_cast<int>(random() % 3)));
                break;
            }
        }
        ExpectSameOrder(Of(keys), "round " + std::to_string(round));
    }
}
