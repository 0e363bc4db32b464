// Helpers of the array value tests (integers and rationals): values made from items, and their
// text.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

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

} // namespace ArrayValueTesting
} // namespace KIVLib
