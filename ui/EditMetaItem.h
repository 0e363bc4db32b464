// One row of an edit page: the control that shows a tag's value, the row's revert button, the
// value as edited and the value the row was loaded with.
#pragma once

#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagKey.h"
#include "kivlib/values/KivVar.h"

class CEditMetaItem
{
public:
    CEditMetaItem(int controlId, int revertId, KIVLib::TagKey key);

    // The current value becomes a clone of the loaded one (null when there is none), and the
    // row is no longer modified.
    void Revert();

    int m_nControlId;                               // the row's edit field, drop-down list or time picker
    int m_nRevertId;                                // the row's revert button
    KIVLib::TagKey m_key;                           // the tag the row edits
    KIVLib::CKivPtr<KIVLib::CKivVar> m_value;       // as edited; null for no value
    KIVLib::CKivPtr<KIVLib::CKivVar> m_loadedValue; // when the dialog opened; null for none
    bool m_bModified = false;                       // changed by the user, cleared by the revert button
};
