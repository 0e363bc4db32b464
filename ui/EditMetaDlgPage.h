// The base of the edit pages: a child dialog whose rows each bind one control (an edit field, a
// drop-down list or a time picker) to one tag of the edited metadata. A row shows the tag's
// value as text, the user changes it, the row's revert button brings back the value it was
// loaded with, and Apply writes exactly the changed rows into the metadata.
//
// T is the page class: it supplies DoDataExchange(save, id) (usually ExchangeRows over its row
// table between clearing and setting m_bExchangeDone), its message map (its revert buttons to
// OnRevertClicked, its rows' changes to OnFieldChanged or RowChanged) and its resize map. A
// change marks its row (SetModified) only while m_bExchangeDone is set, so that an exchange
// writing the controls marks nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "kivlib/image/KivMetadata.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/Conversions.h"
#include "kivlib/values/ValueFactories.h"
#include "platform/atl/CAtlList.h"
#include "platform/atl/CAtlMap.h"
#include "platform/atl/CDialogImpl.h"
#include "platform/atl/COleDateTime.h"
#include "platform/ui/MessageBeep.h"
#include "platform/wtl/CImageList.h"
#include "platform/wtl/CommonControls.h"
#include "platform/wtl/Controls.h"
#include "platform/wtl/DDX.h"
#include "platform/wtl/DialogResize.h"
#include "shellext/Resource.h"
#include "ui/EditMetaItem.h"

// How a row's control is exchanged.
enum class EditRowKind {
    Text,       // an edit field: the tag's edit text
    EnumCombo,  // a drop-down list of the tag's enumeration
    TimePicker, // a time picker: the time of day, or none
};

// A row of a page's table: its control, its revert button, the tag's path and its exchange.
struct EditPageRow
{
    int control;
    int revert;
    const char* path;
    EditRowKind kind;
};

template <class T>
class CEditMetaDlgPage : public CDialogImpl<T>, public CWinDataExchange<T>, public CDialogResize<T>
{
public:
    // The metadata is the caller's and must outlive the page.
    explicit CEditMetaDlgPage(KIVLib::CKivMetadata* metadata) : m_pMetadata(metadata) {}
    ~CEditMetaDlgPage() override
    {
        for (HICON icon : m_icons)
            ::DestroyIcon(icon);
        m_editButtonImages.Destroy();
        m_revertImages.Destroy();
    }

    // The control whose exchange failed last; 0 for none.
    int GetFailedControl() const { return m_nFailedControlId; }

    // Appends a row; a value given is cloned as its current and its loaded value. A later row
    // of the same key takes the key's place in FindItemByKey.
    void AddItem(int controlId, int revertId, KIVLib::TagKey key, KIVLib::CKivPtr<KIVLib::CKivVar> value = nullptr)
    {
        CEditMetaItem row(controlId, revertId, key);
        if (value) {
            row.m_value = value->Clone();
            row.m_loadedValue = value->Clone();
        }
        CEditMetaItem* item = &m_items.GetAt(m_items.AddTail(row));
        m_itemsByControl.SetAt(controlId, item);
        m_itemsByButton.SetAt(revertId, item);
        m_itemsByKey.SetAt(key, item);
    }
    // Each row takes the value of the first entry of its key (two clones), when it has one.
    void LoadValues(KIVLib::CKivMetadata* metadata)
    {
        if (metadata == nullptr)
            return;
        for (POSITION pos = m_items.GetHeadPosition(); pos != nullptr;) {
            CEditMetaItem& item = m_items.GetNext(pos);
            const POSITION entry = metadata->Find(item.m_key);
            if (entry == nullptr)
                continue;
            const KIVLib::CKivPtr<KIVLib::CKivVar> value = metadata->GetAt(entry).GetValue();
            if (!value)
                continue;
            item.m_value = value->Clone();
            item.m_loadedValue = value->Clone();
        }
    }

    // The row of a control, of a revert button or of a key; null for none.
    CEditMetaItem* FindItemByControl(int id) const { return Find(m_itemsByControl, id); }
    CEditMetaItem* FindItemByButton(int id) const { return Find(m_itemsByButton, id); }
    CEditMetaItem* FindItemByKey(KIVLib::TagKey key) const { return Find(m_itemsByKey, key); }

    void SetModified(int controlId, bool modified)
    {
        if (CEditMetaItem* item = FindItemByControl(controlId))
            item->m_bModified = modified;
    }
    // The revert button is enabled exactly when its row is modified.
    void EnableRevertButton(int buttonId)
    {
        if (const CEditMetaItem* item = FindItemByButton(buttonId))
            ::EnableWindow(this->GetDlgItem(buttonId), item->m_bModified);
    }
    void UpdateRevertButtons()
    {
        for (POSITION pos = m_items.GetHeadPosition(); pos != nullptr;)
            EnableRevertButton(m_items.GetNext(pos).m_nRevertId);
    }

    // The drop-down list of the row gets "" (item data -1) and then the texts of the tag's
    // enumeration in order, with their values as item data. Nothing without an enumeration.
    void FillComboFromEnum(int controlId)
    {
        const CEditMetaItem* item = FindItemByControl(controlId);
        if (item == nullptr)
            return;
        const auto* node = NodeOf(*item);
        if (node == nullptr || !node->IsKindOf(KIV_RUNTIME_CLASS(KIVLib::CTagsRegNodeEnum)))
            return;
        const auto* enumeration = static_cast<const KIVLib::CTagsRegNodeEnum*>(node);
        CComboBox combo = this->GetDlgItem(controlId);
        combo.ResetContent();
        combo.SetItemData(combo.AddString(""), static_cast<DWORD_PTR>(-1));
        for (POSITION pos = enumeration->GetFirstValuePosition(); pos != nullptr;) {
            const int32_t value = enumeration->GetValue(pos);
            const int index = combo.AddString(enumeration->GetValueText(pos));
            combo.SetItemData(index, static_cast<DWORD_PTR>(static_cast<LONG_PTR>(value)));
            enumeration->GetNextValue(pos);
        }
    }

    // The exchanges of one row, to the window or (save) from it; true on success. A control
    // without a row, or a row whose tag the registry does not list, is passed over.
    //
    // An edit field shows the tag's edit text of the value; read back, an empty text is no value
    // and any other is parsed by the tag.
    bool DDX_TagText(int id, BOOL save)
    {
        m_nFailedControlId = 0;
        CEditMetaItem* item = FindItemByControl(id);
        KIVLib::CTagsRegNodeTag* tag = item != nullptr ? NodeOf(*item) : nullptr;
        if (tag == nullptr)
            return true;
        CWindow control = this->GetDlgItem(id);
        if (!save) {
            CStringA text;
            if (item->m_value)
                tag->ValueToText(item->m_value, text);
            // A byte of an older file's text that is not UTF-8 shows as its Windows-1252
            // character, as the page shows it.
            CStringA shown;
            control.SetWindowText(KIVLib::AnsiToUtf8(text, shown) ? shown : text);
            return true;
        }
        CStringA text;
        control.GetWindowText(text);
        if (text.IsEmpty()) {
            item->m_value = nullptr;
            return true;
        }
        KIVLib::CKivPtr<KIVLib::CKivVar> parsed;
        if (tag->ParseText(parsed, text) != 0 && parsed) {
            item->m_value = parsed;
            return true;
        }
        return FailWhenModified(*item, id, save);
    }
    // A drop-down list selects the row of the value's item 0 (the empty row without one); read
    // back, the empty row (or none) is no value, any other sets item 0 of the value, made for the
    // tag when there is none.
    bool DDX_EnumCombo(int id, BOOL save)
    {
        m_nFailedControlId = 0;
        CEditMetaItem* item = FindItemByControl(id);
        if (item == nullptr || NodeOf(*item) == nullptr)
            return true;
        CComboBox combo = this->GetDlgItem(id);
        if (!save) {
            combo.SetCurSel(0);
            int32_t value = 0;
            if (item->m_value && item->m_value->GetLong(&value, 0)) {
                const int count = combo.GetCount();
                for (int i = 0; i < count; ++i) {
                    if (static_cast<LONG_PTR>(combo.GetItemData(i)) == value) {
                        combo.SetCurSel(i);
                        break;
                    }
                }
            }
            return true;
        }
        const int selected = combo.GetCurSel();
        if (selected <= 0) {
            item->m_value = nullptr;
            return true;
        }
        if (!item->m_value)
            item->m_value = KIVLib::CreateValueForTag(item->m_key);
        const auto data = static_cast<LONG_PTR>(combo.GetItemData(selected));
        if (item->m_value && item->m_value->SetLong(static_cast<int32_t>(data), 0))
            return true;
        return FailWhenModified(*item, id, save);
    }
    // A time picker shows the time of day of the value's edit text, or none; read back, none is
    // no value and a time is parsed by the tag as "HH:MM:SS".
    bool DDX_TimePicker(int id, BOOL save)
    {
        m_nFailedControlId = 0;
        CEditMetaItem* item = FindItemByControl(id);
        KIVLib::CTagsRegNodeTag* tag = item != nullptr ? NodeOf(*item) : nullptr;
        if (tag == nullptr)
            return true;
        CDateTimePickerCtrl picker = this->GetDlgItem(id);
        if (!save) {
            CStringA text;
            COleDateTime time;
            SYSTEMTIME shown{};
            if (item->m_value && tag->ValueToText(item->m_value, text) != 0 &&
                time.ParseDateTime(text, VAR_TIMEVALUEONLY) && time.GetAsSystemTime(shown)) {
                if (picker.SetSystemTime(GDT_VALID, &shown))
                    return true;
            } else if (picker.SetSystemTime(GDT_NONE, nullptr)) {
                return true;
            }
            OnDataExchangeError(static_cast<UINT>(id), save);
            return false;
        }
        SYSTEMTIME shown{};
        if (picker.GetSystemTime(&shown) != GDT_VALID) {
            item->m_value = nullptr;
            return true;
        }
        CStringA text;
        text.Format("%02u:%02u:%02u", shown.wHour, shown.wMinute, shown.wSecond);
        KIVLib::CKivPtr<KIVLib::CKivVar> parsed;
        if (tag->ParseText(parsed, text) != 0 && parsed) {
            item->m_value = parsed;
            return true;
        }
        return FailWhenModified(*item, id, save);
    }

    // A failed exchange: a beep, and the control kept as the failing one (the edit dialog shows
    // it).
    void OnDataExchangeError(UINT id, BOOL /*save*/)
    {
        ::MessageBeep(static_cast<UINT>(-1));
        m_nFailedControlId = static_cast<int>(id);
    }

    // The row of the button gets back its loaded value, unmodified, and its control shows it.
    void RevertItem(int buttonId)
    {
        CEditMetaItem* item = FindItemByButton(buttonId);
        if (item == nullptr)
            return;
        item->Revert();
        static_cast<T*>(this)->DoDataExchange(DDX_LOAD, static_cast<UINT>(item->m_nControlId));
        UpdateRevertButtons();
    }

    // A change of the row's control: marked, unless an exchange is writing it or the last one failed.
    void RowChanged(int controlId)
    {
        if (m_bExchangeDone) {
            SetModified(controlId, true);
            UpdateRevertButtons();
        }
    }
    // The handlers of the revert buttons' clicks and of the rows' changes.
    LRESULT OnRevertClicked(WORD, WORD id, HWND, BOOL&)
    {
        RevertItem(id);
        UpdateRevertButtons();
        return 0;
    }
    LRESULT OnFieldChanged(WORD, WORD id, HWND, BOOL&)
    {
        RowChanged(id);
        return 0;
    }

    // Reads every row from the controls and, when all read, writes the modified rows into the
    // edited metadata; false, nothing written, when a row failed (GetFailedControl).
    bool Apply()
    {
        if (!static_cast<T*>(this)->DoDataExchange(DDX_SAVE))
            return false;
        ApplyToMetadata(m_pMetadata);
        return true;
    }
    // Each modified row, in row order, stores its value (none removes the tag from the files);
    // a value the collection refuses is dropped.
    void ApplyToMetadata(KIVLib::CKivMetadata* metadata)
    {
        if (metadata == nullptr)
            return;
        for (POSITION pos = m_items.GetHeadPosition(); pos != nullptr;) {
            const CEditMetaItem& item = m_items.GetNext(pos);
            if (item.m_bModified)
                metadata->SetValue(item.m_key, item.m_value);
        }
    }

protected:
    // The page's rows from its table (the keys from the tags' paths), loaded from the metadata.
    void AddRows(const EditPageRow* rows, size_t count)
    {
        const KIVLib::CTagsRegistryServer* registry = KIVLib::GetTagsRegistry();
        for (size_t i = 0; i < count; ++i)
            AddItem(rows[i].control, rows[i].revert, registry != nullptr ? registry->TagKeyFromPath(rows[i].path) : 0);
        LoadValues(m_pMetadata);
    }
    // The rows of the table in order (only the row of id unless it is (UINT)-1), each by its
    // kind; stops at the first that fails.
    bool ExchangeRows(const EditPageRow* rows, size_t count, BOOL save, UINT id)
    {
        for (size_t i = 0; i < count; ++i) {
            if (id != static_cast<UINT>(-1) && id != static_cast<UINT>(rows[i].control))
                continue;
            bool exchanged = true;
            switch (rows[i].kind) {
            case EditRowKind::Text:
                exchanged = DDX_TagText(rows[i].control, save);
                break;
            case EditRowKind::EnumCombo:
                exchanged = DDX_EnumCombo(rows[i].control, save);
                break;
            case EditRowKind::TimePicker:
                exchanged = DDX_TimePicker(rows[i].control, save);
                break;
            }
            if (!exchanged)
                return false;
        }
        return true;
    }
    // The pages' icon strips: the edit buttons' (IDB_EDITBUTTONS) and the revert button's
    // (IDB_REVERT), loaded by the page's initialisation and destroyed with the page.
    void LoadImageLists()
    {
        m_editButtonImages.Create(IDB_EDITBUTTONS, 16, 0, RGB(0xFF, 0x00, 0xFF));
        m_revertImages.Create(IDB_REVERT, 16, 0, RGB(0xC0, 0xC0, 0xC0));
    }
    // Icon index of the image list on the button (BM_SETIMAGE); the page destroys it at its end.
    void SetButtonIcon(int buttonId, const CImageList& images, int index)
    {
        HICON icon = images.GetIcon(index);
        if (icon == nullptr)
            return;
        m_icons.push_back(icon);
        CButton(this->GetDlgItem(buttonId)).SetIcon(icon);
    }

private:
    template <class Map, class Key>
    static CEditMetaItem* Find(const Map& map, const Key& key)
    {
        CEditMetaItem* item = nullptr;
        return map.Lookup(key, item) ? item : nullptr;
    }
    static KIVLib::CTagsRegNodeTag* NodeOf(const CEditMetaItem& item)
    {
        const KIVLib::CTagsRegistry* registry = KIVLib::CTagsRegistry::GetInstance();
        return registry != nullptr ? KIVLib::CTagsRegNodeTag::FromNode(registry->FindNodeByKey(item.m_key)) : nullptr;
    }
    // A row that cannot store what its control shows fails the exchange only when the user
    // changed it; otherwise it is left as it was (and is not applied).
    bool FailWhenModified(const CEditMetaItem& item, int id, BOOL save)
    {
        if (!item.m_bModified)
            return true;
        OnDataExchangeError(static_cast<UINT>(id), save);
        return false;
    }

    KIVLib::CKivMetadata* m_pMetadata;
    int m_nFailedControlId = 0;
    CAtlMap<int, CEditMetaItem*> m_itemsByControl{17};
    CAtlMap<int, CEditMetaItem*> m_itemsByButton{17};
    CAtlMap<KIVLib::TagKey, CEditMetaItem*> m_itemsByKey{17};
    CAtlList<CEditMetaItem> m_items;
    std::vector<HICON> m_icons;

protected:
    bool m_bExchangeDone = false; // set by each exchange that succeeded, cleared as one starts
    CImageList m_editButtonImages;
    CImageList m_revertImages;
};
