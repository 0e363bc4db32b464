/*
 * Keeps an image's tag entries in one linked list, in insertion order and with repeated keys
 * allowed, and builds every lookup, edit, copy and merge on walks of it. Find is the base of the
 * operations by key, so where a key repeats they read or replace its first entry. Appending does
 * no search, whereas SetEntry replaces the first entry and clears later duplicates through
 * RemoveAfter. SetValue and the text conversions first ask the tags registry for the key's node
 * and fail without one. Merge relies on the modified flags to decide what moves between
 * collections.
 */
#include "kivlib/image/KivMetadata.h"

#include <unordered_map>

#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivVarDates.h"

namespace KIVLib {
namespace {

// The tag node of a key, found by the three ids in its bits (so a group or family key names
// nothing); null without a registry.
CTagsRegNodeTag* FindTagOfKey(TagKey key)
{
    CTagsRegistryServer* registry = GetTagsRegistry();
    if (registry == nullptr)
        return nullptr;
    // The top 8 bits, the next 8 and the low 16 of a 32-bit key are the three ids: 0x02010132 is
    // looked up as 2, 1, 0x0132.
    return CTagsRegNodeTag::FromNode(registry->FindNodeByIds(
        3, static_cast<int>(key >> 24), static_cast<int>((key >> 16) & 0xFF), static_cast<int>(key & 0xFFFF)));
}

// value as an Exif date-time that holds a shift ('+' or '-'), or null.
const CKivVarExifDateTime* AsDateShift(const CKivVar* value)
{
    // The exact class test is what makes the static_cast below valid; a null value is simply not a
    // shift.
    if (value == nullptr || !value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifDateTime)))
        return nullptr;
    const auto* date = static_cast<const CKivVarExifDateTime*>(value);
    const int operation = date->GetOperation();
    return operation == '+' || operation == '-' ? date : nullptr;
}

// value is an Exif date-time that holds a date ('='), which a shift can move.
bool IsPlainDate(const CKivVar* value)
{
    return value != nullptr && value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifDateTime)) &&
           static_cast<const CKivVarExifDateTime*>(value)->GetOperation() == '=';
}

} // namespace

KIV_IMPLEMENT_RUNTIME_CLASS(CKivMetadata, CKivRefCounted)

CKivMetadata::CKivMetadata() : m_entries(10) {}

CKivMetadata::CKivMetadata(const CKivMetadata* other) : m_entries(10)
{
    if (other != nullptr)
        CopyFrom(*other);
}

CKivMetadata::~CKivMetadata() = default;

void CKivMetadata::RemoveAll()
{
    m_entries.RemoveAll();
}

int CKivMetadata::GetCount(TagGroupSelector selector) const
{
    // Selector 0 picks everything, so the list's own count answers without a walk.
    if (selector == 0)
        return static_cast<int>(m_entries.GetCount());
    int count = 0;
    for (POSITION pos = FirstOfFamily(selector); pos != nullptr; NextOfFamily(pos, selector))
        ++count;
    return count;
}

POSITION CKivMetadata::FirstOfFamily(TagGroupSelector selector) const
{
    POSITION pos = m_entries.GetHeadPosition();
    while (pos != nullptr && !m_entries.GetAt(pos).MatchesSelector(selector))
        m_entries.GetNext(pos);
    return pos;
}

void CKivMetadata::NextOfFamily(POSITION& pos, TagGroupSelector selector) const
{
    // Steps off the current entry before testing; otherwise the entry just visited would match
    // again and the walk would never advance.
    m_entries.GetNext(pos);
    while (pos != nullptr && !m_entries.GetAt(pos).MatchesSelector(selector))
        m_entries.GetNext(pos);
}

POSITION CKivMetadata::Find(TagKey key, POSITION after) const
{
    // The entry at after is itself excluded. With keys A, B, A, Find(A) gives the first entry,
    // Find(A, first) the third, and Find(A, third) null, with no wrap to the head.
    POSITION pos = after;
    if (pos != nullptr)
        m_entries.GetNext(pos);
    else
        pos = m_entries.GetHeadPosition();
    while (pos != nullptr && m_entries.GetAt(pos).GetKey() != key)
        m_entries.GetNext(pos);
    return pos;
}

CKivMetadataEntry& CKivMetadata::AddEntry(TagKey key, CKivPtr<CKivVar> value)
{
    // The entry is created in its list node and filled there, so the reference returned is to the
    // stored entry and lasts until that entry is removed.
    CKivMetadataEntry& entry = m_entries.GetAt(m_entries.AddTail());
    entry.Attach(key, value);
    return entry;
}

CKivMetadataEntry& CKivMetadata::AddEntryCopy(const CKivMetadataEntry& source)
{
    CKivMetadataEntry& entry = m_entries.GetAt(m_entries.AddTail());
    entry.CopyFrom(source);
    return entry;
}

CKivMetadataEntry& CKivMetadata::AddValueCopy(TagKey key, CKivPtr<CKivVar> value)
{
    CKivMetadataEntry& entry = m_entries.GetAt(m_entries.AddTail());
    entry.SetCopy(key, value);
    return entry;
}

CKivMetadataEntry& CKivMetadata::AddValueCopy(TagKey key, const CKivVar& value)
{
    CKivMetadataEntry& entry = m_entries.GetAt(m_entries.AddTail());
    entry.SetCopy(key, value);
    return entry;
}

CKivMetadataEntry& CKivMetadata::SetEntry(const CKivMetadataEntry& source)
{
    // The key is taken by value up front because source may be an entry of this list that
    // RemoveAfter destroys.
    const TagKey key = source.GetKey();
    const POSITION pos = Find(key);
    if (pos == nullptr)
        return AddEntryCopy(source);
    CKivMetadataEntry& entry = m_entries.GetAt(pos);
    entry.CopyFrom(source);
    // source may be one of the later entries: it is not used past this point.
    RemoveAfter(key, pos);
    return entry;
}

CKivMetadataEntry& CKivMetadata::FindOrAddEntry(const CKivMetadataEntry& source)
{
    const POSITION pos = Find(source.GetKey());
    return pos != nullptr ? m_entries.GetAt(pos) : AddEntryCopy(source);
}

CKivMetadataEntry& CKivMetadata::GetOrCreate(TagKey key)
{
    POSITION pos = Find(key);
    if (pos == nullptr)
        pos = m_entries.AddTail(CKivMetadataEntry(key, CKivPtr<CKivVar>())); // copies are clean
    return m_entries.GetAt(pos);
}

void CKivMetadata::CopyFrom(const CKivMetadata& other)
{
    // The last source entry is fixed first, so a collection copied into itself stops at its own
    // former end.
    const POSITION last = other.m_entries.GetTailPosition();
    for (POSITION pos = other.m_entries.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the copy is appended, so the position just copied is kept
        // for the comparison with last. Copying A, B into itself gives A, B, A, B.
        const POSITION at = pos;
        AddEntryCopy(other.m_entries.GetNext(pos));
        if (at == last)
            break;
    }
}

void CKivMetadata::CopyFrom(const CKivMetadata* other)
{
    if (other != nullptr)
        CopyFrom(*other);
}

void CKivMetadata::Assign(const CKivMetadata* other)
{
    if (other != nullptr)
        Assign(*other);
    else
        RemoveAll();
}

void CKivMetadata::Merge(const CKivMetadata* other)
{
    if (other != nullptr)
        Merge(*other);
}

void CKivMetadata::Assign(const CKivMetadata& other)
{
    if (&other == this) {
        // RemoveAll would empty the source before it was read, so the entries are cloned into a
        // separate collection first. The nested call then sees a different object and takes the
        // ordinary path below.
        const CKivMetadata snapshot(this);
        Assign(snapshot);
        return;
    }
    RemoveAll();
    CopyFrom(other);
}

void CKivMetadata::Merge(const CKivMetadata& other)
{
    if (&other == this)
        return;
    // The first entry of each key, found once: an import merges every entry of the image, and a
    // search of the list for each was quadratic in the entries.
    std::unordered_map<TagKey, POSITION> first;
    first.reserve(m_entries.GetCount());
    // emplace ignores a key already in the map, so with duplicates the earliest position stays,
    // the same one Find would return.
    for (POSITION pos = m_entries.GetHeadPosition(); pos != nullptr; m_entries.GetNext(pos))
        first.emplace(m_entries.GetAt(pos).GetKey(), pos);
    for (POSITION pos = other.m_entries.GetHeadPosition(); pos != nullptr;) {
        const CKivMetadataEntry& source = other.m_entries.GetNext(pos);
        // Clean entries are passed over before anything is looked up, so they neither overwrite
        // nor add.
        if (source.IsModified() == 0)
            continue;
        const CKivPtr<CKivVar> value = source.GetValue();
        const auto found = first.find(source.GetKey());
        // A null value is not a shift and goes on to be stored. The target is tested as it stands
        // now, so a value stored by an earlier source entry of the same key counts.
        if (AsDateShift(value.Get()) != nullptr) {
            // A shift stored as a value would be written as a date of its own; it only moves a
            // date that is there.
            if (found == first.end() || !IsPlainDate(m_entries.GetAt(found->second).GetValue().Get()))
                continue;
        }
        if (found != first.end()) {
            // Only the first entry of the key changes; unlike SetEntry, later duplicates here are
            // left in place.
            m_entries.GetAt(found->second).SetValue(value);
        } else {
            const POSITION added = m_entries.AddTail(CKivMetadataEntry(source.GetKey(), CKivPtr<CKivVar>()));
            m_entries.GetAt(added).SetValue(value);
            // Recording the new position makes a repeated source key land on the same entry: two
            // modified entries of a key absent here leave one entry, holding the second value.
            first.emplace(source.GetKey(), added);
        }
    }
}

void CKivMetadata::RemoveAt(POSITION pos)
{
    m_entries.RemoveAt(pos);
}

void CKivMetadata::RemoveAfter(TagKey key, POSITION pos)
{
    // Each search restarts from pos, not from found, whose node is gone after the removal. pos
    // stays valid because Find returns only entries after it; a null pos searches from the head
    // and so clears the key.
    for (POSITION found = Find(key, pos); found != nullptr; found = Find(key, pos))
        m_entries.RemoveAt(found);
}

CKivPtr<CKivVar> CKivMetadata::GetValue(TagKey key) const
{
    const POSITION pos = Find(key);
    return pos != nullptr ? m_entries.GetAt(pos).GetValue() : CKivPtr<CKivVar>();
}

void CKivMetadata::GetValueCopy(TagKey key, CKivPtr<CKivVar>& out) const
{
    // No clone is made: out refers to the object the entry holds, so a change made through it
    // shows in the entry.
    out = GetValue(key);
}

CKivPtr<CKivVar> CKivMetadata::GetValueCopy(TagKey key) const
{
    return GetValue(key);
}

bool CKivMetadata::SetValue(TagKey key, CKivPtr<CKivVar> value)
{
    const CTagsRegNodeTag* tag = FindTagOfKey(key);
    if (tag == nullptr)
        return false;
    // Both checks come before the list is touched, so a refusal leaves the collection as it was. A
    // null value skips the type test and leaves an entry without a value.
    if (value && value->GetType() != tag->GetType())
        return false;
    // The temporary entry only carries key and value; SetEntry clones the value, so the caller's
    // object is not the one stored.
    SetEntry(CKivMetadataEntry(key, value));
    return true;
}

bool CKivMetadata::SetValueFromText(TagKey key, const CStringA& text)
{
    CTagsRegNodeTag* tag = FindTagOfKey(key);
    if (tag == nullptr)
        return false;
    CKivPtr<CKivVar> parsed;
    if (tag->ParseText(parsed, text) == 0)
        return false;
    // Goes through SetValue so that a parsed value meets the same type check as one given
    // directly.
    return SetValue(key, parsed);
}

bool CKivMetadata::GetValueText(TagKey key, CStringA& out) const
{
    CTagsRegNodeTag* tag = FindTagOfKey(key);
    if (tag == nullptr)
        return false;
    const CKivPtr<CKivVar> value = GetValue(key);
    if (!value)
        return false;
    // The text is built in a local and handed over only on success, which keeps out untouched when
    // the tag gives none.
    CStringA text;
    if (tag->ValueToText(value, text) == 0)
        return false;
    out = text;
    return true;
}

void CKivMetadata::SetModifiedAll(int32_t modified)
{
    // The flags decide what Merge takes from this collection: after a call with 0 it contributes
    // nothing until an entry is marked again.
    for (POSITION pos = m_entries.GetHeadPosition(); pos != nullptr;)
        m_entries.GetNext(pos).SetModified(modified);
}

} // namespace KIVLib
