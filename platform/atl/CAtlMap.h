// Stands in for ATL's CAtlMap: a hash map walked through POSITIONs.
// Differs from ATL: keys hash with std::hash and compare with == (no element traits). As in ATL,
// pairs come from blocks of blockSize pairs, freed when the map is emptied.
#pragma once

#include "platform/atl/NodeBlocks.h"
#include "platform/atl/Position.h"
#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>

// The walk order is unspecified; it stays the same while the map is unchanged, and a position
// stays valid until its own pair is removed (a walk may remove the pair it has just passed).
// The bins grow when the count exceeds bins x high load and shrink (never below the bins asked for)
// when it falls under bins x low load, to count / optimal load either way. Not in ATL: memory, when
// given, supplies the bins and the pair blocks instead of the heap.
template <typename K, typename V, typename KHash = std::hash<K>, typename KEqual = std::equal_to<K>>
class CAtlMap
{
public:
    // The links come first and the hash beside the key, so that a small key and the hash share
    // eight bytes.
    class CPair : public AtlPositionTag
    {
        friend class CAtlMap;
        friend class AtlNodeBlocks<CPair>;
        CPair(const K& key, UINT hash) : m_key(key), m_hash(hash), m_value() {}
        CPair(K&& key, UINT hash) : m_key(std::move(key)), m_hash(hash), m_value() {}
        CPair* m_nextInBin = nullptr;
        CPair* m_prev = nullptr; // the walk order
        CPair* m_next = nullptr;

    public:
        const K m_key;

    private:
        UINT m_hash; // the hash's low 32 bits, as ATL keeps it

    public:
        V m_value;
    };

    explicit CAtlMap(UINT bins = 17, float optimalLoad = 0.75f, float lowLoad = 0.25f, float highLoad = 2.25f,
                     UINT blockSize = 10, IAtlMemMgr* memory = nullptr)
        : m_minBins(bins > 0 ? bins : 1), m_optimalLoad(optimalLoad > 0 ? optimalLoad : 0.75f),
          m_lowLoad(lowLoad >= 0 && lowLoad < m_optimalLoad ? lowLoad : 0.0f),
          m_highLoad(highLoad > m_optimalLoad ? highLoad : m_optimalLoad * 3), m_memory(memory),
          m_pairs(blockSize, memory)
    {
    }
    ~CAtlMap() { RemoveAll(); }
    CAtlMap(const CAtlMap&) = delete;
    CAtlMap& operator=(const CAtlMap&) = delete;

    size_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    // True and the value copied to out when key is present; out untouched otherwise.
    bool Lookup(const K& key, V& out) const
    {
        const CPair* pair = Lookup(key);
        if (pair == nullptr)
            return false;
        out = pair->m_value;
        return true;
    }
    const CPair* Lookup(const K& key) const { return Find(key, Hash(key)); }
    CPair* Lookup(const K& key) { return Find(key, Hash(key)); }

    // Sets the value of key, replacing the one it had; answers the pair's position.
    POSITION SetAt(const K& key, const V& value)
    {
        CPair* pair = Get(key);
        pair->m_value = value;
        return pair;
    }
    // Not in ATL: a new key is moved into its pair.
    POSITION SetAt(K&& key, const V& value)
    {
        CPair* pair = Get(std::move(key));
        pair->m_value = value;
        return pair;
    }
    // The value of key, added value-initialised when key is absent.
    V& operator[](const K& key) { return Get(key)->m_value; }

    bool RemoveKey(const K& key)
    {
        CPair* pair = Lookup(key);
        if (pair == nullptr)
            return false;
        RemoveAtPos(pair);
        return true;
    }
    void RemoveAtPos(POSITION pos)
    {
        CPair* pair = PairAt(pos);
        CPair** link = &m_bins[pair->m_hash % m_binCount];
        while (*link != pair)
            link = &(*link)->m_nextInBin;
        *link = pair->m_nextInBin;
        (pair->m_prev != nullptr ? pair->m_prev->m_next : m_first) = pair->m_next;
        (pair->m_next != nullptr ? pair->m_next->m_prev : m_last) = pair->m_prev;
        --m_count;
        m_pairs.Delete(pair);
        if (m_count == 0)
            RemoveAll(); // as ATL does: the bins and blocks go
        else if (m_binCount > m_minBins && Load() < m_lowLoad)
            Rehash();
    }
    void RemoveAll()
    {
        while (m_first != nullptr)
            std::exchange(m_first, m_first->m_next)->~CPair();
        m_last = nullptr;
        m_count = 0;
        FreeBins(std::exchange(m_bins, nullptr));
        m_binCount = 0;
        m_pairs.FreeAll();
    }

    // Walking: pos = GetStartPosition(); while (pos) GetNextAssoc(pos, key, value);
    POSITION GetStartPosition() const { return m_first; }
    // Copies out the pair at pos and moves pos to the next pair, null after the last.
    void GetNextAssoc(POSITION& pos, K& key, V& value) const
    {
        const CPair* pair = GetNext(pos);
        key = pair->m_key;
        value = pair->m_value;
    }
    const CPair* GetNext(POSITION& pos) const
    {
        CPair* pair = PairAt(pos);
        pos = pair->m_next;
        return pair;
    }
    CPair* GetNext(POSITION& pos)
    {
        CPair* pair = PairAt(pos);
        pos = pair->m_next;
        return pair;
    }
    const K& GetKeyAt(POSITION pos) const { return PairAt(pos)->m_key; }
    const V& GetValueAt(POSITION pos) const { return PairAt(pos)->m_value; }
    V& GetValueAt(POSITION pos) { return PairAt(pos)->m_value; }
    void SetValueAt(POSITION pos, const V& value) { PairAt(pos)->m_value = value; }

private:
    // Pairs per bin.
    double Load() const { return static_cast<double>(m_count) / static_cast<double>(m_binCount); }

    // count empty bins.
    CPair** NewBins(size_t count)
    {
        CPair** bins =
            m_memory != nullptr ? static_cast<CPair**>(m_memory->Allocate(count * sizeof(CPair*))) : new CPair*[count];
        for (size_t i = 0; i < count; ++i)
            bins[i] = nullptr;
        return bins;
    }
    void FreeBins(CPair** bins)
    {
        if (bins == nullptr)
            return;
        if (m_memory != nullptr)
            m_memory->Free(bins);
        else
            delete[] bins;
    }

    static CPair* PairAt(POSITION pos)
    {
        if (pos == nullptr)
            throw std::out_of_range("CAtlMap: no pair at a null position");
        return static_cast<CPair*>(pos);
    }

    static UINT Hash(const K& key) { return static_cast<UINT>(KHash()(key)); }

    CPair* Find(const K& key, UINT hash) const
    {
        if (m_bins == nullptr)
            return nullptr;
        for (CPair* pair = m_bins[hash % m_binCount]; pair != nullptr; pair = pair->m_nextInBin) {
            if (pair->m_hash == hash && KEqual()(pair->m_key, key))
                return pair;
        }
        return nullptr;
    }

    // The pair of key, added with a value-initialised value when absent.
    template <typename Key>
    CPair* Get(Key&& key)
    {
        const UINT hash = Hash(key);
        if (CPair* pair = Find(key, hash))
            return pair;
        if (m_bins == nullptr) {
            m_bins = NewBins(m_minBins);
            m_binCount = m_minBins;
        }
        CPair* pair = m_pairs.New(std::forward<Key>(key), hash);
        CPair*& bin = m_bins[hash % m_binCount];
        pair->m_nextInBin = bin;
        bin = pair;
        pair->m_prev = m_last;
        (m_last != nullptr ? m_last->m_next : m_first) = pair;
        m_last = pair;
        ++m_count;
        if (Load() > m_highLoad)
            Rehash();
        return pair;
    }

    // Spreads the pairs over about count / optimal load bins (at least the bins asked for).
    void Rehash()
    {
        size_t bins = static_cast<size_t>(static_cast<double>(m_count) / m_optimalLoad) | 1;
        while (!IsPrime(bins))
            bins += 2;
        if (bins < m_minBins)
            bins = m_minBins;
        if (bins == m_binCount)
            return;
        CPair** table = NewBins(bins);
        for (CPair* pair = m_first; pair != nullptr; pair = pair->m_next) {
            CPair*& bin = table[pair->m_hash % bins];
            pair->m_nextInBin = bin;
            bin = pair;
        }
        FreeBins(std::exchange(m_bins, table));
        m_binCount = bins;
    }

    static bool IsPrime(size_t n)
    {
        if (n < 2)
            return false;
        for (size_t d = 2; d * d <= n; ++d) {
            if (n % d == 0)
                return false;
        }
        return true;
    }

    CPair** m_bins = nullptr; // allocated at the first insertion
    size_t m_binCount = 0;
    CPair* m_first = nullptr;
    CPair* m_last = nullptr;
    size_t m_count = 0;
    size_t m_minBins;
    float m_optimalLoad;
    float m_lowLoad;
    float m_highLoad;
    IAtlMemMgr* m_memory; // null: the heap
    AtlNodeBlocks<CPair> m_pairs;
};
