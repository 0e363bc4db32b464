// The abstract typed value: every metadata value of the library derives from CKivVar.
#pragma once

#include <cstdint>
#include <type_traits>

#include "kivlib/object/KivPtr.h"
#include "kivlib/object/KivRefCounted.h"
#include "kivlib/values/KivVarType.h"
#include "platform/atl/CStringA.h"
#include "platform/win32/WinTypes.h"

namespace KIVLib {

// The base holds only the type code, fixed at construction; each value class keeps its own
// items and answers their count. Values are created with count 0 and held through
// CKivPtr<CKivVar>. Byte orders are Exiv2's: 2 is big-endian, anything else little-endian.
// Failed operations return false and leave the value and their out arguments unchanged.
class CKivVar : public CKivRefCounted
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVar)

    CKivVar() = default;
    explicit CKivVar(CKivVarType type) : m_type(type) {}
    ~CKivVar() override;

    CKivVarType GetType() const { return m_type; }

    // At least one item and a valid type code (classes may add conditions).
    virtual bool IsValid() const = 0;
    // A new object of the same class with every item and state copied; the only reference.
    virtual CKivPtr<CKivVar> Clone() const = 0;
    // Into an object of exactly this class: copies the content into it in place. Otherwise
    // target becomes a clone of this value.
    virtual void CopyTo(CKivPtr<CKivVar>& target) const = 0;
    // Number of items.
    virtual int GetCount() const = 0;
    // Bytes that WriteRaw writes.
    virtual int GetSize() const = 0;
    // Three-way comparison: 0 equal, negative when this is less. other takes no reference.
    virtual int Compare(const CKivVar* other) const = 0;
    // The item at index as a 32-bit integer; false when out of range or not an integer class.
    virtual bool GetLong(int32_t* out, int index) const = 0;
    // The same into a long, which may be wider than the 32 bits of LONG: the item as the call
    // above gives it. A template, so that GetLong(nullptr, index) still means the call above;
    // each class that overrides GetLong brings it in with a using.
    template <class Long, std::enable_if_t<std::is_same_v<Long, long>, int> = 0>
    bool GetLong(Long* out, int index) const
    {
        int32_t value = 0;
        if (out == nullptr || !GetLong(&value, index))
            return false;
        *out = value;
        return true;
    }
    // Replaces the item at index (never adds one); false as for GetLong.
    virtual bool SetLong(int32_t value, int index) = 0;
    // Replaces the content by count items decoded from length bytes at data; false when data
    // is null or too short.
    virtual bool ReadRaw(const uint8_t* data, int length, int count, int byteOrder) = 0;
    // Writes GetSize() bytes into buffer; false, nothing written, when buffer is null or length
    // is below GetSize(). No terminating zero.
    virtual bool WriteRaw(uint8_t* buffer, int length, int byteOrder) const = 0;
    // The value's text; maxItems 0 means all items, fewer items than the count end in " ...".
    virtual bool ToText(CStringA& out, int maxItems) const = 0;
    // Parses text into the value; maxItems 0 means no limit.
    virtual bool FromText(const CStringA& text, int maxItems) = 0;
    // The display text: ToText with maxItems 16 for arrays of numbers, 0 for the others.
    virtual bool ToShortText(CStringA& out) const = 0;

private:
    CKivVarType m_type;
};

// The usual bodies of Clone and CopyTo, for a value class T with a public default constructor
// and CopyFrom(const T&).

// A new T that took value's content through CopyFrom; the only reference.
template <class T>
CKivPtr<CKivVar> CloneThroughCopyFrom(const T& value)
{
    CKivPtr<T> copy;
    copy.CreateInstance();
    copy->CopyFrom(value);
    return copy;
}

// A target of exactly T's class takes value's content in place through CopyFrom (target may hold
// value itself); any other target, or none, becomes value.Clone().
template <class T>
void CopyToExactClass(const T& value, CKivPtr<CKivVar>& target)
{
    if (target && target->IsExactClass(KIV_RUNTIME_CLASS(T)))
        static_cast<T*>(target.Get())->CopyFrom(value);
    else
        target = value.Clone();
}

} // namespace KIVLib
