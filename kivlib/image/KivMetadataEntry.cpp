/*
 * Keeps the key, value and modified flag of one metadata entry in step. Constructors leave the
 * flag at 0, while each storing method sets it to 1, even when the new value equals the old one.
 * Assignment and the copying setters end in SetCopy, which stores a clone, whereas Attach keeps
 * the caller's object itself.
 */
#include "kivlib/image/KivMetadataEntry.h"

namespace KIVLib {
namespace {

CKivPtr<CKivVar> CloneOf(const CKivVar* value)
{
    return value != nullptr ? value->Clone() : CKivPtr<CKivVar>();
}

} // namespace

CKivMetadataEntry::CKivMetadataEntry() : m_nModified(0), m_nKey(0) {}

CKivMetadataEntry::CKivMetadataEntry(TagKey key, CKivPtr<CKivVar> value) : m_nModified(0), m_nKey(key), m_pValue(value)
{
}

CKivMetadataEntry::CKivMetadataEntry(TagKey key, const CKivVar* value)
    : m_nModified(0), m_nKey(key), m_pValue(CloneOf(value))
{
}

CKivMetadataEntry::CKivMetadataEntry(const CKivMetadataEntry& other)
    : m_nModified(0), m_nKey(other.m_nKey), m_pValue(other.m_pValue)
{
}

CKivMetadataEntry& CKivMetadataEntry::operator=(const CKivMetadataEntry& other)
{
    CopyFrom(other);
    return *this;
}

CKivMetadataEntry::~CKivMetadataEntry() = default;

void CKivMetadataEntry::Attach(TagKey key, CKivPtr<CKivVar> value)
{
    m_nKey = key;
    m_pValue = value;
    m_nModified = 1;
}

void CKivMetadataEntry::SetCopy(TagKey key, CKivPtr<CKivVar> value)
{
    m_pValue = CloneOf(value.Get());
    m_nKey = key;
    m_nModified = 1;
}

void CKivMetadataEntry::SetCopy(TagKey key, const CKivVar& value)
{
    m_pValue = value.Clone();
    m_nKey = key;
    m_nModified = 1;
}

void CKivMetadataEntry::CopyFrom(const CKivMetadataEntry& other)
{
    // The value travels as a counted pointer, so assigning an entry to itself is harmless: it ends
    // with a clone of its own value.
    SetCopy(other.m_nKey, other.m_pValue);
}

void CKivMetadataEntry::SetValueCopy(CKivPtr<CKivVar> value)
{
    SetCopy(m_nKey, value);
}

void CKivMetadataEntry::SetValue(CKivPtr<CKivVar> value)
{
    SetValue(value.Get());
}

// CopyTo may rewrite the held object in place, so everyone sharing that object through Attach,
// GetValue or a copied entry sees the new content.
void CKivMetadataEntry::SetValue(const CKivVar* value)
{
    if (value != nullptr)
        value->CopyTo(m_pValue);
    else
        m_pValue.Release();
    m_nModified = 1;
}

bool CKivMetadataEntry::MatchesSelector(TagGroupSelector selector) const
{
    // For key 0x01020003, selector 1 matches the top byte and selector 0x0102 the upper half.
    if (selector == 0)
        return true;
    if (selector <= 0xFF)
        return (m_nKey >> 24) == selector;
    return GetGroupSelector() == selector;
}

} // namespace KIVLib
