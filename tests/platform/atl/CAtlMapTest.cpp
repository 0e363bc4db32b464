#include "platform/atl/CAtlMap.h"
#include "platform/atl/CStringA.h"

#include "support/CountingMemMgr.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A pair visited twice would vanish in the std::map, so the steps are counted separately and
// compared with its size. Keys and values must be default constructible, since GetNextAssoc fills
// existing variables.
template <typename K, typename V>
std::map<K, V> Walk(const CAtlMap<K, V>& map)
{
    std::map<K, V> out;
    size_t steps = 0;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr; ++steps) {
        K key;
        V value;
        map.GetNextAssoc(pos, key, value);
        out[key] = value;
    }
    EXPECT_EQ(steps, out.size()); // each pair once
    return out;
}

TEST(CAtlMapTest, SetAtOverwritesTheValueOfAKey)
{
    CAtlMap<CStringA, int> map(17, 0.75f, 0.25f, 2.25f, 10);
    const POSITION a = map.SetAt("a", 1);
    map.SetAt("b", 2);
    // Overwriting keeps the pair's node, so the position from the first SetAt comes back.
    EXPECT_EQ(map.SetAt("a", 3), a);
    int v = 0;
    EXPECT_EQ(map.GetCount(), 2u);
    ASSERT_TRUE(map.Lookup("a", v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(map.Lookup("c", v)); // out untouched
    EXPECT_EQ(v, 3);
    EXPECT_EQ(map.GetValueAt(a), 3);
    EXPECT_EQ(map.GetKeyAt(a), "a");
    EXPECT_EQ(map.Lookup("b")->m_value, 2);
    EXPECT_EQ(map.Lookup("c"), nullptr);
    map["c"] += 5; // added value-initialised
    EXPECT_EQ(map["c"], 5);
    // Keys differ in every byte, zeros included.
    map.SetAt(CStringA("a\0", 2), 9);
    EXPECT_EQ(map.GetCount(), 4u);
    EXPECT_EQ(map["a"], 3);
}

TEST(CAtlMapTest, PositionsAndLookupsSurviveGrowthAndRemoval)
{
    CAtlMap<int, int> map(17, 0.75f, 0.25f, 2.25f, 10);
    std::map<int, int> expected;
    const POSITION seven = map.SetAt(7, 70);
    expected[7] = 70;
    for (int i = 100; i < 2100; ++i) { // the bins grow several times
        map.SetAt(i, i * 2);
        expected[i] = i * 2;
        // The key i - 50 is at least 100 and was added 50 rounds earlier. Each key comes up once,
        // so RemoveKey must succeed every time, and key 7 is never touched.
        if (i % 3 == 0 && i >= 150) { // remove an older key while growing
            EXPECT_TRUE(map.RemoveKey(i - 50));
            expected.erase(i - 50);
        }
    }
    EXPECT_EQ(map.GetKeyAt(seven), 7);
    // 2001 keys go in and 650 come out, one for each multiple of 3 from 150 to 2097, leaving 1351.
    EXPECT_EQ(map.GetCount(), expected.size());
    EXPECT_EQ(Walk(map), expected);
    for (const auto& [key, value] : expected) {
        int v = -1;
        ASSERT_TRUE(map.Lookup(key, v)) << key;
        EXPECT_EQ(v, value);
    }
    EXPECT_FALSE(map.RemoveKey(99));

    // Shrinking back: remove all but one pair, every lookup still right.
    for (int i = 100; i < 2100; ++i)
        map.RemoveKey(i);
    EXPECT_EQ(map.GetCount(), 1u);
    EXPECT_EQ(map.GetValueAt(seven), 70);
    EXPECT_EQ(map.GetStartPosition(), seven);
}

// Keys longer than a short string's inline room live on the heap, so that the sanitizers see a
// pair destroyed twice or never.
CStringA LongKey(int i)
{
    CStringA key;
    key.Format("a key long enough for the heap %d", i);
    return key;
}

TEST(CAtlMapTest, PairsComeAndGoAcrossBlocksAndAnEmptiedMap)
{
    CAtlMap<CStringA, int> map(17, 0.75f, 0.25f, 2.25f, 10);
    for (int round = 0; round < 2; ++round) { // the last removal empties the map and frees its blocks
        for (int i = 0; i < 25; ++i) {
            CStringA key = LongKey(i);
            map.SetAt(std::move(key), i + round); // moved in
        }
        map.SetAt(LongKey(3), 33); // the same key: its pair keeps the new value
        EXPECT_EQ(map.GetCount(), 25u);
        EXPECT_EQ(map[LongKey(3)], 33);
        EXPECT_EQ(map[LongKey(24)], 24 + round);
        for (int i = 0; i < 25; ++i)
            EXPECT_TRUE(map.RemoveKey(LongKey(i)));
        EXPECT_TRUE(map.IsEmpty());
        EXPECT_EQ(map.GetStartPosition(), nullptr);
    }
    map.SetAt(LongKey(1), 1);
    EXPECT_EQ(map.GetKeyAt(map.GetStartPosition()), LongKey(1));
}

TEST(CAtlMapTest, BinsAndBlocksComeFromAGivenMemoryManagerAndGoBackToIt)
{
    KivTest::CountingMemMgr memory;
    {
        CAtlMap<CStringA, int> map(17, 0.75f, 0.25f, 2.25f, 10, &memory);
        EXPECT_EQ(memory.Allocations(), 0u); // nothing before the first pair
        for (int i = 0; i < 200; ++i)        // grows the bins several times
            map.SetAt(LongKey(i), i);
        EXPECT_GT(memory.Live(), 20u);
        for (int i = 0; i < 190; ++i) // shrinks them again
            EXPECT_TRUE(map.RemoveKey(LongKey(i)));
        for (int i = 190; i < 200; ++i)
            EXPECT_EQ(map[LongKey(i)], i);
        map.RemoveAll();
        EXPECT_EQ(memory.Live(), 0u);
        map.SetAt(LongKey(1), 1);
        EXPECT_EQ(memory.Live(), 2u); // the bins and one block
    }                                 // the destructor gives them back
    EXPECT_EQ(memory.Live(), 0u);
}

TEST(CAtlMapTest, AWalkMayRemoveThePairItHasJustPassed)
{
    CAtlMap<int, CStringA> map(3);
    for (int i = 0; i < 200; ++i)
        map.SetAt(i, "v");
    std::map<int, CStringA> seen;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        // GetNext moves pos past the pair before it is removed. The pair is read before
        // RemoveAtPos and not afterwards, as its node is then gone.
        const POSITION here = pos;
        const auto* pair = map.GetNext(pos);
        seen[pair->m_key] = pair->m_value;
        if (pair->m_key % 4 != 0)
            map.RemoveAtPos(here); // shrinks the bins on the way
    }
    EXPECT_EQ(seen.size(), 200u);
    // The multiples of 4 below 200 stay: 200 / 4 = 50.
    EXPECT_EQ(map.GetCount(), 50u);
    for (const auto& kv : Walk(map))
        EXPECT_EQ(kv.first % 4, 0);
}

TEST(CAtlMapTest, TheWalkOrderIsStableWhileUnchanged)
{
    CAtlMap<CStringA, int> map;
    for (int i = 0; i < 50; ++i) {
        CStringA key;
        key.Format("k%d", i);
        map.SetAt(key, i);
    }
    // The order itself is unspecified; two walks with no change between them must merely agree.
    std::vector<CStringA> first, second;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
        first.push_back(map.GetNext(pos)->m_key);
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
        second.push_back(map.GetNext(pos)->m_key);
    EXPECT_EQ(first, second);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt("again", 1); // usable after RemoveAll
    EXPECT_EQ(map["again"], 1);
    EXPECT_THROW(map.GetKeyAt(nullptr), std::out_of_range);
}

} // namespace
