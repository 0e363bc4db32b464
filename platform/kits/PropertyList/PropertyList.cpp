/*
 * Turns an owner-drawn list box into a two-column property list by handling the list box's
 * messages and the owner-draw requests reflected from its parent. m_rows owns the rows in order,
 * while the list box holds bare pointers to those shown now: collapsing a category deletes list
 * box entries, and expanding inserts them again from m_rows. A pointer read back from the list box
 * is looked up in m_known before it is used. Painting, hit testing and the popup all take their
 * cells from PlaceOf, so they agree on the splitter. DefWindowProc reaches the list box's own
 * procedure, past the handlers here.
 */
#include "platform/kits/PropertyList/PropertyList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <mutex>
#include <new>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ListBoxControl.h"
#include "platform/ui/WindowText.h"

namespace {

constexpr int kGlyphColumn = 16; // room for a category's +/- before the names
// Centred in the 16 pixels of kGlyphColumn, this leaves 2 pixels on its left.
constexpr int kGlyphSize = 11;
constexpr int kCellPadding = 4;  // text inside its cell
constexpr int kRowPadding = 6;   // a row is this much higher than a line of text
constexpr int kSplitterGrip = 3; // the splitter takes the mouse this far each side of it
// The least a drag leaves to either column; NameWidth uses four times this as the least automatic
// width.
constexpr int kMinColumn = 12;
constexpr int kTipPadding = 4;
constexpr int kTipMaxWidth = 640;
const char kEllipsis[] = "\xE2\x80\xA6"; // "…" in the system code page (UTF-8)

// The text as a row or the popup shows it: at most kMaxShownBytes bytes, cut where a character
// begins, then "…".
std::string Shown(const std::string& text)
{
    if (text.size() <= CPropertyListCtrl::kMaxShownBytes)
        return text;
    size_t cut = CPropertyListCtrl::kMaxShownBytes;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut steps back to the byte
    // that begins one. With a three-byte character at 4095 to 4097 the cut moves from 4096 to 4095
    // and the character is left out whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + kEllipsis;
}

// A window that was never given a font answers null to WM_GETFONT; the stock font stands in, for
// measuring and drawing alike.
HFONT ListFont(HFONT font)
{
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The popup ----------------------------------------------------------------------------------

LRESULT CALLBACK TipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The popup lies over the cell it explains. Letting the mouse through keeps the moves going to
    // the list; otherwise showing the popup would count as leaving the list, and OnMouseLeave
    // would hide it at once.
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_SETFONT:
        // DefWindowProc keeps no font for a window, so the bare handle is stored in the user data.
        // The popup does not own it.
        SetWindowLongPtrA(window, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtrA(window, GWLP_USERDATA);
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
        // The default handling stores the text without repainting the client area, which matters
        // when a visible popup goes from one cell to another.
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (CDrawContext* context = DrawContextFromHdc(dc)) {
            RECT client;
            GetClientRect(window, &client);
            context->FillRect(client, GetSysColor(COLOR_INFOBK));
            context->SelectFont(ListFont(reinterpret_cast<HFONT>(GetWindowLongPtrA(window, GWLP_USERDATA))));
            context->SetTextColor(GetSysColor(COLOR_INFOTEXT));
            context->SetBkMode(TRANSPARENT);
            const std::string text = WindowSystem::WindowText(window);
            InflateRect(&client, -kTipPadding, -kTipPadding);
            context->DrawText(text.c_str(), static_cast<int>(text.size()), client, DT_WORDBREAK | DT_NOPREFIX);
        }
        // Reached even without a drawing context, since EndPaint must match BeginPaint.
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void RegisterTipClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSA wc{};
        wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
        wc.lpfnWndProc = TipProc;
        wc.lpszClassName = WC_PROPERTYTIPA;
        RegisterClassA(&wc);
    });
}

} // namespace

// A std::string may not be built from a null pointer, so null is replaced first.
CPropertyItem::CPropertyItem(UINT kind, LPCSTR name, LPCSTR value)
    : m_kind(kind), m_name(name != nullptr ? name : ""), m_value(value != nullptr ? value : "")
{
}

HPROPERTY PropCreateCategory(LPCSTR name)
{
    // Running out of memory becomes null, which AddItem takes and answers with null, so a caller
    // may nest the two calls.
    try {
        return new CPropertyItem(PLK_CATEGORY, name, nullptr);
    }
    catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HPROPERTY PropCreateReadOnlyItem(LPCSTR name, LPCSTR value)
{
    try {
        return new CPropertyItem(PLK_READONLY, name, value);
    }
    catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CPropertyListCtrl::~CPropertyListCtrl()
{
    // The window may outlive this object. It is emptied while the rows still exist, as the members
    // are destroyed only after this body, and then gets its own procedure back.
    if (m_hWnd != nullptr && IsWindow()) {
        HideTip();
        DefWindowProc(LB_RESETCONTENT, 0, 0); // it holds pointers to the rows
        UnsubclassWindow(TRUE);
    }
    if (m_tip != nullptr)
        ::DestroyWindow(m_tip);
    if (m_bold != nullptr)
        DeleteObject(m_bold);
}

BOOL CPropertyListCtrl::SubclassWindow(HWND listBox)
{
    // A longer class name is cut to 15 characters, which still cannot equal the seven of
    // "ListBox".
    char name[16] = {};
    if (::GetClassNameA(listBox, name, sizeof name) == 0 || strcasecmp(name, WC_LISTBOXA) != 0)
        return FALSE;
    if (!CWindowImplBaseT::SubclassWindow(listBox))
        return FALSE;
    // Has to follow the subclassing, because Font asks the attached window for its font.
    UpdateFonts();
    return TRUE;
}

// Refills the list box from m_rows instead of patching it. With the categories all expanded, each
// row has an entry again, so turning PLS_EX_CATEGORIZED off cannot leave rows hidden with no way
// to open them.
DWORD CPropertyListCtrl::SetExtendedListStyle(DWORD style)
{
    const DWORD old = m_style;
    m_style = style;
    if (m_hWnd != nullptr) {
        HideTip();
        // Sent past OnResetContent, which would delete the very rows that are put back below.
        DefWindowProc(LB_RESETCONTENT, 0, 0);
        for (const auto& row : m_rows) {
            row->m_expanded = true;
            DefWindowProc(LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(row.get()));
        }
        // The style decides Indent, and the extent is built on it.
        UpdateExtent();
    }
    return old;
}

void CPropertyListCtrl::ResetContent()
{
    // Goes through the window so that OnResetContent does the work, the same as when other code
    // sends the message.
    SendMessage(LB_RESETCONTENT, 0, 0);
}

HPROPERTY CPropertyListCtrl::AddItem(HPROPERTY property)
{
    // A row already in the list is refused before the unique_ptr below takes it; otherwise leaving
    // here would delete a row that m_rows still owns.
    if (property == nullptr || m_known.count(property) != 0)
        return nullptr;
    // From here on each failure deletes the row, so the caller must not use the pointer after a
    // null answer.
    std::unique_ptr<CPropertyItem> row(property);
    if (m_hWnd == nullptr || !IsWindow())
        return nullptr;
    // Shown unless the category it comes under is collapsed.
    bool shown = true;
    if (property->Kind() == PLK_READONLY) {
        // The nearest category before the end is the one the item comes under. With no category
        // the item is shown.
        for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
            if ((*it)->Kind() == PLK_CATEGORY) {
                shown = (*it)->m_expanded;
                break;
            }
        }
    }
    try {
        // The row is made known before the list box hears of it, because OnDrawItem skips a
        // pointer that m_known lacks and the insert may lead to painting.
        m_known.insert(property);
        m_rows.push_back(std::move(row));
    }
    catch (const std::bad_alloc&) {
        m_known.erase(property);
        return nullptr;
    }
    // Index -1 puts the row after the last one shown, which is its place because it is also the
    // last in m_rows. Unlike LB_ADDSTRING, LB_INSERTSTRING never sorts. Both error answers, LB_ERR
    // and LB_ERRSPACE, are negative.
    if (shown && DefWindowProc(LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(property)) < 0) {
        m_known.erase(property);
        m_rows.pop_back();
        return nullptr;
    }
    // Rows under a collapsed category are measured too, so the columns stay put when it opens.
    MeasureRow(*property);
    HideTip();
    UpdateExtent();
    return property;
}

// Rows ----------------------------------------------------------------------------------------------

const CPropertyItem* CPropertyListCtrl::RowOf(ULONG_PTR data) const
{
    // The value is only compared as an address until m_known confirms it, so foreign item data
    // gives null and is not read through.
    const auto* row = reinterpret_cast<const CPropertyItem*>(data);
    return m_known.count(row) != 0 ? row : nullptr;
}

const CPropertyItem* CPropertyListCtrl::ShownRow(int index) const
{
    auto* self = const_cast<CPropertyListCtrl*>(this);
    const LRESULT data = self->DefWindowProc(LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    // An index out of range, or the -1 that LB_GETCURSEL gives for no selection, ends here as
    // null, so callers pass that answer on unchecked.
    return data == LB_ERR ? nullptr : RowOf(static_cast<ULONG_PTR>(data));
}

// A linear search, which answers m_rows.size() for a row that is not there.
size_t CPropertyListCtrl::IndexOf(const CPropertyItem* row) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].get() == row)
            return i;
    }
    return m_rows.size();
}

void CPropertyListCtrl::SetExpanded(int index, bool expanded)
{
    const CPropertyItem* shown = ShownRow(index);
    // The test for the same state also keeps an expanded category from having its rows inserted
    // twice.
    if (shown == nullptr || shown->Kind() != PLK_CATEGORY || shown->m_expanded == expanded)
        return;
    HideTip();
    // ShownRow gives a const row, so the same row is fetched through its owner to be changed. It
    // is there, because m_known and m_rows hold the same rows.
    CPropertyItem* category = m_rows[IndexOf(shown)].get();
    category->m_expanded = expanded;
    if (expanded) {
        // List box indexes and m_rows indexes differ once a category is collapsed, so they are
        // counted apart. For a category at list index 3 and m_rows index 5 with two items, rows 6
        // and 7 go in at 4 and 5.
        int at = index;
        for (size_t i = IndexOf(category) + 1; i < m_rows.size() && m_rows[i]->Kind() != PLK_CATEGORY; ++i)
            DefWindowProc(LB_INSERTSTRING, static_cast<WPARAM>(++at), reinterpret_cast<LPARAM>(m_rows[i].get()));
    } else {
        // Each deletion moves the next row up to index + 1, so the same index is asked again until
        // a category or the end of the list comes.
        for (const CPropertyItem* next = ShownRow(index + 1); next != nullptr && next->Kind() != PLK_CATEGORY;
             next = ShownRow(index + 1))
            DefWindowProc(LB_DELETESTRING, static_cast<WPARAM>(index + 1), 0);
    }
    RECT rect;
    // The category's own entry was not touched, so its row is invalidated here to have the +/-
    // drawn anew.
    if (DefWindowProc(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)) != LB_ERR)
        InvalidateRect(&rect, FALSE);
}

void CPropertyListCtrl::MeasureRow(const CPropertyItem& row)
{
    const bool category = row.Kind() == PLK_CATEGORY;
    // Categories are measured in bold and kept apart, so that a long category name does not widen
    // the name column. These widths only grow here; UpdateFonts and ForgetRows set them back to 0.
    int& widest = category ? m_widestCategory : m_widestName;
    widest = std::max(widest, TextWidth(row.Name(), category));
    if (!category)
        m_widestValue = std::max(m_widestValue, TextWidth(row.Value(), false));
}

// The categories' bold face of the list's font, and the widths measured with them.
void CPropertyListCtrl::UpdateFonts()
{
    if (m_bold != nullptr)
        DeleteObject(m_bold);
    LOGFONTA font{};
    GetObjectA(Font(), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    m_bold = CreateFontIndirectA(&font);
    // The widths start from 0 so that a smaller font can shrink them. The new bold font must exist
    // by now, as TextWidth measures categories with it.
    m_widestName = m_widestValue = m_widestCategory = 0;
    for (const auto& row : m_rows)
        MeasureRow(*row);
    UpdateExtent();
}

void CPropertyListCtrl::ForgetRows()
{
    // Call this only once the list box is empty, since its entries point to these rows. A splitter
    // place the user dragged, m_nameWidth, is kept.
    m_known.clear();
    m_rows.clear();
    m_widestName = 0;
    m_widestValue = 0;
    m_widestCategory = 0;
}

// Geometry ------------------------------------------------------------------------------------------

HFONT CPropertyListCtrl::Font() const
{
    auto* self = const_cast<CPropertyListCtrl*>(this);
    return ListFont(reinterpret_cast<HFONT>(self->DefWindowProc(WM_GETFONT, 0, 0)));
}

int CPropertyListCtrl::Indent() const
{
    return Categorized() ? kGlyphColumn : 0;
}

int CPropertyListCtrl::NameWidth() const
{
    if (m_nameWidth >= 0)
        return m_nameWidth;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // With categories the least is 16 + 48 = 64. A widest name of 80 asks for 16 + 80 + 8 + 2 =
    // 106, which a client 300 wide allows (half is 150) and one 180 wide cuts to 90. In a client
    // 100 wide the upper bound is raised from 50 to 64, since std::clamp needs its bounds in
    // order.
    const int least = Indent() + 4 * kMinColumn;
    return std::clamp(Indent() + m_widestName + 2 * kCellPadding + 2, least, std::max<int>(least, client.right / 2));
}

int CPropertyListCtrl::TextWidth(const std::string& text, bool bold) const
{
    // Measures the text as it is drawn, cut and with its ellipsis, so that widths and painting
    // agree.
    const std::string shown = Shown(text);
    CDrawContext context;
    context.SelectFont(bold && m_bold != nullptr ? m_bold : Font());
    RECT rect{0, 0, 0, 0};
    context.DrawText(shown.c_str(), static_cast<int>(shown.size()), rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return rect.right;
}

void CPropertyListCtrl::UpdateExtent()
{
    int extent = 0;
    if (m_widestCategory > 0)
        extent = Indent() + m_widestCategory + 2 * kCellPadding;
    // The rows are searched because m_widestValue is also 0 when the values are all empty. For a
    // name column of 106 and a widest value of 200 the extent is 106 + 200 + 8 + 2 = 316, unless a
    // category needs more.
    if (std::any_of(m_rows.begin(), m_rows.end(), [](const auto& row) { return row->Kind() == PLK_READONLY; }))
        extent = std::max(extent, NameWidth() + m_widestValue + 2 * kCellPadding + 2);
    DefWindowProc(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
}

CPropertyListCtrl::RowPlace CPropertyListCtrl::PlaceOf(int index) const
{
    RowPlace place;
    auto* self = const_cast<CPropertyListCtrl*>(this);
    RECT rect;
    const CPropertyItem* row = ShownRow(index);
    // On failure the place keeps its defaults, index -1 and a null row, and callers test the row.
    if (row == nullptr ||
        self->DefWindowProc(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
        return place;
    place.index = index;
    place.row = row;
    place.rect = rect;
    const int middle = (rect.top + rect.bottom) / 2;
    if (row->Kind() == PLK_CATEGORY) {
        if (Categorized()) {
            // For a row at left 0 from top 0 to bottom 20, the middle is 10 and the glyph spans 2
            // to 13 across and 5 to 16 down.
            const int left = rect.left + (kGlyphColumn - kGlyphSize) / 2;
            place.glyph = RECT{left, middle - kGlyphSize / 2, left + kGlyphSize, middle - kGlyphSize / 2 + kGlyphSize};
        }
        place.name = RECT{rect.left + Indent() + kCellPadding, rect.top, rect.right - kCellPadding, rect.bottom};
    } else {
        // Counted from the row's own left edge, so the columns move with the row when the list is
        // scrolled sideways.
        const int split = rect.left + NameWidth();
        place.name = RECT{rect.left + Indent() + kCellPadding, rect.top, split - kCellPadding, rect.bottom};
        place.value = RECT{split + kCellPadding, rect.top, rect.right - kCellPadding, rect.bottom};
    }
    return place;
}

CPropertyListCtrl::RowPlace CPropertyListCtrl::PlaceAt(POINT point) const
{
    auto* self = const_cast<CPropertyListCtrl*>(this);
    const LRESULT hit =
        self->DefWindowProc(LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    // The list box answers the nearest item even for a point outside its client area and says so
    // in the high word; that counts as no row.
    if (HIWORD(static_cast<DWORD_PTR>(hit)) != 0)
        return RowPlace{};
    return PlaceOf(static_cast<int>(LOWORD(static_cast<DWORD_PTR>(hit))));
}

// The popup -----------------------------------------------------------------------------------------

void CPropertyListCtrl::HideTip()
{
    if (m_tip != nullptr && ::IsWindowVisible(m_tip))
        ::ShowWindow(m_tip, SW_HIDE);
    // The window is kept for later use, but forgetting the cell lets UpdateTip show it again for
    // the same one.
    m_tipIndex = -1;
    m_tipCell = 0;
}

void CPropertyListCtrl::UpdateTip(POINT point)
{
    const RowPlace place = PlaceAt(point);
    int cell = 0;
    if (place.row != nullptr && PtInRect(&place.name, point))
        cell = 1;
    else if (place.row != nullptr && place.row->Kind() == PLK_READONLY && PtInRect(&place.value, point))
        cell = 2;
    if (cell == 0) {
        HideTip();
        return;
    }
    // Already showing this cell, so further moves within it cost no measuring.
    if (place.index == m_tipIndex && cell == m_tipCell)
        return;
    const bool bold = place.row->Kind() == PLK_CATEGORY;
    const std::string& text = cell == 1 ? place.row->Name() : place.row->Value();
    const RECT& where = cell == 1 ? place.name : place.value;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // A cell can reach past the visible part of the list, so the nearer of the two edges counts.
    const int right = std::min<int>(where.right, client.right);
    // The row shows the text whole only if it starts in view, ends before that edge, has no line
    // breaks and is not cut by Shown. A text 90 wide in a cell from 20 to 98 would end at 110, so
    // it gets the popup.
    const bool whole = where.left >= client.left && where.left + TextWidth(text, bold) <= right &&
                       text.find_first_of("\r\n") == std::string::npos && text.size() <= kMaxShownBytes;
    if (whole) {
        HideTip();
        return;
    }

    RegisterTipClass();
    const std::string shown = Shown(text);
    // The popup is owned by the list's top-level window and is destroyed with it, so a handle that
    // is not null may still be dead.
    if (m_tip == nullptr || !::IsWindow(m_tip)) {
        m_tip = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, WC_PROPERTYTIPA, "",
                                  WS_POPUP | WS_BORDER, 0, 0, 0, 0, ::GetAncestor(m_hWnd, GA_ROOT), nullptr, nullptr,
                                  nullptr);
        if (m_tip == nullptr)
            return;
    }
    HFONT font = bold && m_bold != nullptr ? m_bold : Font();
    ::SendMessageA(m_tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SetWindowTextA(m_tip, shown.c_str());
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    CDrawContext measure;
    measure.SelectFont(font);
    RECT size{0, 0, std::min(kTipMaxWidth, screenWidth - 2 * kTipPadding), 0};
    measure.DrawText(shown.c_str(), static_cast<int>(shown.size()), size, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // Adds the padding that TipProc takes off again when it paints: text of 200 by 30 needs a
    // client area of 208 by 38, and the border comes on top.
    RECT frame{0, 0, size.right + 2 * kTipPadding, size.bottom + 2 * kTipPadding};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
    const int width = std::min<int>(frame.right - frame.left, screenWidth);
    const int height = std::min<int>(frame.bottom - frame.top, screenHeight);
    // Moves back by the padding and a border of one pixel, so the popup's text starts where the
    // cell's does: for a cell at 20 the window is at 15. A cell scrolled off to the left counts
    // from the client edge.
    POINT at{std::max<int>(where.left, client.left) - kTipPadding - 1, place.rect.top};
    ::ClientToScreen(m_hWnd, &at);
    // Keeps the whole popup on the primary screen; the inner std::max keeps the upper bound from
    // falling below 0.
    at.x = std::clamp<int>(at.x, 0, std::max(0, screenWidth - width));
    at.y = std::clamp<int>(at.y, 0, std::max(0, screenHeight - height));
    ::SetWindowPos(m_tip, HWND_TOP, at.x, at.y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_tipIndex = place.index;
    m_tipCell = cell;
    // One request gives one WM_MOUSELEAVE, so it is made once and again only after OnMouseLeave
    // clears the flag.
    if (!m_tracking) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
        m_tracking = TrackMouseEvent(&track) != FALSE;
    }
}

// Messages ------------------------------------------------------------------------------------------

LRESULT CPropertyListCtrl::OnMeasureItem(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    CDrawContext context;
    context.SelectFont(Font());
    measure->itemHeight = static_cast<UINT>(context.LineHeight() + kRowPadding);
    return TRUE;
}

LRESULT CPropertyListCtrl::OnDrawItem(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    CDrawContext* context = DrawContextFromHdc(draw.hDC);
    if (context == nullptr)
        return TRUE;
    // An empty list box sends item -1 just to have its focus shown.
    if (draw.itemID == static_cast<UINT>(-1)) {
        if ((draw.itemState & ODS_FOCUS) != 0)
            context->FocusRect(draw.rcItem);
        return TRUE;
    }
    const CPropertyItem* row = RowOf(draw.itemData);
    const RowPlace place = PlaceOf(static_cast<int>(draw.itemID));
    // The item data and the row found at the index must agree, as the cells below come from the
    // index.
    if (row == nullptr || place.row != row)
        return TRUE;
    const bool category = row->Kind() == PLK_CATEGORY;
    const bool enabled = (draw.itemState & ODS_DISABLED) == 0;
    const bool focused = ::GetFocus() == m_hWnd;
    // Without focus the selection is marked only under PLS_EX_SHOWSELALWAYS, and then in the paler
    // COLOR_3DLIGHT.
    const bool marked = (draw.itemState & ODS_SELECTED) != 0 && (focused || (m_style & PLS_EX_SHOWSELALWAYS) != 0);
    const COLORREF face =
        GetSysColor(marked ? (focused ? COLOR_HIGHLIGHT : COLOR_3DLIGHT) : (category ? COLOR_BTNFACE : COLOR_WINDOW));
    const COLORREF ink = GetSysColor(!enabled            ? COLOR_GRAYTEXT
                                     : marked && focused ? COLOR_HIGHLIGHTTEXT
                                                         : COLOR_WINDOWTEXT);
    const RECT& rect = draw.rcItem;
    context->FillRect(rect, face);
    context->SetBkMode(TRANSPARENT);
    context->SetTextColor(ink);
    const COLORREF grid = GetSysColor(COLOR_3DLIGHT);
    if (category) {
        if (Categorized()) {
            context->FillRect(place.glyph, GetSysColor(COLOR_WINDOW));
            context->FrameRect(place.glyph, GetSysColor(COLOR_BTNSHADOW));
            RECT mark = place.glyph;
            InflateRect(&mark, -2, -2);
            context->DrawGlyph(row->m_expanded ? Glyph::Minus : Glyph::Plus, mark,
                               GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        }
        context->SelectFont(m_bold != nullptr ? m_bold : Font());
        const std::string name = Shown(row->Name());
        RECT cell = place.name;
        context->DrawText(name.c_str(), static_cast<int>(name.size()), cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    } else {
        context->SelectFont(Font());
        const int split = rect.left + NameWidth();
        context->Line(POINT{split, rect.top}, POINT{split, rect.bottom - 1}, grid);
        context->Line(POINT{rect.left, rect.bottom - 1}, POINT{rect.right - 1, rect.bottom - 1}, grid);
        const std::string name = Shown(row->Name());
        const std::string value = Shown(row->Value());
        RECT cell = place.name;
        context->DrawText(name.c_str(), static_cast<int>(name.size()), cell,
                          DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        cell = place.value;
        // Unlike the name, the value gets no end ellipsis: the extent covers the widest value, so
        // the rest can be scrolled into view.
        context->DrawText(value.c_str(), static_cast<int>(value.size()), cell,
                          DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if ((draw.itemState & ODS_FOCUS) != 0)
        context->FocusRect(rect);
    return TRUE;
}

LRESULT CPropertyListCtrl::OnDeleteItem(UINT, WPARAM, LPARAM, BOOL&)
{
    return TRUE; // the rows are the kit's; they go with ResetContent or the kit
}

LRESULT CPropertyListCtrl::OnResetContent(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    HideTip();
    // The list box is emptied before ForgetRows deletes the rows it points to, and the extent then
    // falls to 0.
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    ForgetRows();
    UpdateExtent();
    return result;
}

LRESULT CPropertyListCtrl::OnGetRow(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    auto* info = reinterpret_cast<PLROWINFOA*>(lParam);
    const CPropertyItem* row = ShownRow(static_cast<int>(wParam));
    if (info == nullptr || info->cbSize != sizeof(PLROWINFOA) || row == nullptr)
        return FALSE;
    info->kind = row->Kind();
    info->expanded = row->Kind() == PLK_CATEGORY && row->m_expanded;
    // The lengths are those of the full texts, without the zero, so a caller can ask with null
    // buffers first and then allocate one byte more.
    info->nameLength = static_cast<int>(row->Name().size());
    info->valueLength = static_cast<int>(row->Value().size());
    const auto copy = [](const std::string& text, LPSTR buffer, int size) {
        if (buffer == nullptr || size <= 0)
            return;
        // One byte is left for the zero: a buffer of 5 gets "Expo" from "Exposure".
        const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
    };
    copy(row->Name(), info->name, info->cchName);
    copy(row->Value(), info->value, info->cchValue);
    return TRUE;
}

LRESULT CPropertyListCtrl::OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    HideTip();
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const RowPlace place = PlaceAt(point);
    // With the name column at 106 and the row at left 0, a press from 103 to 109 takes the
    // splitter. The list box does not see that press, so the selection stays and the focus is set
    // here.
    if (place.row != nullptr && place.row->Kind() == PLK_READONLY &&
        std::abs(point.x - (place.rect.left + NameWidth())) <= kSplitterGrip) {
        m_dragging = true;
        if (::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        ::SetCapture(m_hWnd);
        return 0;
    }
    // The list box notifies its parent of the click, and the parent may destroy the window or
    // detach it. The category is toggled only if the same window is still attached.
    HWND window = m_hWnd;
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    if (!::IsWindow(window) || m_hWnd != window)
        return result;
    // A single press must hit the glyph, while a double click counts anywhere on the category's
    // row.
    if (Categorized() && place.row != nullptr && place.row->Kind() == PLK_CATEGORY &&
        (message == WM_LBUTTONDBLCLK || PtInRect(&place.glyph, point)))
        SetExpanded(place.index, !place.row->m_expanded);
    return result;
}

LRESULT CPropertyListCtrl::OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (m_dragging) {
        // The rows' left edge: where the list is scrolled to.
        RECT first{};
        DefWindowProc(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        const int least = Indent() + kMinColumn;
        // The place is stored relative to the row's left edge. In a client 300 wide scrolled by
        // 40, first.left is -40, so x = 100 gives 140 and the limit is 300 + 40 - 12 = 328, which
        // is 288 on screen.
        m_nameWidth =
            std::clamp<int>(point.x - first.left, least, std::max<int>(least, client.right - first.left - kMinColumn));
        UpdateExtent();
        Invalidate(FALSE);
        return 0;
    }
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    // No popup while the button is held, when the list box is following the selection. The window
    // may also be gone after the call above.
    if ((wParam & MK_LBUTTON) == 0 && m_hWnd != nullptr)
        UpdateTip(point);
    return result;
}

LRESULT CPropertyListCtrl::OnButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (!m_dragging)
        return DefWindowProc(message, wParam, lParam);
    // Cleared before the release, which sends WM_CAPTURECHANGED back to this window.
    m_dragging = false;
    ::ReleaseCapture();
    return 0;
}

LRESULT CPropertyListCtrl::OnCaptureChanged(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    // Losing the capture to another window ends the drag, since no button-up will come here.
    if (reinterpret_cast<HWND>(lParam) != m_hWnd)
        m_dragging = false;
    handled = FALSE;
    return 0;
}

LRESULT CPropertyListCtrl::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&)
{
    // The leave message uses up the tracking request, so the next popup has to ask again.
    m_tracking = false;
    HideTip();
    return 0;
}

LRESULT CPropertyListCtrl::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    HideTip();
    // Keys go on to the list box unless they turn out to be a category's, below.
    handled = FALSE;
    if (!Categorized())
        return 0;
    const int selected = static_cast<int>(DefWindowProc(LB_GETCURSEL, 0, 0));
    const CPropertyItem* row = ShownRow(selected);
    if (row == nullptr || row->Kind() != PLK_CATEGORY)
        return 0;
    switch (wParam) {
    case VK_LEFT:
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        SetExpanded(selected, false);
        break;
    case VK_RIGHT:
    case VK_ADD:
    case VK_OEM_PLUS:
        SetExpanded(selected, true);
        break;
    case VK_RETURN:
        SetExpanded(selected, !row->m_expanded);
        break;
    default:
        return 0;
    }
    // Set even when the category was already in that state, so Left on a collapsed one does not go
    // on to move the selection.
    handled = TRUE;
    return 0;
}

LRESULT CPropertyListCtrl::OnChar(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    // The characters of the keys that collapse and expand are theirs.
    const CPropertyItem* row = ShownRow(static_cast<int>(DefWindowProc(LB_GETCURSEL, 0, 0)));
    // '=' is included because the VK_OEM_PLUS key gives it without Shift on a US keyboard. The
    // list box would otherwise take these characters as a search.
    handled = Categorized() && row != nullptr && row->Kind() == PLK_CATEGORY &&
              (wParam == '+' || wParam == '-' || wParam == '=' || wParam == '\r');
    return 0;
}

LRESULT CPropertyListCtrl::OnGetDlgCode(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    LRESULT code = DefWindowProc(message, wParam, lParam);
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    // A dialog passes the key message it is about to handle; a null lParam is the general question
    // and gets the list box's own answer.
    if (Categorized() && msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        const CPropertyItem* row = ShownRow(static_cast<int>(DefWindowProc(LB_GETCURSEL, 0, 0)));
        if (row != nullptr && row->Kind() == PLK_CATEGORY)
            code |= DLGC_WANTMESSAGE; // Enter toggles the category rather than pressing the default button
    }
    return code;
}

LRESULT CPropertyListCtrl::OnSetFont(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    // Comes after the list box has stored the new font, because Font reads it back from there.
    UpdateFonts();
    return result;
}

LRESULT CPropertyListCtrl::OnLayoutChange(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // Sizing and scrolling move the cells away from under the popup.
    HideTip();
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    // Until the splitter is dragged, the name column is limited to half the client width, so a new
    // size can change the extent.
    if (message == WM_SIZE && m_hWnd != nullptr)
        UpdateExtent();
    return result;
}

LRESULT CPropertyListCtrl::OnFocusChange(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // The popup is topmost and would stay above the window that took the focus.
    if (message == WM_KILLFOCUS)
        HideTip();
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    if (m_hWnd != nullptr)
        Invalidate(FALSE); // the selection's colour follows the focus
    return result;
}

LRESULT CPropertyListCtrl::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
{
    if (m_tip != nullptr) {
        ::DestroyWindow(m_tip);
        // Nulled so that the destructor does not destroy the popup a second time.
        m_tip = nullptr;
    }
    m_tipIndex = -1;
    // The message goes on, so the list box can do its own cleaning up.
    handled = FALSE;
    return 0;
}
