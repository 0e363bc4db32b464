// The property-list kit: CPropertyListCtrl turns an existing owner-drawn list box
// (LBS_OWNERDRAWVARIABLE, without LBS_HASSTRINGS) into a list of properties. Rows come in the
// order added, of two kinds: a category (PropCreateCategory), which heads the rows after it up
// to the next category, and a read-only item of a name and a value text
// (PropCreateReadOnlyItem). Items show their name in a left column and their value in a right
// one; the line between the columns is a splitter the mouse can drag.
//
// The list box's parent must reflect notifications (REFLECT_NOTIFICATIONS): the kit measures
// and draws the rows through the reflected OCM_MEASUREITEM and OCM_DRAWITEM.
//
// With PLS_EX_CATEGORIZED a category collapses and expands its rows: a click on its +/- glyph, a
// double click on it, and with the category selected Left or "-" (collapse), Right or "+"
// (expand) and Enter (either). A collapsed category's rows are not in the list box.
//
// Nothing is cut silently: the list's horizontal extent follows the widest value, and when the
// mouse rests on a name or value that its column does not show whole, a popup window of class
// WC_PROPERTYTIPA shows the whole text over it (wrapped when long) until the mouse leaves it or
// the list changes. Texts are shown up to kMaxShownBytes bytes, then "…"; line breaks show as
// nothing on a row and as new lines in the popup.
//
// Reading the rows back (for tests and the UI script's dump): LB_GETCOUNT and LB_GETCURSEL count
// and select the rows shown, and PLM_GETROW describes one. A plain list box answers 0 to
// PLM_GETROW.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/atl/CWindowImpl.h"
#include "platform/ui/controls/ListBoxControl.h"

// Extended list styles (SetExtendedListStyle).
constexpr DWORD PLS_EX_CATEGORIZED = 0x0001;   // categories collapse and expand their rows
constexpr DWORD PLS_EX_SHOWSELALWAYS = 0x0008; // the selected row stays marked while the list has no focus

// The class of the popup that shows a whole name or value.
#define WC_PROPERTYTIPA "PropertyListTip"

// PLM_GETROW: wParam a row shown (a list box index), lParam a PLROWINFOA whose cbSize is set; the
// kit fills it in and answers TRUE; FALSE for an index out of range or a wrong cbSize.
constexpr UINT PLM_GETROW = WM_USER + 0x301;

// PLROWINFOA::kind.
constexpr UINT PLK_CATEGORY = 1;
constexpr UINT PLK_READONLY = 2;

struct PLROWINFOA
{
    UINT cbSize;     // in: sizeof(PLROWINFOA)
    UINT kind;       // out: PLK_*
    BOOL expanded;   // out: for a category, whether its rows are shown
    int nameLength;  // out: the name's length in bytes
    int valueLength; // out: the value's (0 for a category)
    LPSTR name;      // in: a buffer for the name, or null; it gets as much as fits and a zero
    int cchName;     // in: its size
    LPSTR value;     // in: the same for the value
    int cchValue;
};

// One row. The list takes it with AddItem and deletes it with the list's rows.
class CPropertyItem
{
public:
    CPropertyItem(UINT kind, LPCSTR name, LPCSTR value);
    UINT Kind() const { return m_kind; }
    const std::string& Name() const { return m_name; }
    const std::string& Value() const { return m_value; }

private:
    friend class CPropertyListCtrl;
    UINT m_kind;
    std::string m_name;
    std::string m_value;
    bool m_expanded = true;
};
typedef CPropertyItem* HPROPERTY;

// New rows for AddItem; a null text is empty. Null when out of memory.
HPROPERTY PropCreateCategory(LPCSTR name);
HPROPERTY PropCreateReadOnlyItem(LPCSTR name, LPCSTR value);

class CPropertyListCtrl : public CWindowImplBaseT<CWindow, CControlWinTraits>
{
public:
    // Texts are shown up to this many bytes.
    static constexpr size_t kMaxShownBytes = 4096;

    CPropertyListCtrl() = default;
    ~CPropertyListCtrl() override;
    CPropertyListCtrl(const CPropertyListCtrl&) = delete;
    CPropertyListCtrl& operator=(const CPropertyListCtrl&) = delete;

    // Takes over the list box (CWindowImplBaseT::SubclassWindow); FALSE for a window that is not
    // a live list box or has an object already.
    BOOL SubclassWindow(HWND listBox);
    // Sets the PLS_EX_* style and answers the one before; every category is expanded again.
    DWORD SetExtendedListStyle(DWORD style);
    DWORD GetExtendedListStyle() const { return m_style; }
    // Removes every row (LB_RESETCONTENT to the list box, which the kit takes too).
    void ResetContent();
    // Adds the row at the end and answers it; a category's rows are the items added after it.
    // Null when the list is not made (the row is deleted then).
    HPROPERTY AddItem(HPROPERTY property);

    BEGIN_MSG_MAP(CPropertyListCtrl)
    MESSAGE_HANDLER(OCM_MEASUREITEM, OnMeasureItem)
    MESSAGE_HANDLER(OCM_DRAWITEM, OnDrawItem)
    MESSAGE_HANDLER(OCM_DELETEITEM, OnDeleteItem)
    MESSAGE_HANDLER(LB_RESETCONTENT, OnResetContent)
    MESSAGE_HANDLER(PLM_GETROW, OnGetRow)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnButtonDown)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    MESSAGE_HANDLER(WM_LBUTTONUP, OnButtonUp)
    MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
    MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
    MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    MESSAGE_HANDLER(WM_CHAR, OnChar)
    MESSAGE_HANDLER(WM_GETDLGCODE, OnGetDlgCode)
    MESSAGE_HANDLER(WM_SETFONT, OnSetFont)
    MESSAGE_HANDLER(WM_SIZE, OnLayoutChange)
    MESSAGE_HANDLER(WM_VSCROLL, OnLayoutChange)
    MESSAGE_HANDLER(WM_HSCROLL, OnLayoutChange)
    MESSAGE_HANDLER(WM_MOUSEWHEEL, OnLayoutChange)
    MESSAGE_HANDLER(WM_SETFOCUS, OnFocusChange)
    MESSAGE_HANDLER(WM_KILLFOCUS, OnFocusChange)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    END_MSG_MAP()

private:
    // Where the parts of a shown row are, in client coordinates.
    struct RowPlace
    {
        int index = -1; // the list box index; -1: no row
        const CPropertyItem* row = nullptr;
        RECT rect{};  // the whole row (as the list box draws it)
        RECT glyph{}; // a category's +/- (empty without PLS_EX_CATEGORIZED)
        RECT name{};  // the name's cell
        RECT value{}; // an item's value cell
    };

    LRESULT OnMeasureItem(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDeleteItem(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnResetContent(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGetRow(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnChar(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGetDlgCode(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSetFont(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLayoutChange(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnFocusChange(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);

    // The row of a list box item's data; null for data that is not one of the rows.
    const CPropertyItem* RowOf(ULONG_PTR data) const;
    const CPropertyItem* ShownRow(int index) const;
    size_t IndexOf(const CPropertyItem* row) const; // in m_rows
    bool Categorized() const { return (m_style & PLS_EX_CATEGORIZED) != 0; }
    void SetExpanded(int index, bool expanded);
    void MeasureRow(const CPropertyItem& row);
    void UpdateFonts();
    int NameWidth() const; // the splitter's x from a row's left
    int Indent() const;
    RowPlace PlaceOf(int index) const;
    RowPlace PlaceAt(POINT point) const;
    int TextWidth(const std::string& text, bool bold) const;
    void UpdateExtent();
    void UpdateTip(POINT point);
    void HideTip();
    void ForgetRows();
    HFONT Font() const;

    std::vector<std::unique_ptr<CPropertyItem>> m_rows; // every row, shown or not, in order
    std::unordered_set<const CPropertyItem*> m_known;
    DWORD m_style = 0;
    int m_nameWidth = -1; // the splitter's place, once the user dragged it
    int m_widestName = 0; // of the items' names, the values and the categories' names
    int m_widestValue = 0;
    int m_widestCategory = 0;
    bool m_dragging = false;
    HFONT m_bold = nullptr;
    HWND m_tip = nullptr;
    int m_tipIndex = -1; // the row and cell the popup shows
    int m_tipCell = 0;
    bool m_tracking = false; // TrackMouseEvent asked
};
