// One entry of a metadata collection: a tag key, its value and a modified flag.
#pragma once

#include <cstdint>

#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagKey.h"
#include "kivlib/values/KivVar.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

// A plain object owned by the collection's list. The modified flag is what saving and merging
// look at: an entry read from a file is clean, every store below sets the flag (to 1).
//
// Copying an entry does not copy it faithfully: the copy constructor shares the value object and
// gives a clean entry without name, while assignment stores a clone and marks the target
// modified. Keep entries in a container whose elements never move (the collection's list).
class CKivMetadataEntry
{
public:
    // Key 0, no value, clean, empty name.
    CKivMetadataEntry();
    // The key, sharing value (null allowed); clean, empty name.
    CKivMetadataEntry(TagKey key, CKivPtr<CKivVar> value);
    // The key and a clone of value (null gives no value); clean, empty name.
    CKivMetadataEntry(TagKey key, const CKivVar* value);
    // Other's key, sharing other's value object; clean, empty name.
    CKivMetadataEntry(const CKivMetadataEntry& other);
    // As CopyFrom: a clone of other's value, modified; the name stays.
    CKivMetadataEntry& operator=(const CKivMetadataEntry& other);
    ~CKivMetadataEntry();

    // Takes the key and shares value; modified.
    void Attach(TagKey key, CKivPtr<CKivVar> value);
    // Takes the key and a clone of value (null stays null); modified.
    void SetCopy(TagKey key, CKivPtr<CKivVar> value);
    void SetCopy(TagKey key, const CKivVar& value);
    // SetCopy with other's key and value; the name stays.
    void CopyFrom(const CKivMetadataEntry& other);
    // SetCopy with the entry's own key.
    void SetValueCopy(CKivPtr<CKivVar> value);
    // Stores value into the entry's value with CKivVar::CopyTo: into an object of exactly value's
    // class the content is copied in place (an Exif date-time shift moves the held date), any
    // other holds a clone afterwards. A null value leaves the entry without a value. Modified.
    void SetValue(CKivPtr<CKivVar> value);
    void SetValue(const CKivVar* value);

    // The entry's own value object (a new reference, no copy), or null.
    CKivPtr<CKivVar> GetValue() const { return m_pValue; }
    // The key is not 0 and there is a value.
    bool HasValue() const { return m_nKey != 0 && m_pValue; }
    TagKey GetKey() const { return m_nKey; }
    // 0 when clean.
    int32_t IsModified() const { return m_nModified; }
    void SetModified(int32_t modified) { m_nModified = modified; }

    // The XMP property name, set by the image reader for XMP entries; empty for all others.
    void SetName(const CStringA& name) { m_strName = name; }
    const CStringA& GetName() const { return m_strName; }

    // The upper half of the key: family << 8 | group for a tag key.
    TagGroupSelector GetGroupSelector() const { return static_cast<TagGroupSelector>(m_nKey >> 16); }
    // 0 picks every entry; 1 to 0xFF the entries whose key's family (bits 24-31) is the selector;
    // 0x100 and above the entries whose key's upper half is the selector.
    bool MatchesSelector(TagGroupSelector selector) const;

private:
    int32_t m_nModified;
    TagKey m_nKey;
    CKivPtr<CKivVar> m_pValue;
    CStringA m_strName;
};

} // namespace KIVLib
