// The metadata of one image: an ordered list of entries (tag key, typed value, modified flag),
// walked by family or group, set by key with the registry's type checks, copied and merged.
#pragma once

#include <cstdint>

#include "kivlib/image/KivMetadataEntry.h"
#include "kivlib/object/KivPtr.h"
#include "kivlib/object/KivRefCounted.h"
#include "kivlib/registry/TagKey.h"
#include "kivlib/values/KivVar.h"
#include "platform/atl/CAtlList.h"
#include "platform/atl/CSimpleArray.h"
#include "platform/atl/CStringA.h"
#include "platform/atl/Position.h"
#include "platform/win32/WinTypes.h"

class TiXmlElement;
class IDbDatabase;

namespace KIVLib {

struct ExchangeReport;

// Entries keep the order in which they were added, and keys may repeat: appending never looks
// for an entry of the same key, while the operations that set a value by key keep the first
// entry of the key and remove every later one. Positions are those of the entry list: a
// position stays valid until its own entry is removed. Every lookup by key is a walk from the
// first entry.
//
// Modified flags: every operation that adds or stores an entry marks it, except GetOrCreate's
// new entry, which is clean. A copy of a whole collection (the copy constructor, CopyFrom,
// Assign) is therefore modified throughout. Merge copies only the modified entries of its
// source. The key operations need a live registry (CTagsRegistry) for the tags' types and texts.
//
// Used by one thread at a time. Created with new (CKivPtr::CreateInstance) or as a member or
// local.
class CKivMetadata : public CKivRefCounted
{
    KIV_DECLARE_RUNTIME_CLASS(CKivMetadata)

    CKivMetadata();
    // Empty, then CopyFrom(*other): every entry copied with a cloned value and marked modified.
    // A null other gives an empty collection.
    explicit CKivMetadata(const CKivMetadata* other);
    CKivMetadata(const CKivMetadata&) = delete;
    CKivMetadata& operator=(const CKivMetadata&) = delete;
    ~CKivMetadata() override;

    // Removes every entry.
    virtual void RemoveAll();

    // The exchange formats' writers and reader of one family, defined with the formats in
    // exchange/MetadataXml.cpp, exchange/MetadataText.cpp and exchange/MetadataExcel.cpp.
    // The XML family element ("FileInfo", "ExifInfo", ...) gets a Property per entry picked.
    virtual int WriteXml(TiXmlElement* familyElement, TagGroupSelector selector);
    virtual int WriteXmlSelected(TiXmlElement* familyElement, CSimpleArray<TagKey> keys, TagGroupSelector selector);
    // Reads firstProperty and its following sibling elements (null: none).
    virtual int ReadXml(TiXmlElement* firstProperty);
    // The same, counting the Properties applied and the skipped ones in report (when not null),
    // for an image of Exiv2's imageType (0: not known), whose save cannot write some tags as
    // given (CImageTagRules).
    int ReadXml(TiXmlElement* firstProperty, ExchangeReport* report, int imageType = 0);
    // One INSERT per entry picked into the open workbook.
    virtual int WriteSqlInserts(IDbDatabase* database, TagGroupSelector selector);
    virtual int WriteSqlInsertsSelected(IDbDatabase* database, CSimpleArray<TagKey> keys, TagGroupSelector selector);
    // One text line per entry picked into the open file; 0, or the Win32 error of the first
    // write that failed, after which nothing more is written.
    virtual int WriteTextLines(HANDLE file, TagGroupSelector selector);
    virtual int WriteTextLinesSelected(HANDLE file, CSimpleArray<TagKey> keys, TagGroupSelector selector);

    // The number of entries that selector picks (0: all).
    int GetCount(TagGroupSelector selector = 0) const;
    // The entry at pos (a position of this collection, not null).
    CKivMetadataEntry& GetAt(POSITION pos) { return m_entries.GetAt(pos); }
    const CKivMetadataEntry& GetAt(POSITION pos) const { return m_entries.GetAt(pos); }

    // A walk of the entries that selector picks, in list order:
    //   for (POSITION pos = md.FirstOfFamily(sel); pos != nullptr; md.NextOfFamily(pos, sel))
    //       use(md.GetAt(pos));
    POSITION FirstOfFamily(TagGroupSelector selector) const;
    // Moves pos (not null) to the next entry picked; null after the last.
    void NextOfFamily(POSITION& pos, TagGroupSelector selector) const;

    // The first entry with exactly key after the entry at after (null: from the first entry);
    // null when none.
    POSITION Find(TagKey key, POSITION after = nullptr) const;

    // Each appends an entry and returns it, marked modified: AddEntry shares value with the
    // caller, AddEntryCopy and AddValueCopy hold a clone (a null value stays null).
    CKivMetadataEntry& AddEntry(TagKey key, CKivPtr<CKivVar> value);
    CKivMetadataEntry& AddEntryCopy(const CKivMetadataEntry& entry);
    CKivMetadataEntry& AddValueCopy(TagKey key, CKivPtr<CKivVar> value);
    CKivMetadataEntry& AddValueCopy(TagKey key, const CKivVar& value);

    // The first entry of entry's key takes a clone of its value and is marked modified (its name
    // stays), and every later entry of the key is removed; without one, a copy is appended.
    // Returns the stored entry.
    CKivMetadataEntry& SetEntry(const CKivMetadataEntry& entry);
    // The first entry of entry's key, unchanged; without one, AddEntryCopy(entry).
    CKivMetadataEntry& FindOrAddEntry(const CKivMetadataEntry& entry);
    // The first entry of key; without one, a new clean entry of key without a value is appended.
    CKivMetadataEntry& GetOrCreate(TagKey key);

    // Appends a copy of each of other's entries, in order (a collection copied into itself is
    // copied once). Nothing is removed.
    void CopyFrom(const CKivMetadata& other);
    void CopyFrom(const CKivMetadata* other); // null: nothing appended
    // RemoveAll, then CopyFrom(other) (a collection assigned to itself keeps its entries, each
    // holding a clone and marked modified).
    void Assign(const CKivMetadata& other);
    void Assign(const CKivMetadata* other); // null: RemoveAll alone
    // Stores each modified entry of other, in other's order, into the first entry of its key
    // here (appended without a value when there is none) with CKivMetadataEntry::SetValue, and
    // marks it. A date-time shift ('+' or '-') is only applied to a plain Exif date-time of its
    // key here: with no such entry it is left out, never stored as a date. Clean entries of
    // other and entries that other does not name stay as they are. Merging a collection into
    // itself changes nothing.
    void Merge(const CKivMetadata& other);
    void Merge(const CKivMetadata* other); // null: nothing changes

    // Removes the entry at pos (not null); other positions stay valid.
    void RemoveAt(POSITION pos);
    // Removes every entry of key that lies after the entry at pos (null: every entry of key).
    void RemoveAfter(TagKey key, POSITION pos);

    // The value object of the first entry of key (no copy); null when there is none or it has no
    // value.
    CKivPtr<CKivVar> GetValue(TagKey key) const;
    // The same, into out or as the result.
    void GetValueCopy(TagKey key, CKivPtr<CKivVar>& out) const;
    CKivPtr<CKivVar> GetValueCopy(TagKey key) const;

    // Leaves exactly one entry of key, first in place of the old first one (or appended), holding
    // a clone of value (or none), marked modified. False, nothing changed, when the registry
    // lists no tag for key (a group or family key included) or value's type code is not the
    // tag's type. A null value passes the type check.
    bool SetValue(TagKey key, CKivPtr<CKivVar> value);
    // Parses text with the tag's node (a new value of the tag) and answers SetValue of it. False,
    // nothing changed, when the registry lists no tag for key or the text does not parse.
    bool SetValueFromText(TagKey key, const CStringA& text);
    // The tag's full text of the value of key (CTagsRegNodeTag::ValueToText). False, out
    // untouched, when the registry lists no tag for key, the collection has no value for it or
    // the tag gives no text.
    bool GetValueText(TagKey key, CStringA& out) const;

    // Stores modified into the flag of every entry.
    void SetModifiedAll(int32_t modified);

protected:
    // Working texts of the exchange operations while they run; nothing else touches them.
    CStringA m_workTexts[4];

private:
    CAtlList<CKivMetadataEntry> m_entries;
};

} // namespace KIVLib
