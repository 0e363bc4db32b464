// Helpers of the array value tests (integers and rationals): values made from items, their text,
// and the reader's and the writer's paths through Exiv2 values.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include "kivlib/values/KivVar.h"

namespace KIVLib {
namespace ArrayValueTesting {

// A value of class V holding the items, in order.
template <class V, class Items>
CKivPtr<V> MakeFrom(const Items& items)
{
    CKivPtr<V> value(new V);
    value->Fill(static_cast<int>(items.size()), typename V::Item{});
    int i = 0;
    for (const auto& item : items)
        value->SetAt(item, i++);
    return value;
}

template <class V>
CKivPtr<V> Make(std::initializer_list<typename V::Item> items)
{
    return MakeFrom<V>(items);
}

// ToText with all items, or "<refused>" when ToText answers false.
inline std::string AllText(const CKivVar& value)
{
    CStringA out("<refused>");
    value.ToText(out, 0);
    return out.GetString();
}

using Factory = std::function<CKivPtr<CKivVar>()>;

// The reader's path: Exiv2 copies the datum little-endian and value reads the bytes with byte
// order 1 and the datum's count. Fails the test unless value then holds as many items.
inline void ReadAsTheReaderDoes(const Exiv2::Value& exiv, CKivVar& value)
{
    std::vector<Exiv2::byte> copy(exiv.size());
    ASSERT_EQ(exiv.copy(copy.data(), Exiv2::littleEndian), static_cast<long>(copy.size()));
    ASSERT_TRUE(value.ReadRaw(copy.data(), static_cast<int>(copy.size()), static_cast<int>(exiv.count()), 1));
    ASSERT_EQ(value.GetCount(), exiv.count());
}

// The writer's path, in both byte orders: Exiv2 reads value's raw form back as the same value as
// exiv.
inline void ExpectExiv2ReadsTheRawFormBack(const CKivVar& value, const Exiv2::Value& exiv)
{
    for (Exiv2::ByteOrder order : {Exiv2::littleEndian, Exiv2::bigEndian}) {
        std::vector<uint8_t> raw(value.GetSize());
        ASSERT_TRUE(value.WriteRaw(raw.data(), static_cast<int>(raw.size()), order));
        auto back = Exiv2::Value::create(exiv.typeId());
        ASSERT_EQ(back->read(raw.data(), static_cast<long>(raw.size()), order), 0);
        EXPECT_EQ(back->toString(), exiv.toString()) << "order " << order;
    }
}

} // namespace ArrayValueTesting
} // namespace KIVLib
