#include "ui/EditMetaItem.h"

CEditMetaItem::CEditMetaItem(int controlId, int revertId, KIVLib::TagKey key)
    : m_nControlId(controlId), m_nRevertId(revertId), m_key(key)
{
}

void CEditMetaItem::Revert()
{
    m_value = m_loadedValue ? m_loadedValue->Clone() : nullptr;
    m_bModified = false;
}
