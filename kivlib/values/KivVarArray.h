// The common body of the array values (integers and rationals): a growable array of fixed-width
// items with their raw encoding, the text loops and the copies.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "kivlib/object/KivPtr.h"
#include "kivlib/values/KivVar.h"
#include "kivlib/values/NumberText.h"
#include "platform/atl/CAtlArray.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

// Derived is the concrete value class (it declares its own run-time class record); Codec gives
// the item type and its forms:
//   using Item;                       the item, value-initialised as the default item
//   static constexpr int kWidth;      bytes of one raw item
//   static Item Read(const uint8_t* p, int byteOrder);
//   static void Write(uint8_t* p, const Item& item, int byteOrder);
//   static void Append(CStringA& text, const Item& item);    the item's text
//   static bool Scan(std::string_view token, Item& item);   one whole token; false, item untouched
template <class Derived, class Codec, KivTypeCode Code>
class CKivVarArray : public CKivVar
{
public:
    using Item = typename Codec::Item;

    bool IsValid() const override { return !m_items.IsEmpty() && GetType().IsValid(); }

    CKivPtr<CKivVar> Clone() const override { return CloneThroughCopyFrom(Self()); }

    // Into an object of exactly this class the items are copied in place; any other target
    // (null, another class of the same code included) becomes a clone.
    void CopyTo(CKivPtr<CKivVar>& target) const override { CopyToExactClass(Self(), target); }

    int GetCount() const override { return static_cast<int>(m_items.GetCount()); }
    int GetSize() const override { return GetCount() * Codec::kWidth; }

    // False, value unchanged, when data is null, count negative or length below count items.
    // Bytes past count items are ignored.
    bool ReadRaw(const uint8_t* data, int length, int count, int byteOrder) override
    {
        if (data == nullptr || count < 0 || static_cast<int64_t>(length) < static_cast<int64_t>(count) * Codec::kWidth)
            return false;
        CAtlArray<Item> items;
        if (!items.SetCount(static_cast<size_t>(count)))
            return false;
        if constexpr (Codec::kWidth == 1 && sizeof(Item) == 1) {
            // A one-byte item is its raw byte.
            if (count > 0)
                std::memcpy(items.GetData(), data, static_cast<size_t>(count));
        } else {
            for (int i = 0; i < count; ++i)
                items[i] = Codec::Read(data + static_cast<size_t>(i) * Codec::kWidth, byteOrder);
        }
        m_items = std::move(items);
        return true;
    }

    bool WriteRaw(uint8_t* buffer, int length, int byteOrder) const override
    {
        if (buffer == nullptr || length < GetSize())
            return false;
        for (size_t i = 0; i < m_items.GetCount(); ++i)
            Codec::Write(buffer + i * Codec::kWidth, m_items[i], byteOrder);
        return true;
    }

    // Items joined by " "; a text cut at maxItems keeps the joiner after its last item and ends
    // with " ..." ("1 2  ..."). False, out untouched, for an empty value.
    bool ToText(CStringA& out, int maxItems) const override
    {
        if (!IsValid())
            return false;
        const size_t n = m_items.GetCount();
        const size_t m = maxItems <= 0 || static_cast<size_t>(maxItems) >= n ? n : static_cast<size_t>(maxItems);
        CStringA text;
        for (size_t i = 0; i < m; ++i) {
            Codec::Append(text, m_items[i]);
            if (i + 1 < n)
                text += ' ';
        }
        if (m < n)
            text += " ...";
        out = text;
        return true;
    }

    // Reads the tokens in order into items 0, 1, ... (overwriting, or appending one item at the
    // end), at most maxItems of them when it is above 0, up to the first token that does not
    // scan. Never shrinks the array; true when the value holds items afterwards.
    bool FromText(const CStringA& text, int maxItems) override
    {
        CNumberTokenizer tokens(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
        for (size_t i = 0; maxItems <= 0 || i < static_cast<size_t>(maxItems); ++i) {
            std::string_view token;
            Item item{};
            if (!tokens.Next(token) || !Codec::Scan(token, item))
                break;
            if (i < m_items.GetCount())
                m_items[i] = item;
            else
                m_items.Add(item);
        }
        return GetCount() > 0;
    }

    bool ToShortText(CStringA& out) const override { return ToText(out, 16); }

    // The item at index; throws std::out_of_range when index is not within the count.
    Item GetAt(int index) const { return m_items.GetAt(CheckedIndex(index)); }

    // False when index is not within the count; never grows.
    bool SetAt(const Item& value, int index)
    {
        if (index < 0 || index >= GetCount())
            return false;
        m_items[index] = value;
        return true;
    }

    // Replaces the items by a copy of other's.
    void CopyFrom(const Derived& other) { m_items.Copy(other.m_items); }

    // Empties the array, then puts count copies of fill in it (none when count is 0 or below).
    void Fill(int count, const Item& fill)
    {
        m_items.RemoveAll();
        if (count > 0)
            m_items.InsertAt(0, fill, static_cast<size_t>(count));
    }

protected:
    CKivVarArray() : CKivVar(CKivVarType(Code)) {}
    CKivVarArray(const CKivVarArray& other) : CKivVar(other) { m_items.Copy(other.m_items); }
    CKivVarArray& operator=(const CKivVarArray&) = delete;
    ~CKivVarArray() override = default;

    const Derived& Self() const { return static_cast<const Derived&>(*this); }

    // An index that CAtlArray refuses when it is negative.
    static size_t CheckedIndex(int index) { return index < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(index); }

    CAtlArray<Item> m_items;
};

} // namespace KIVLib
