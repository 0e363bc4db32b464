// The property sheet window (PropertySheet.h says what it does) and the host's part around it.
#include "platform/ui/PropertySheet.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "platform/ui/Bitmap.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Display.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PropertySheetPages.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/controls/ButtonControl.h"

using namespace WindowSystem;

namespace {

// Layout, in dialog units: the margins around the tab control and the buttons (at the sides 4, so
// that with the tab control's border a page sits at most 11 pixels in from the sheet's edges),
// the buttons' size and the gap between them.
constexpr int kSideMargin = 4;
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

// The sheet's controls; Layout places them. The tab control is last, at the bottom of the
// z-order, so that the pages, put on top, are painted over it and come first in the tab order.
// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text     id                class           style
    {"OK",      IDOK,             "Button",       WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 0, 0, 0},
    {"Cancel",  IDCANCEL,         "Button",       WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0},
    {"&Apply",  ID_APPLY_NOW,     "Button",       WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0, 0, 0, 0},
    {"Help",    IDHELP,           "Button",       WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0, 0, 0, 0},
    {nullptr,   ID_PROPSHEET_TAB, WC_TABCONTROLA, WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS, 0, 0, 0, 0},
};
// clang-format on
constexpr int kButtons[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};

// One page of the sheet. Its position in Sheet::pages equals the index of its tab, which the code
// that adds and removes pages keeps true.
struct SheetPage
{
    // As the caller passed it; SetCurrent compares it to find a page by handle.
    HPROPSHEETPAGE handle = nullptr;
    std::shared_ptr<CSheetPage> page;
    // Null until the page is first shown, as dialogs are made on demand.
    HWND window = nullptr;
    bool changed = false;
};

// The state behind a sheet window. PropertySheetA owns it until InitSheet stores it in DWLP_USER;
// from then on the window does, and CloseSheet deletes it. A message sent to a page can run code
// that destroys the sheet, so functions fetch this pointer again through SheetOf after sending.
struct Sheet
{
    std::string caption;
    std::vector<SheetPage> pages;
    // Index of the page shown, -1 for none.
    int current = -1;
    int start = 0;
    SIZE pageUnits{0, 0};       // the largest page template
    HIMAGELIST icons = nullptr; // the tabs' icons, when a page has one
    // The window outlives this: the sheet just stops reacting, and its owner destroys it after
    // PSM_GETCURRENTPAGEHWND has answered 0.
    bool closed = false;        // by OK or Cancel
    bool* adopted = nullptr;    // set when the sheet's window takes this state
};

// Null when the window is gone, before InitSheet has stored the state and after CloseSheet has
// cleared it.
Sheet* SheetOf(HWND sheet)
{
    return IsWindow(sheet) ? reinterpret_cast<Sheet*>(GetWindowLongPtrA(sheet, DWLP_USER)) : nullptr;
}

LPCDLGTEMPLATEA TemplateOf(const PROPSHEETPAGEA& page)
{
    if ((page.dwFlags & PSP_DLGINDIRECT) != 0)
        return page.pResource;
    return FindDialogTemplate(page.hInstance, page.pszTemplate);
}

// The tab's icon of a page: PSP_USEHICON's, or PSP_USEICONID's resource loaded (owned then: the
// caller destroys it); null for none.
HICON IconOf(const PROPSHEETPAGEA& page, bool& owned)
{
    owned = false;
    if ((page.dwFlags & PSP_USEHICON) != 0)
        return page.hIcon;
    if ((page.dwFlags & PSP_USEICONID) == 0)
        return nullptr;
    owned = true;
    return LoadIconA(page.hInstance, page.pszIcon);
}

std::string TitleOf(const PROPSHEETPAGEA& page)
{
    // A title given as a resource number gives an empty string here; the dialog's caption is used
    // just when PSP_USETITLE is absent.
    if ((page.dwFlags & PSP_USETITLE) != 0)
        return page.pszTitle != nullptr && !IS_INTRESOURCE(page.pszTitle) ? page.pszTitle : "";
    LPCDLGTEMPLATEA dialog = TemplateOf(page);
    return dialog != nullptr && dialog->caption != nullptr ? dialog->caption : "";
}

// What the dialog procedure answers for a message handled: through DWLP_MSGRESULT.
INT_PTR Answer(HWND sheet, LRESULT result)
{
    SetWindowLongPtrA(sheet, DWLP_MSGRESULT, result);
    return TRUE;
}

// Sends a WM_NOTIFY in the sheet's name and returns the page's answer. A page without a window
// answers 0, which reads as consent in each use here, so pages that were never opened do not hold
// up Apply or Cancel.
LRESULT Notify(HWND sheet, HWND page, UINT code, LPARAM value = 0)
{
    if (page == nullptr)
        return 0;
    PSHNOTIFY notify{NMHDR{sheet, 0, code}, value};
    return SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// The tab control's display area, in the sheet's client coordinates.
RECT PageArea(HWND sheet)
{
    HWND tab = GetDlgItem(sheet, ID_PROPSHEET_TAB);
    RECT area;
    GetClientRect(tab, &area);
    // FALSE turns the control's rectangle into its display area; Layout uses TRUE for the reverse.
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    // The rectangle is mapped as two points, its top left and bottom right corners.
    MapWindowPoints(tab, sheet, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

// Sizes the sheet to hold the largest page in the tab control's display area, with the buttons
// in a row under it at the right, and centres it on its owner (or the screen).
void Layout(HWND sheet, const Sheet& state)
{
    // The rectangle just carries four separate measures: MapDialogRect scales left and right
    // horizontally, top and bottom vertically, so widths sit in the first pair of fields and
    // heights in the second.
    RECT units{kSideMargin, kMargin, kButtonWidth, kButtonHeight};
    MapDialogRect(sheet, &units);
    const int margin = units.left;
    const int marginY = units.top;
    const int buttonWidth = units.right;
    const int buttonHeight = units.bottom;
    RECT gap{kButtonGap, 0, 0, 0};
    MapDialogRect(sheet, &gap);

    RECT page{0, 0, state.pageUnits.cx, state.pageUnits.cy};
    MapDialogRect(sheet, &page);
    HWND tab = GetDlgItem(sheet, ID_PROPSHEET_TAB);
    RECT tabRect = page;
    // Grows the page's rectangle to the tab control needed around it. Its left and top may move
    // off zero, so only differences are used below.
    SendMessageA(tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tabRect));
    // Four buttons and the three gaps between them: with 75 pixel buttons and gaps of 6 the row is
    // 4 * 75 + 3 * 6 = 318 wide.
    const int row =
        static_cast<int>(std::size(kButtons)) * buttonWidth + (static_cast<int>(std::size(kButtons)) - 1) * gap.left;
    // The wider of the tab control and the button row decides, so small pages do not cut the
    // buttons off.
    const int width = std::max<int>(tabRect.right - tabRect.left, row) + 2 * margin;
    const int tabHeight = tabRect.bottom - tabRect.top;
    const int height = marginY + tabHeight + marginY + buttonHeight + marginY;
    MoveWindow(tab, margin, marginY, width - 2 * margin, tabHeight, FALSE);
    // Starts so that the last button ends at the right margin: width 400, margin 6 and row 318
    // give x = 76, and 76 + 318 = 394.
    int x = width - margin - row;
    for (int id : kButtons) {
        MoveWindow(GetDlgItem(sheet, id), x, marginY + tabHeight + marginY, buttonWidth, buttonHeight, FALSE);
        x += buttonWidth + gap.left;
    }

    // width and height are the client area so far; the frame and caption are added around it.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(sheet, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(sheet, GWL_EXSTYLE)));
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND owner = GetWindow(sheet, GW_OWNER);
    // A hidden owner is no help for placing, so the screen is used then.
    if (owner != nullptr && IsWindowVisible(owner))
        GetWindowRect(owner, &over);
    // Kept from going negative when the sheet is larger than what it is centred on: a frame 1000
    // wide over a screen of 800 would start at -100 and starts at 0 instead.
    const int left = std::max<int>(0, (over.left + over.right - frameWidth) / 2);
    const int top = std::max<int>(0, (over.top + over.bottom - frameHeight) / 2);
    SetWindowPos(sheet, nullptr, left, top, frameWidth, frameHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Makes the page's dialog when it has none yet; false when it cannot be made.
bool MakePageWindow(HWND sheet, int index)
{
    Sheet* state = SheetOf(sheet);
    if (state == nullptr)
        return false;
    SheetPage& entry = state->pages[static_cast<size_t>(index)];
    if (entry.window != nullptr)
        return true;
    // Holds the page through the calls below, during which its entry may leave the list.
    std::shared_ptr<CSheetPage> page = entry.page;
    PROPSHEETPAGEA* copy = page->Copy();
    // The page's callback can refuse creation by answering 0; ShowPage then removes the page.
    if ((copy->dwFlags & PSP_USECALLBACK) != 0 && copy->pfnCallback != nullptr &&
        copy->pfnCallback(nullptr, PSPCB_CREATE, copy) == 0)
        return false;
    LPCDLGTEMPLATEA found = TemplateOf(*copy);
    if (found == nullptr)
        return false;
    // Changed in a copy, as the template belongs to the page. A page may be designed as a popup
    // with a caption; here it becomes a bare child. WS_VISIBLE is dropped so that it stays hidden
    // until ShowPage shows it, and DS_CONTROL lets the Tab key move through its controls as part
    // of the sheet.
    DLGTEMPLATE child = *found;
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_DISABLED |
                                   DS_MODALFRAME | DS_CENTER | DS_ABSALIGN)) |
                  WS_CHILD | DS_CONTROL | DS_3DLOOK;
    child.dwExtendedStyle &= ~WS_EX_DLGMODALFRAME;
    child.x = 0;
    child.y = 0;
    HWND window =
        CreateDialogIndirectParamA(copy->hInstance, &child, sheet, copy->pfnDlgProc, reinterpret_cast<LPARAM>(copy));
    // The page's WM_INITDIALOG has run by now and may have destroyed the sheet or changed its
    // pages, so neither state nor entry can be used from before.
    state = SheetOf(sheet);
    if (window == nullptr || state == nullptr) {
        if (window != nullptr)
            DestroyWindow(window);
        return false;
    }
    // Searched by page, not by index, since the index may have shifted meanwhile.
    const auto at = std::find_if(state->pages.begin(), state->pages.end(),
                                 [&page](const SheetPage& each) { return each.page == page; });
    if (at == state->pages.end()) {
        DestroyWindow(window);
        return false;
    }
    at->window = window;
    const RECT area = PageArea(sheet);
    SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top, SWP_NOACTIVATE);
    return true;
}

// Takes a page whose dialog cannot be made out of the sheet.
void RemovePage(HWND sheet, int index)
{
    Sheet* state = SheetOf(sheet);
    if (state == nullptr || index < 0 || index >= static_cast<int>(state->pages.size()))
        return;
    // Keeps the page alive past the erase, until it is released below.
    std::shared_ptr<CSheetPage> page = state->pages[static_cast<size_t>(index)].page;
    state->pages.erase(state->pages.begin() + index);
    // Follows the page shown as the list closes up: with page 2 shown, removing page 0 makes it
    // page 1. Removing the page shown leaves none.
    if (state->current > index)
        --state->current;
    else if (state->current == index)
        state->current = -1;
    // The tab goes with the page, so that tab and page indexes still match.
    SendDlgItemMessageA(sheet, ID_PROPSHEET_TAB, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
    ReleaseSheetPage(page);
}

// Shows page index (the next one that can be made when it cannot), without asking the page
// shown; its tab is selected.
void ShowPage(HWND sheet, int index)
{
    Sheet* state = SheetOf(sheet);
    // Each failure removes a page, so the loop ends with a page made or with none left. If page 1
    // of three fails, the next one moves into index 1 and is tried; if the last fails, the clamp
    // steps back to the one before it.
    while (state != nullptr && !state->pages.empty()) {
        index = std::clamp(index, 0, static_cast<int>(state->pages.size()) - 1);
        if (MakePageWindow(sheet, index))
            break;
        RemovePage(sheet, index);
        state = SheetOf(sheet);
    }
    if (state == nullptr)
        return;
    if (state->pages.empty()) {
        state->current = -1;
        return;
    }
    // Read after the loop, because RemovePage may have shifted current.
    HWND old = state->current >= 0 ? state->pages[static_cast<size_t>(state->current)].window : nullptr;
    // Set before the messages below, so that a handler asking for the current page gets the new
    // one.
    state->current = index;
    const SheetPage& shown = state->pages[static_cast<size_t>(index)];
    // The window and the help flag are taken now: the messages below may change the list that
    // shown refers into.
    HWND window = shown.window;
    const bool help = (shown.page->Copy()->dwFlags & PSP_HASHELP) != 0;
    HWND tab = GetDlgItem(sheet, ID_PROPSHEET_TAB);
    // When the user clicked the tab it is already selected; a change made by code still has to
    // select it.
    if (SendMessageA(tab, TCM_GETCURSEL, 0, 0) != index)
        SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    EnableWindow(GetDlgItem(sheet, IDHELP), help ? TRUE : FALSE);
    // Sent while the page is still hidden, so it can fill its controls before they are seen.
    Notify(sheet, window, PSN_SETACTIVE);
    // The handler may have destroyed the page, or the sheet with it.
    if (!IsWindow(window))
        return;
    // Found out before the old page is hidden. Keyboard input would otherwise stay with a control
    // nobody can see, so the focus goes to the tab control.
    const bool focusInOld = old != nullptr && old != window && (GetFocus() == old || IsChild(old, GetFocus()));
    // The new page is shown before the old one is hidden, so the area is not left bare in between.
    ShowWindow(window, SW_SHOWNA);
    if (old != nullptr && old != window)
        ShowWindow(old, SW_HIDE);
    if (focusInOld)
        SetFocus(tab);
}

// Asks the page shown whether it may be left.
bool LeavePage(HWND sheet)
{
    Sheet* state = SheetOf(sheet);
    if (state == nullptr || state->current < 0)
        return true;
    // A nonzero answer to PSN_KILLACTIVE means the page wants to stay, for instance because an
    // entry is not valid.
    return Notify(sheet, state->pages[static_cast<size_t>(state->current)].window, PSN_KILLACTIVE) == 0;
}

// OK (ok) or Apply: true when every page made took it.
bool Apply(HWND sheet, bool ok)
{
    // The page shown has to accept PSN_KILLACTIVE before any page is told to apply.
    if (!LeavePage(sheet))
        return false;
    for (size_t i = 0;; ++i) {
        // Fetched in each round, and the size tested again, as the handler of the previous page
        // may have closed the sheet or changed the list.
        Sheet* state = SheetOf(sheet);
        if (state == nullptr)
            return false;
        if (i >= state->pages.size())
            break;
        const LRESULT answer = Notify(sheet, state->pages[i].window, PSN_APPLY, ok ? TRUE : FALSE);
        // The page that refuses is brought to the front. Pages before it have already been sent
        // PSN_APPLY and get no message to undo it.
        if (answer == PSNRET_INVALID) {
            ShowPage(sheet, static_cast<int>(i));
            return false;
        }
        if (answer == PSNRET_INVALID_NOCHANGEPAGE)
            return false;
    }
    Sheet* state = SheetOf(sheet);
    if (state == nullptr)
        return false;
    // Reached when no page refused; after a refusal the marks and the Apply button stay as they
    // were.
    for (SheetPage& each : state->pages)
        each.changed = false;
    EnableWindow(GetDlgItem(sheet, ID_APPLY_NOW), FALSE);
    // LeavePage told this page that it was being left, but after Apply it stays in view, so it is
    // made active again. After OK the sheet closes and this is left out.
    if (!ok && state->current >= 0)
        Notify(sheet, state->pages[static_cast<size_t>(state->current)].window, PSN_SETACTIVE);
    return true;
}

// Asks the page shown whether cancelling is all right, then tells each page that has a window to
// drop its changes. The window is not destroyed here; the sheet is just marked closed.
void Cancel(HWND sheet)
{
    Sheet* state = SheetOf(sheet);
    if (state == nullptr)
        return;
    if (state->current >= 0 &&
        Notify(sheet, state->pages[static_cast<size_t>(state->current)].window, PSN_QUERYCANCEL) != 0)
        return;
    for (size_t i = 0;; ++i) {
        state = SheetOf(sheet);
        if (state == nullptr)
            return;
        if (i >= state->pages.size())
            break;
        Notify(sheet, state->pages[i].window, PSN_RESET);
    }
    state->closed = true;
}

void Command(HWND sheet, int id)
{
    Sheet* state = SheetOf(sheet);
    // Once closed, further button presses do nothing, so a second OK does not apply again.
    if (state == nullptr || state->closed)
        return;
    switch (id) {
    case IDOK:
        if (Apply(sheet, true)) {
            // Fetched again because the pages' handlers have run since the switch was entered.
            if ((state = SheetOf(sheet)) != nullptr)
                state->closed = true;
        }
        break;
    case IDCANCEL:
        Cancel(sheet);
        break;
    case ID_APPLY_NOW:
        Apply(sheet, false);
        break;
    case IDHELP:
        // The command can also be sent without a click, so the button's enabled state is checked
        // here as well.
        if (state->current >= 0 && IsWindowEnabled(GetDlgItem(sheet, IDHELP)))
            Notify(sheet, state->pages[static_cast<size_t>(state->current)].window, PSN_HELP);
        break;
    default:
        break;
    }
}

// Switches to the page with the given handle or, when that is null, to the page at index. The page
// shown is asked first and can refuse. An unknown handle or an index past the end answers FALSE.
BOOL SetCurrent(HWND sheet, WPARAM index, HPROPSHEETPAGE page)
{
    Sheet* state = SheetOf(sheet);
    if (state == nullptr || state->closed)
        return FALSE;
    int wanted = -1;
    for (size_t i = 0; i < state->pages.size(); ++i) {
        if (page != nullptr ? state->pages[i].handle == page : i == index)
            wanted = static_cast<int>(i);
    }
    if (wanted < 0)
        return FALSE;
    // Already there: the page gets neither PSN_KILLACTIVE nor PSN_SETACTIVE.
    if (wanted == state->current)
        return TRUE;
    if (!LeavePage(sheet))
        return FALSE;
    ShowPage(sheet, wanted);
    state = SheetOf(sheet);
    // ShowPage may end elsewhere: when the last of three pages cannot be made, page 1 is shown and
    // the answer is FALSE.
    return state != nullptr && state->current == wanted;
}

// Acts as a click by sending the button's WM_COMMAND. A disabled button is passed over, so
// PSBTN_APPLYNOW does nothing until a page has reported a change. Unknown codes are ignored.
void PressButton(HWND sheet, WPARAM which)
{
    int id;
    switch (which) {
    case PSBTN_OK:
        id = IDOK;
        break;
    case PSBTN_APPLYNOW:
        id = ID_APPLY_NOW;
        break;
    case PSBTN_CANCEL:
        id = IDCANCEL;
        break;
    case PSBTN_HELP:
        id = IDHELP;
        break;
    default:
        return;
    }
    HWND button = GetDlgItem(sheet, id);
    if (button != nullptr && IsWindowEnabled(button))
        SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
}

// Runs on WM_INITDIALOG and takes over the state that PropertySheetA built. The order matters: the
// state is stored first, then the tabs are added, then the layout is made, then a page is shown.
void InitSheet(HWND sheet, Sheet* state)
{
    // First, because ShowPage and the functions it calls find the state through the window.
    SetWindowLongPtrA(sheet, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    *state->adopted = true;
    // It points to a local variable of PropertySheetA, which is gone once that function returns.
    state->adopted = nullptr;
    SetWindowTextA(sheet, state->caption.c_str());
    HWND tab = GetDlgItem(sheet, ID_PROPSHEET_TAB);
    for (size_t i = 0; i < state->pages.size(); ++i) {
        const PROPSHEETPAGEA& page = *state->pages[i].page->Copy();
        std::string title = TitleOf(page);
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        bool owned = false;
        if (HICON icon = IconOf(page, owned)) {
            // Made at the first page that has an icon, so a sheet without icons has no image list.
            if (state->icons == nullptr) {
                state->icons = ImageList_Create(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                ILC_COLOR32 | ILC_MASK, 1, 1);
                SendMessageA(tab, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(state->icons));
            }
            item.mask |= TCIF_IMAGE;
            item.iImage = ImageList_AddIcon(state->icons, icon);
            // Can go now that the icon has been added to the list; an icon that came with
            // PSP_USEHICON stays the page's.
            if (owned)
                DestroyIcon(icon);
        }
        // Inserted at the page's own index, which ties the tab numbers to the positions in pages.
        SendMessageA(tab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    // Before ShowPage, which fits the page's dialog to the tab control's size at that moment.
    Layout(sheet, *state);
    ShowPage(sheet, state->start);
    HWND first = GetNextDlgTabItem(sheet, nullptr, FALSE);
    // A page may have set the focus itself while it was made or activated, or even destroyed the
    // sheet; the focus is set here just when neither happened.
    if (IsWindow(sheet) && first != nullptr && !IsChild(sheet, GetFocus()))
        SetFocus(first);
}

// Releases every page, shown or not, once their windows are gone, and frees the sheet's state.
void CloseSheet(HWND sheet)
{
    Sheet* state = SheetOf(sheet);
    if (state == nullptr)
        return;
    // Cleared first, so that a message arriving while the pages are released finds no state
    // instead of one half taken apart.
    SetWindowLongPtrA(sheet, DWLP_USER, 0);
    for (const SheetPage& each : state->pages)
        ReleaseSheetPage(each.page);
    if (state->icons != nullptr)
        ImageList_Destroy(state->icons);
    delete state;
}

INT_PTR CALLBACK SheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled ahead of the lookup below, because the state is not stored yet. Messages that arrive
    // earlier still find none and are left to the default handling.
    if (message == WM_INITDIALOG) {
        InitSheet(sheet, reinterpret_cast<Sheet*>(lParam));
        return FALSE; // the focus is set
    }
    Sheet* state = SheetOf(sheet);
    if (state == nullptr)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        // BN_CLICKED is 0, so a command carrying just an id passes as well.
        if (HIWORD(wParam) == BN_CLICKED)
            Command(sheet, LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || header->hwndFrom != GetDlgItem(sheet, ID_PROPSHEET_TAB))
            return FALSE;
        // TRUE keeps the old tab selected. This is where the page shown is asked, so TCN_SELCHANGE
        // below can switch without asking again.
        if (header->code == TCN_SELCHANGING)
            return Answer(sheet, state->closed || !LeavePage(sheet) ? TRUE : FALSE);
        if (header->code == TCN_SELCHANGE)
            ShowPage(sheet, static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
        return Answer(sheet, 0);
    }
    case PSM_SETCURSEL:
        return Answer(sheet, SetCurrent(sheet, wParam, reinterpret_cast<HPROPSHEETPAGE>(lParam)));
    case PSM_CHANGED:
        for (SheetPage& each : state->pages) {
            // The null test matters: pages not yet made have a null window, and a message with a
            // null wParam would match them.
            if (each.window != nullptr && each.window == reinterpret_cast<HWND>(wParam)) {
                each.changed = true;
                if (!state->closed)
                    EnableWindow(GetDlgItem(sheet, ID_APPLY_NOW), TRUE);
            }
        }
        return Answer(sheet, 0);
    case PSM_PRESSBUTTON:
        PressButton(sheet, wParam);
        return Answer(sheet, 0);
    case PSM_GETCURRENTPAGEHWND:
        // 0 tells the owner that the sheet is finished and may be destroyed;
        // CPropertySheetHost::Run waits for it.
        return Answer(sheet, state->closed || state->current < 0
                                 ? 0
                                 : reinterpret_cast<LRESULT>(state->pages[static_cast<size_t>(state->current)].window));
    case WM_DESTROY:
        // The pages' windows are about to go, so from here on none counts as shown and commands
        // are refused. The state itself stays until WM_NCDESTROY.
        state->current = -1;
        state->closed = true;
        return TRUE;
    case WM_NCDESTROY: // the pages' windows are gone now
        CloseSheet(sheet);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// Makes a modeless sheet from an array of page handles and answers its window, or -1 with the last
// error set. The pages it takes belong to it from then on: they are released when the window goes,
// or right away when the sheet is refused.
INT_PTR PropertySheetA(LPCPROPSHEETHEADERA header)
{
    if (header == nullptr || header->dwSize < sizeof(PROPSHEETHEADERA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    auto state = std::make_unique<Sheet>();
    const bool byHandle = (header->dwFlags & PSH_PROPSHEETPAGE) == 0;
    for (UINT i = 0; byHandle && header->phpage != nullptr && i < header->nPages; ++i) {
        std::shared_ptr<CSheetPage> page = TakeSheetPage(header->phpage[i]);
        // A handle that gives no page is skipped, so the sheet can have fewer pages than nPages.
        if (page == nullptr)
            continue;
        if (LPCDLGTEMPLATEA dialog = TemplateOf(*page->Copy())) {
            // Width and height are taken separately: pages of 200 by 100 and 150 by 180 need 200
            // by 180.
            state->pageUnits.cx = std::max<LONG>(state->pageUnits.cx, dialog->cx);
            state->pageUnits.cy = std::max<LONG>(state->pageUnits.cy, dialog->cy);
        }
        state->pages.push_back(SheetPage{header->phpage[i], page});
    }
    // The way out for failures before the window owns the state: it releases the pages taken so
    // far, and the unique_ptr frees the rest.
    const auto refuse = [&state](DWORD error) {
        for (const SheetPage& each : state->pages)
            ReleaseSheetPage(each.page);
        SetLastError(error);
        return -1;
    };
    // Tested after the pages were taken, so that refusing releases them too.
    if (!byHandle || (header->dwFlags & PSH_MODELESS) == 0)
        return refuse(ERROR_NOT_SUPPORTED);
    if (state->pages.empty())
        return refuse(ERROR_INVALID_PARAMETER);
    const char* name = header->pszCaption != nullptr && !IS_INTRESOURCE(header->pszCaption) ? header->pszCaption : "";
    // With PSH_PROPTITLE a caption "Printer" becomes "Printer Properties".
    state->caption = (header->dwFlags & PSH_PROPTITLE) != 0 ? std::string(name) + " Properties" : name;
    // Compared with the pages really taken; a start page out of range falls back to the first.
    state->start = header->nStartPage < state->pages.size() ? static_cast<int>(header->nStartPage) : 0;

    const DLGTEMPLATE dialog{0,
                             0,
                             0,
                             0,
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK,
                             WS_EX_CONTROLPARENT,
                             "",
                             8,
                             "MS Shell Dlg",
                             kControls,
                             static_cast<WORD>(std::size(kControls))};
    // Kept outside the state because the state may already be freed when the call returns: if
    // creation fails after WM_INITDIALOG, destroying the window frees it.
    bool adopted = false;
    state->adopted = &adopted;
    HWND sheet = CreateDialogIndirectParamA(header->hInstance, &dialog, header->hwndParent, SheetProc,
                                            reinterpret_cast<LPARAM>(state.get()));
    if (adopted)
        state.release(); // the window's now: its WM_NCDESTROY releases the pages and frees it
    // When the window had taken the state, its destruction released the pages, and state is empty
    // by now, so refuse must not run. GetLastError is read before refuse makes its own calls.
    if (sheet == nullptr)
        return adopted ? -1 : refuse(GetLastError());
    return reinterpret_cast<INT_PTR>(sheet);
}

// The host's part -------------------------------------------------------------------------------

CPropertySheetHost::~CPropertySheetHost()
{
    Close();
}

// A callback whose LPARAM is the host itself. On TRUE the host holds the page until Show or Close;
// on FALSE it has not been stored. Pages are not accepted once the sheet has been shown.
BOOL CPropertySheetHost::AddPage(HPROPSHEETPAGE page, LPARAM host)
{
    auto* self = reinterpret_cast<CPropertySheetHost*>(host);
    if (self == nullptr || page == nullptr || self->m_shown || self->m_pages.size() >= MaxPages)
        return FALSE;
    self->m_pages.push_back(page);
    return TRUE;
}

HWND CPropertySheetHost::Show(LPCSTR name, HWND owner)
{
    if (m_shown || m_pages.empty())
        return nullptr;
    // Set before the attempt and left set, so a host shows one sheet at most, even when making it
    // fails.
    m_shown = true;
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_MODELESS | PSH_PROPTITLE;
    header.hwndParent = owner;
    header.pszCaption = name;
    header.nPages = static_cast<UINT>(m_pages.size());
    header.phpage = m_pages.data();
    const INT_PTR made = PropertySheetA(&header);
    // PropertySheetA has taken the pages over, and releases them itself when it fails, so Close
    // must not destroy them again.
    m_pages.clear();
    m_sheet = made == -1 ? nullptr : reinterpret_cast<HWND>(made);
    return m_sheet;
}

bool CPropertySheetHost::Run()
{
    // Tested after each message: ends when the window is gone, or when OK or Cancel has closed the
    // sheet and the answer is 0.
    while (IsWindow(m_sheet) && SendMessageA(m_sheet, PSM_GETCURRENTPAGEHWND, 0, 0) != 0) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Posted again so that the message loop outside this one sees the quit and ends
                // too.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            // Lets the sheet handle its dialog keys, such as Tab, before ordinary dispatch.
            if (!IsDialogMessageA(m_sheet, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            continue;
        }
        // The queue is empty here. If waiting answers false, one more look is taken without
        // removing anything: a message that came in is handled in the next round, otherwise the
        // loop gives up with false.
        if (!CurrentDisplay().WaitForInput() && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            return false;
    }
    return true;
}

void CPropertySheetHost::Close()
{
    if (IsWindow(m_sheet)) {
        // Still open, so Cancel is pressed first and the pages get the chance to reset. The window
        // is destroyed afterwards even if a page objected.
        if (SendMessageA(m_sheet, PSM_GETCURRENTPAGEHWND, 0, 0) != 0)
            SendMessageA(m_sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        DestroyWindow(m_sheet);
    }
    m_sheet = nullptr;
    // Holds pages just when Show was never reached with them; those still belong to the host.
    for (HPROPSHEETPAGE page : m_pages)
        DestroyPropertySheetPage(page);
    m_pages.clear();
}
