/*
 * Implements the edit control's window procedure: single-line and multi-line text entry with
 * selection, one-level undo, clipboard, scrolling and painting. EditProc creates an EditState at
 * WM_NCCREATE, finds it again for later messages and hands them to the helpers, while the EM_
 * messages go through EditMessage. User edits meet in ReplaceSelection, which changes the text,
 * marks the layout stale, scrolls to the caret and tells the parent. EnsureLayout rebuilds line
 * positions on demand and has to run before code that reads the layout or the line height. The
 * parent may destroy the window during a notification, so state isn't used after one unless it is
 * fetched again.
 */
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/ui/Clipboard.h"
#include "platform/ui/CodePageText.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/MessageBeep.h"
#include "platform/ui/Painting.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemClasses.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/ui/controls/EditLayout.h"
#include "platform/win32/CodePages.h"

namespace {

constexpr UINT kDefaultLimit = 32767;
constexpr int kMargin = Theme::TextMargin; // between the client's sides and the text
// Lines scrolled for one full WHEEL_DELTA of the mouse wheel.
constexpr int kWheelLines = 3;

// What one edit window remembers between messages. Caret, anchor and undo positions are byte
// offsets into text, not character counts, so a character that takes two bytes moves the caret by
// two.
struct EditState
{
    // Bytes in the system code page, which is also the encoding CodePageOf produces for typed
    // characters. Setting it must be followed by layoutValid = false and MirrorText, or the layout
    // and the window system's copy go stale.
    std::string text;
    int anchor = 0; // the selection runs from the anchor to the caret
    int caret = 0;
    // The most bytes the user's edits may bring the text to. Fit applies it; SetText doesn't, so a
    // program can set a longer text.
    UINT limit = kDefaultLimit;
    bool modified = false;
    bool focused = false;
    bool tracking = false;    // the left button went down in it and is not up yet
    bool wraps = false;       // multi-line without sideways scrolling
    bool verticalBar = false; // made with WS_VSCROLL / WS_HSCROLL: it keeps those bars
    bool horizontalBar = false;
    // One level of undo: the text and selection before the last change; a run of typing is one
    // change.
    bool canUndo = false;
    // Undo swaps these with the current text and selection, so after an undo they hold what is
    // needed to redo it.
    std::string undoText;
    int undoAnchor = 0;
    int undoCaret = 0;
    // True after a typed character until something else changes the text or sets the selection;
    // while it holds, the next typed character joins the same undo step.
    bool typing = false;
    // Set by WM_SETFONT and not deleted here, so it stays its sender's. Null leaves the drawing
    // context's own font in use.
    HFONT font = nullptr;
    int scrollX = 0;     // pixels of the text left of the view
    int firstLine = 0;   // the topmost line shown
    int preferredX = -1; // Up and Down keep to this x; -1 for the caret's own
    CEditLayout layout;
    // Cleared when the text, font, size or style changes; EnsureLayout then rebuilds both layout
    // and lineHeight.
    bool layoutValid = false;
    // Zero until the first EnsureLayout, which is why divisions by it either follow that call or
    // guard with max(1, ...).
    int lineHeight = 0;
};

constexpr auto StateOf = &ControlStateOf<EditState>;

bool IsMultiLine(HWND window)
{
    return (StyleOf(window) & ES_MULTILINE) != 0;
}

bool IsReadOnly(HWND window)
{
    return (StyleOf(window) & ES_READONLY) != 0;
}

// The anchor may lie on either side of the caret, as after Shift+Left, so code that needs an
// ordered range goes through this and SelectionEnd.
int SelectionStart(const EditState& state)
{
    return std::min(state.anchor, state.caret);
}

int SelectionEnd(const EditState& state)
{
    return std::max(state.anchor, state.caret);
}

// Layout ---------------------------------------------------------------------------------------

RECT TextRect(HWND window, const EditState& state)
{
    // The result depends on state.lineHeight for a single-line edit, whose text is centred
    // vertically: a client 30 pixels high with 16-pixel lines puts the top at (30 - 16) / 2 = 7. A
    // line taller than the client starts at the top.
    RECT client;
    GetClientRect(window, &client);
    // The right side is held at or beyond the left one, so a client narrower than its two margins
    // gives an empty rectangle and not an inverted one.
    RECT rect{client.left + kMargin, client.top, std::max(client.left + kMargin, client.right - kMargin),
              client.bottom};
    if (IsMultiLine(window))
        rect.top += 1;
    else
        rect.top += std::max(0, (client.bottom - client.top - state.lineHeight) / 2);
    return rect;
}

// Never below 1, so the scroll and layout arithmetic keeps a positive width even in a window
// squeezed to nothing.
int ViewWidth(HWND window, const EditState& state)
{
    const RECT rect = TextRect(window, state);
    return std::max(1, static_cast<int>(rect.right - rect.left));
}

// Counts whole lines: 99 pixels at 16 a line give 6, and the partly shown seventh isn't counted.
// At least 1, so that paging moves and the scroll limits stay within the text.
int VisibleLines(HWND window, const EditState& state)
{
    if (!IsMultiLine(window))
        return 1;
    const RECT rect = TextRect(window, state);
    return std::max(1, static_cast<int>(rect.bottom - rect.top) / std::max(1, state.lineHeight));
}

// Cheap when nothing changed, so callers run it freely before reading the layout. References to
// state.layout stay valid through a rebuild, but lines and offsets taken from it before a text
// change do not.
void EnsureLayout(HWND window, EditState& state)
{
    if (state.layoutValid)
        return;
    CDrawContext context;
    if (state.font != nullptr)
        context.SelectFont(state.font);
    // Set before ViewWidth is called below, because TextRect reads it.
    state.lineHeight = context.LineHeight();
    const bool multiLine = IsMultiLine(window);
    // One pixel of the width is held back for the caret, so that it still shows after the last
    // character of a full line. LineLeft and the scroll limits count the same pixel.
    state.layout.Build(context, state.text, multiLine, multiLine && state.wraps, ViewWidth(window, state) - 1);
    state.layoutValid = true;
}

// Where a line starts in the view's content, as its alignment puts it.
int LineLeft(HWND window, const EditState& state, int line)
{
    const int room = ViewWidth(window, state) - 1 - state.layout.LineWidth(line);
    // A line as wide as the view or wider starts at 0 whatever its alignment; a negative indent
    // would put its beginning where scrolling can't reach.
    if (room <= 0)
        return 0;
    switch (StyleOf(window) & (ES_CENTER | ES_RIGHT)) {
    case ES_CENTER:
        return room / 2;
    case ES_RIGHT:
        return room;
    default:
        return 0;
    }
}

POINT PointOf(HWND window, const EditState& state, int offset)
{
    const RECT rect = TextRect(window, state);
    const int line = state.layout.LineOf(offset);
    return POINT{rect.left - state.scrollX + LineLeft(window, state, line) + state.layout.XOf(offset),
                 rect.top + (line - state.firstLine) * state.lineHeight};
}

// The inverse of PointOf: it adds back the scroll and takes off the line's indent. Points outside
// the text are accepted, which dragging beyond the edges relies on.
int OffsetFromPoint(HWND window, EditState& state, POINT point)
{
    EnsureLayout(window, state);
    const RECT rect = TextRect(window, state);
    int line = 0;
    if (IsMultiLine(window)) {
        const int dy = point.y - rect.top;
        line = state.firstLine + (dy < 0 ? -1 - (-dy - 1) / state.lineHeight : dy / state.lineHeight);
        line = std::clamp(line, 0, state.layout.LineCount() - 1);
    }
    return state.layout.OffsetAt(line, point.x - rect.left + state.scrollX - LineLeft(window, state, line));
}

// Range and page are chosen so that the bar's furthest position equals the scroll limit used
// elsewhere: 20 lines give a range of 0 to 19, and with 6 visible the last position is 14, the
// same as LineCount() - visible.
void UpdateScrollBars(HWND window, const EditState& state)
{
    if (state.verticalBar) {
        // SIF_DISABLENOSCROLL greys a bar that has nothing to scroll where it would otherwise be
        // hidden, so the client area doesn't change size as the text grows and shrinks.
        SCROLLINFO info{sizeof(SCROLLINFO),
                        SIF_ALL | SIF_DISABLENOSCROLL,
                        0,
                        std::max(0, state.layout.LineCount() - 1),
                        static_cast<UINT>(VisibleLines(window, state)),
                        state.firstLine,
                        0};
        SetScrollInfo(window, SB_VERT, &info, TRUE);
    }
    if (state.horizontalBar) {
        SCROLLINFO info{sizeof(SCROLLINFO),
                        SIF_ALL | SIF_DISABLENOSCROLL,
                        0,
                        state.layout.MaxWidth(),
                        static_cast<UINT>(ViewWidth(window, state)),
                        state.scrollX,
                        0};
        SetScrollInfo(window, SB_HORZ, &info, TRUE);
    }
}

// Keeps the view within the text, then scrolls it so the caret shows.
void ScrollToCaret(HWND window, EditState& state)
{
    EnsureLayout(window, state);
    const int width = ViewWidth(window, state);
    const int line = state.layout.LineOf(state.caret);
    // Measured in the content, before scrolling, so it can be compared with scrollX directly.
    const int x = LineLeft(window, state, line) + state.layout.XOf(state.caret);
    // Jumps by part of the view so that typing at an edge doesn't scroll for each character. In a
    // 200-pixel view at scrollX 0, a caret at x 200 moves scrollX to 200 - 150 = 50; going left, a
    // caret at x 100 with scrollX 300 moves it to 100 - 50 = 50.
    if (x < state.scrollX)
        state.scrollX = std::max(0, x - width / 4);
    else if (x > state.scrollX + width - 1)
        state.scrollX = x - (width * 3) / 4;
    // The jump may overshoot the text, so it is clamped after: if the widest line is 200 pixels in
    // a 200-pixel view, scrollX ends at 1, just enough for the caret's pixel.
    state.scrollX = std::clamp(state.scrollX, 0, std::max(0, state.layout.MaxWidth() + 1 - width));
    if (IsMultiLine(window)) {
        const int visible = VisibleLines(window, state);
        if (line < state.firstLine)
            state.firstLine = line;
        else if (line >= state.firstLine + visible)
            state.firstLine = line - visible + 1;
        // Also pulls the view back when deleted lines left it beyond the end of the text.
        state.firstLine = std::clamp(state.firstLine, 0, std::max(0, state.layout.LineCount() - visible));
    }
    UpdateScrollBars(window, state);
}

// Changes ----------------------------------------------------------------------------------------

void Notify(HWND window, WORD code)
{
    // Sends rather than posts, so the parent's handler has run by the time this returns. It may
    // have changed the text or destroyed the edit.
    HWND parent = GetParent(window);
    // For a popup window GetParent answers the owner, so the WS_CHILD test keeps the notification
    // from going to a window that isn't a parent.
    if (parent != nullptr && (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
                     reinterpret_cast<LPARAM>(window));
}

// The text is kept by the window system too, so that it reads the same from any thread.
void MirrorText(HWND window, const EditState& state)
{
    // Calls the default procedure directly. Sending WM_SETTEXT to the window would come back
    // through SetText, which resets caret and undo and calls this function again.
    DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(state.text.c_str()));
}

// EN_UPDATE then EN_CHANGE; the parent may destroy the edit meanwhile.
void NotifyChange(HWND window)
{
    Notify(window, EN_UPDATE);
    if (IsWindow(window))
        Notify(window, EN_CHANGE);
}

// Sets both ends of the selection and shows the caret. Snap moves an offset that falls inside a
// character to a boundary, so outside callers can't split one. It also ends the run of typing:
// text typed afterwards is a new undo step.
void Select(HWND window, EditState& state, int anchor, int caret)
{
    EnsureLayout(window, state);
    state.anchor = state.layout.Snap(anchor);
    state.caret = state.layout.Snap(caret);
    state.typing = false;
    ScrollToCaret(window, state);
    Redraw(window);
}

// The part of an insertion that fits the limit, cut at a character's start; cut says whether
// anything was left out.
std::string Fit(const EditState& state, int replaced, std::string insert, bool& cut)
{
    // The selected bytes are about to go, so they count as free: with a limit of 10, a text of 8
    // and 3 selected, 10 - (8 - 3) = 5 bytes fit. The sum is signed and 64-bit because the text
    // can already exceed the limit, making room negative.
    const long long room = static_cast<long long>(state.limit) - (static_cast<long long>(state.text.size()) - replaced);
    cut = false;
    if (static_cast<long long>(insert.size()) <= room)
        return insert;
    cut = true;
    size_t keep = room <= 0 ? 0 : static_cast<size_t>(room);
    const WindowTextUtf8 converted = WindowTextToUtf8(insert.data(), static_cast<int>(insert.size()));
    // Two neighbouring bytes with the same converted offset belong to one character, so the cut
    // moves back until it falls between characters. Stopping at 0 keeps the keep - 1 index in
    // range.
    while (keep > 0 && converted.offsets[keep] == converted.offsets[keep - 1])
        --keep;
    insert.resize(keep);
    return insert;
}

// Replaces the selection with text as the user's action (typed, pasted, deleted, or
// EM_REPLACESEL): the limit holds, the modify flag is set and the parent is told. typed joins
// a run of typing into one change for undo. Answers whether the edit still lives.
bool ReplaceSelection(HWND window, EditState& state, std::string insert, bool canUndo, bool typed = false)
{
    const int from = SelectionStart(state);
    const int to = SelectionEnd(state);
    bool cut = false;
    insert = Fit(state, to - from, std::move(insert), cut);
    // Nothing to delete and nothing to insert: undo, the modify flag and the parent's EN_CHANGE
    // are left alone, though a fully rejected insertion still reports EN_MAXTEXT. With a selection
    // the code goes on, and the selection is removed even if none of the new text fits.
    if (from == to && insert.empty()) {
        if (cut)
            Notify(window, EN_MAXTEXT);
        return IsWindow(window) != FALSE;
    }
    // The first typed character saves the state before it, and the following ones don't, so typing
    // "abc" and undoing once removes all three. Typing over a selection starts a new step, because
    // the replaced text must be saved.
    const bool joins = typed && state.typing && from == to && from == state.caret;
    if (canUndo && !joins) {
        state.undoText = state.text;
        state.undoAnchor = state.anchor;
        state.undoCaret = state.caret;
        state.canUndo = true;
    }
    state.text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), insert);
    state.anchor = state.caret = from + static_cast<int>(insert.size());
    state.modified = true;
    // Has to come before ScrollToCaret, which would otherwise look up the new caret in the old
    // lines.
    state.layoutValid = false;
    MirrorText(window, state);
    ScrollToCaret(window, state);
    state.typing = typed;
    Redraw(window);
    // Notifications begin here, after the last use of state, because the parent may destroy the
    // window and state with it.
    if (cut)
        Notify(window, EN_MAXTEXT);
    if (!IsWindow(window))
        return false;
    NotifyChange(window);
    return IsWindow(window) != FALSE;
}

// Replaces everything as a program's action, unlike ReplaceSelection: no limit, the modify flag is
// cleared and the undo step is dropped. Null counts as empty text. The parent isn't told here; the
// WM_SETTEXT handler does that.
void SetText(HWND window, EditState& state, const char* text)
{
    state.text = text == nullptr ? "" : text;
    state.anchor = state.caret = 0;
    state.scrollX = 0;
    state.firstLine = 0;
    state.modified = false;
    state.canUndo = false;
    state.typing = false;
    state.layoutValid = false;
    MirrorText(window, state);
    ScrollToCaret(window, state);
    Redraw(window);
}

// Answers whether there was something to undo.
bool Undo(HWND window, EditState& state)
{
    if (!state.canUndo)
        return false;
    // Swapping keeps canUndo true and makes a second undo a redo: after typing "abc" into an empty
    // edit, one undo empties it and the next brings "abc" back.
    std::swap(state.text, state.undoText);
    const int anchor = state.anchor;
    const int caret = state.caret;
    state.anchor = state.undoAnchor;
    state.caret = state.undoCaret;
    state.undoAnchor = anchor;
    state.undoCaret = caret;
    state.modified = true;
    state.typing = false;
    state.layoutValid = false;
    MirrorText(window, state);
    ScrollToCaret(window, state);
    Redraw(window);
    NotifyChange(window);
    return true;
}

// Clipboard ---------------------------------------------------------------------------------------

void Copy(HWND window, const EditState& state)
{
    const int from = SelectionStart(state);
    const int to = SelectionEnd(state);
    // An empty selection leaves the clipboard's present contents in place.
    if (from == to || !OpenClipboard(window))
        return;
    EmptyClipboard();
    // The clipboard needs a movable block, and CF_TEXT a terminating zero, hence the extra byte.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(to - from) + 1);
    if (memory != nullptr) {
        auto* bytes = static_cast<char*>(GlobalLock(memory));
        std::memcpy(bytes, state.text.data() + from, static_cast<size_t>(to - from));
        bytes[to - from] = '\0';
        GlobalUnlock(memory);
        // Once the clipboard has taken the block it belongs to the system, so it is unlocked first
        // and not freed here.
        SetClipboardData(CF_TEXT, memory);
    }
    CloseClipboard();
}

// Copies the text out before closing the clipboard, since the block stays the clipboard's own.
// Answers false when it can't be opened or holds no text, and true with an empty string for empty
// text.
bool ClipboardText(HWND window, std::string& text)
{
    if (!OpenClipboard(window))
        return false;
    HANDLE memory = GetClipboardData(CF_TEXT);
    const auto* bytes = memory == nullptr ? nullptr : static_cast<const char*>(GlobalLock(memory));
    if (bytes != nullptr) {
        // The block may be larger than its text, and may lack a terminator; the length stops at
        // the first zero or at the block's end, whichever is nearer.
        text.assign(bytes, strnlen(bytes, GlobalSize(memory)));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return bytes != nullptr;
}

void Paste(HWND window, EditState& state)
{
    std::string text;
    if (IsReadOnly(window) || !ClipboardText(window, text))
        return;
    // A single-line edit takes the text up to the first line break: "one\r\ntwo" pastes "one".
    if (!IsMultiLine(window)) {
        const size_t end = text.find_first_of("\r\n");
        if (end != std::string::npos)
            text.resize(end);
    }
    ReplaceSelection(window, state, std::move(text), true);
}

// Checks for a selection because it serves cut and clear, which shouldn't delete a neighbouring
// character as the Delete key does.
void Clear(HWND window, EditState& state)
{
    if (!IsReadOnly(window) && state.anchor != state.caret)
        ReplaceSelection(window, state, std::string(), true);
}

// Keys -------------------------------------------------------------------------------------------

void MoveCaret(HWND window, EditState& state, int to, bool extend, bool keepPreferredX = false)
{
    // Without extend the anchor goes along with the caret, leaving no selection. A move other than
    // by lines ends with preferredX at -1, so the next Up or Down starts from the caret's own x.
    const int preferred = state.preferredX;
    Select(window, state, extend ? state.anchor : to, to);
    state.preferredX = keepPreferredX ? preferred : -1;
}

// The caret one line up or down (or a page), keeping to the x it had.
void MoveLines(HWND window, EditState& state, int lines, bool extend)
{
    EnsureLayout(window, state);
    const int line = state.layout.LineOf(state.caret);
    // Remembered at the first step and kept through the following ones: from x 120, Down through a
    // short line puts the caret at that line's end, and the next Down returns to about 120.
    if (state.preferredX < 0)
        state.preferredX = LineLeft(window, state, line) + state.layout.XOf(state.caret);
    // A page past either end stops at the first or last line. If the caret is there already,
    // nothing moves and the selection stays.
    const int target = std::clamp(line + lines, 0, state.layout.LineCount() - 1);
    if (target == line)
        return;
    MoveCaret(window, state, state.layout.OffsetAt(target, state.preferredX - LineLeft(window, state, target)), extend,
              true);
}

// With no selection it selects the next character, or up to the next word position, and deletes
// that through ReplaceSelection. The undo step therefore holds this selection, and undoing shows
// the restored text selected.
void DeleteForward(HWND window, EditState& state, bool word)
{
    if (IsReadOnly(window))
        return;
    if (state.anchor == state.caret) {
        const int end = word ? state.layout.WordRight(state.caret) : state.layout.Next(state.caret);
        if (end == state.caret)
            return;
        state.anchor = state.caret;
        state.caret = end;
    }
    ReplaceSelection(window, state, std::string(), true);
}

// Works as DeleteForward does, but moves the anchor back and leaves the caret, so an undo puts the
// caret where it was before the key.
void DeleteBackward(HWND window, EditState& state)
{
    if (IsReadOnly(window))
        return;
    if (state.anchor == state.caret) {
        const int start = state.layout.Previous(state.caret);
        if (start == state.caret)
            return;
        state.anchor = start;
    }
    ReplaceSelection(window, state, std::string(), true);
}

// Handles the keys that move or edit without producing a character; those that arrive as WM_CHAR,
// Backspace and Control+C among them, are in Character. A negative GetKeyState result means the
// key is down.
void KeyDown(HWND window, EditState& state, int key)
{
    EnsureLayout(window, state);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool multiLine = IsMultiLine(window);
    const CEditLayout& layout = state.layout;
    const int line = layout.LineOf(state.caret);
    // An arrow without Shift first closes a selection at the side it points to: with 3 to 7
    // selected, Left goes to 3 and Right to 7, wherever the caret was. Control skips this and
    // moves by word from the caret.
    const bool collapse = !shift && state.anchor != state.caret;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        // In a single-line edit Up falls through to act as Left, and Down likewise as Right.
        if (key == VK_UP && multiLine)
            MoveLines(window, state, -1, shift);
        else if (collapse && !control)
            MoveCaret(window, state, SelectionStart(state), false);
        else
            MoveCaret(window, state, control ? layout.WordLeft(state.caret) : layout.Previous(state.caret), shift);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (key == VK_DOWN && multiLine)
            MoveLines(window, state, 1, shift);
        else if (collapse && !control)
            MoveCaret(window, state, SelectionEnd(state), false);
        else
            MoveCaret(window, state, control ? layout.WordRight(state.caret) : layout.Next(state.caret), shift);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (multiLine)
            MoveLines(window, state, (key == VK_PRIOR ? -1 : 1) * VisibleLines(window, state), shift);
        break;
    case VK_HOME:
        // Home and End work on the line as laid out, so in a wrapping edit they stop at the
        // wrapped row's ends; with Control they go to the ends of the text.
        MoveCaret(window, state, control ? 0 : layout.Lines()[line].start, shift);
        break;
    case VK_END:
        MoveCaret(window, state, control ? layout.Length() : layout.Lines()[line].end, shift);
        break;
    case VK_DELETE:
        // Shift+Delete cuts. In a read-only edit it still copies, and Clear then does nothing.
        if (shift) {
            Copy(window, state);
            Clear(window, state);
        } else {
            DeleteForward(window, state, control);
        }
        break;
    case VK_INSERT:
        if (control)
            Copy(window, state);
        else if (shift)
            Paste(window, state);
        break;
    default:
        break;
    }
}

// The bytes of a code point in the system code page.
std::string CodePageOf(WPARAM character)
{
    char16_t units[2];
    int count = 1;
    if (character >= 0x10000 && character <= 0x10FFFF) {
        // Beyond 0xFFFF a character needs two UTF-16 units. For 0x1F600, subtracting 0x10000
        // leaves 0xF600; its high part 0x3D gives 0xD83D and its low ten bits 0x200 give 0xDE00.
        units[0] = static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
        units[1] = static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
        count = 2;
    } else {
        // Values above 0x10FFFF aren't code points and become the replacement character.
        units[0] = static_cast<char16_t>(character > 0xFFFF ? 0xFFFD : character);
    }
    char bytes[16];
    const int size = WideCharToMultiByte(CP_ACP, 0, units, count, bytes, sizeof(bytes), nullptr, nullptr);
    // A failed conversion gives size 0 and so an empty string.
    return std::string(bytes, static_cast<size_t>(std::max(0, size)));
}

// Receives WM_CHAR. Control shortcuts arrive as control codes and are dealt with first; selecting
// and copying work in a read-only edit, and the changing ones check for it here or in the function
// they call.
void Character(HWND window, EditState& state, WPARAM character)
{
    EnsureLayout(window, state);
    switch (character) {
    case 0x01: // Control+A
        Select(window, state, 0, static_cast<int>(state.text.size()));
        return;
    case 0x03: // Control+C
        Copy(window, state);
        return;
    case 0x16: // Control+V
        Paste(window, state);
        return;
    case 0x18: // Control+X
        if (!IsReadOnly(window)) {
            Copy(window, state);
            Clear(window, state);
        }
        return;
    case 0x1A: // Control+Z
        if (!IsReadOnly(window))
            Undo(window, state);
        return;
    case 0x08: // Backspace
        DeleteBackward(window, state);
        return;
    default:
        break;
    }
    if (IsReadOnly(window))
        return;
    const bool multiLine = IsMultiLine(window);
    if (character == '\r' || character == '\n' || character == '\t') {
        // Enter is stored as a CR LF pair whichever of the two codes arrived. Not being marked as
        // typed, a line break or tab is an undo step of its own and ends the run before it.
        if (multiLine)
            ReplaceSelection(window, state, character == '\t' ? "\t" : "\r\n", true);
        return;
    }
    if (character < 0x20 || character == 0x7F)
        return;
    // ES_NUMBER is applied to typed characters; pasted and program-set text doesn't come through
    // here.
    if ((StyleOf(window) & ES_NUMBER) != 0 && (character < '0' || character > '9')) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    // The last argument marks it as typed, which lets it join the current undo run.
    ReplaceSelection(window, state, CodePageOf(character), true, true);
}

// Tells the dialog manager which keys the edit wants. A single-line edit asks for characters and
// arrows, leaving Tab, Enter and Escape to the dialog; msg may be null when the question isn't
// about a particular key.
LRESULT DialogCode(HWND window, const MSG* msg)
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!IsMultiLine(window))
        return code;
    code |= DLGC_WANTALLKEYS;
    // Tab, Escape, and Enter without ES_WANTRETURN are the dialog's.
    if (msg != nullptr && msg->message == WM_KEYDOWN) {
        const int key = static_cast<int>(msg->wParam);
        if (key == VK_TAB || key == VK_ESCAPE || (key == VK_RETURN && (StyleOf(window) & ES_WANTRETURN) == 0))
            code &= ~DLGC_WANTALLKEYS;
    }
    return code;
}

// Scrolling by the bars and the wheel --------------------------------------------------------------

void ScrollLines(HWND window, EditState& state, int firstLine)
{
    EnsureLayout(window, state);
    const int visible = VisibleLines(window, state);
    // The view moves without the caret, which may end up out of sight until something calls
    // ScrollToCaret.
    firstLine = std::clamp(firstLine, 0, std::max(0, state.layout.LineCount() - visible));
    if (firstLine == state.firstLine)
        return;
    state.firstLine = firstLine;
    UpdateScrollBars(window, state);
    Redraw(window);
}

// The extra pixel in the limit leaves room for the caret after the widest line, matching
// ScrollToCaret and the scroll bar's range.
void ScrollPixels(HWND window, EditState& state, int scrollX)
{
    EnsureLayout(window, state);
    scrollX = std::clamp(scrollX, 0, std::max(0, state.layout.MaxWidth() + 1 - ViewWidth(window, state)));
    if (scrollX == state.scrollX)
        return;
    state.scrollX = scrollX;
    UpdateScrollBars(window, state);
    Redraw(window);
}

// Turns a scroll bar request into a new position, counted in lines vertically and pixels
// horizontally. A horizontal step is half a line height, so 8 pixels for 16-pixel lines.
// ScrollTarget may answer no position, and then the view stays.
void ScrollBy(HWND window, EditState& state, UINT message, WPARAM wParam)
{
    const bool vertical = message == WM_VSCROLL;
    const int page = vertical ? VisibleLines(window, state) : ViewWidth(window, state);
    const int line = vertical ? 1 : std::max(1, state.lineHeight / 2);
    const int at = vertical ? state.firstLine : state.scrollX;
    const std::optional<int> to = ScrollTarget(window, vertical, wParam, at, line, page);
    if (!to)
        return;
    if (vertical)
        ScrollLines(window, state, *to);
    else
        ScrollPixels(window, state, *to);
}

// Painting ---------------------------------------------------------------------------------------

void Paint(HWND window, EditState& state)
{
    const CPaintScope paint(window);
    const HDC dc = paint.Dc();
    CDrawContext* context = paint.Context();
    if (context == nullptr)
        return;
    EnsureLayout(window, state);
    RECT client;
    GetClientRect(window, &client);
    const bool enabled = IsWindowEnabled(window) != FALSE;
    const DWORD style = StyleOf(window);
    // Read-only and disabled edits take the colours of a static, as on Windows.
    const UINT colourMessage = enabled && (style & ES_READONLY) == 0 ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    const int colour = colourMessage == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE;
    // Fills the whole client area, since WM_ERASEBKGND erases nothing; without it old text would
    // show through the transparent text drawn below.
    FillRect(dc, &client, ControlBrush(window, GetParent(window), colourMessage, dc, colour));
    if (state.font != nullptr)
        context->SelectFont(state.font);
    if (!enabled)
        context->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    context->SetBkMode(TRANSPARENT);

    const RECT rect = TextRect(window, state);
    // Clips the sides to the margins, so characters drawn partly outside the view don't spill into
    // them.
    context->IntersectClip(RECT{rect.left, client.top, rect.right, client.bottom});
    const bool showSelection = state.focused || (style & ES_NOHIDESEL) != 0;
    // Without the focus the selection is hidden, unless ES_NOHIDESEL is set, by giving it the
    // empty range 0 to 0. The real selection in state is kept.
    const int selFrom = showSelection ? SelectionStart(state) : 0;
    const int selTo = showSelection ? SelectionEnd(state) : 0;
    const CEditLayout& layout = state.layout;
    // One line more than the whole ones that fit, so that a partly visible line at the bottom is
    // drawn too.
    const int last = std::min(layout.LineCount(), state.firstLine + VisibleLines(window, state) + 1);
    for (int line = state.firstLine; line < last; ++line) {
        const EditLine& each = layout.Lines()[line];
        const int left = rect.left - state.scrollX + LineLeft(window, state, line);
        const int y = rect.top + (line - state.firstLine) * state.lineHeight;
        if (y >= client.bottom)
            break;
        // Only the part of a long line that shows is drawn.
        int from = layout.OffsetAt(line, rect.left - left);
        // Widened by a character at both ends, so one that the view's edge cuts through is drawn
        // and then clipped, not left out.
        from = from > each.start ? layout.Previous(from) : from;
        int to = layout.OffsetAt(line, rect.right - left);
        to = std::min(each.end, layout.Next(to));
        for (int piece = from; piece < to;) {
            const int end = layout.PieceEnd(piece, to);
            // The selection is given relative to the piece and clamped to it: for a piece from 10
            // to 20, a selection of 15 to 30 becomes 5 to 10, and one of 2 to 5 becomes 0 to 0,
            // which selects nothing.
            context->DrawTextLine(layout.Display().data() + piece, end - piece, left + layout.XOn(line, piece), y,
                                  std::clamp(selFrom, piece, end) - piece, std::clamp(selTo, piece, end) - piece);
            piece = end;
        }
    }
    if (state.focused) {
        const POINT caret = PointOf(window, state, state.caret);
        // Held inside the clip rectangle, or a caret just past the right edge would be cut off.
        context->DrawCaret(std::min<int>(caret.x, rect.right - 1), caret.y, state.lineHeight);
    }
}

// The focused edit's border shows it has the focus.
void PaintFocusBorder(HWND window)
{
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
    // An edit without any of these borders has no frame to colour, and drawing one would cover its
    // text area.
    if ((StyleOf(window) & WS_BORDER) == 0 && (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) == 0)
        return;
    HDC dc = GetWindowDC(window);
    if (CDrawContext* context = DrawContextFromHdc(dc)) {
        RECT whole;
        GetWindowRect(window, &whole);
        // A window DC has its origin at the window's own corner, so the screen rectangle is
        // reduced to its size.
        context->FrameRect(RECT{0, 0, whole.right - whole.left, whole.bottom - whole.top}, GetSysColor(COLOR_HOTLIGHT));
    }
    ReleaseDC(window, dc);
}

// Messages ---------------------------------------------------------------------------------------

int LineArgument(HWND window, EditState& state, WPARAM wParam)
{
    EnsureLayout(window, state);
    return static_cast<int>(wParam) == -1 ? state.layout.LineOf(state.caret) : static_cast<int>(wParam);
}

// Answers the EM_ messages. The layout is valid on entry, so the queries can read it directly;
// length is taken before any change and is used by the cases that only look up or select.
LRESULT EditMessage(HWND window, EditState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    EnsureLayout(window, state);
    const CEditLayout& layout = state.layout;
    const int length = static_cast<int>(state.text.size());
    switch (message) {
    case EM_GETSEL: {
        const DWORD start = static_cast<DWORD>(SelectionStart(state));
        const DWORD end = static_cast<DWORD>(SelectionEnd(state));
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = end;
        // The packed result has 16 bits for each end, so larger offsets answer -1 and the caller
        // has to use the pointers, which get the full values.
        return start > 0xFFFF || end > 0xFFFF ? -1 : MAKELRESULT(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_SETSEL: {
        const int start = static_cast<int>(wParam);
        // A start of -1 drops the selection at the caret. Otherwise start becomes the anchor and
        // end the caret, with a negative value meaning the text's end: 0 and -1 select everything,
        // and 7 and 3 leave the caret at 3.
        if (start == -1) {
            Select(window, state, state.caret, state.caret);
            return 0;
        }
        const int end = static_cast<int>(lParam);
        Select(window, state, start < 0 ? length : std::min(start, length), end < 0 ? length : std::min(end, length));
        return 0;
    }
    case EM_REPLACESEL:
        ReplaceSelection(window, state, lParam == 0 ? std::string() : reinterpret_cast<const char*>(lParam),
                         wParam != 0);
        return 0;
    case EM_GETMODIFY:
        return state.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        state.modified = wParam != 0;
        return 0;
    case EM_CANUNDO:
        return state.canUndo ? TRUE : FALSE;
    case EM_UNDO:
        return Undo(window, state) ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        state.canUndo = false;
        state.undoText.clear();
        return 0;
    case EM_LIMITTEXT:
        // Zero asks for the largest limit. Text already longer than a new limit isn't cut; the
        // limit takes effect at the next insertion.
        state.limit = wParam != 0 ? static_cast<UINT>(wParam) : IsMultiLine(window) ? 0xFFFFFFFFu : 0x7FFFFFFEu;
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(state.limit);
    case EM_GETLINECOUNT:
        return layout.LineCount();
    case EM_LINEINDEX: {
        const int line = LineArgument(window, state, wParam);
        return line < 0 || line >= layout.LineCount() ? -1 : layout.Lines()[line].start;
    }
    case EM_LINEFROMCHAR: {
        const int offset = static_cast<int>(wParam) == -1 ? SelectionStart(state) : static_cast<int>(wParam);
        return layout.LineOf(std::clamp(offset, 0, length));
    }
    case EM_LINELENGTH: {
        // With an offset it gives that line's length. With -1 it counts the unselected bytes on
        // the lines the selection touches: on a line from 0 to 10 with 3 to 5 selected, 3 + 5 = 8.
        // The max covers a selection that ends beyond the line's end.
        if (static_cast<int>(wParam) != -1) {
            const EditLine& line = layout.Lines()[layout.LineOf(std::clamp(static_cast<int>(wParam), 0, length))];
            return line.end - line.start;
        }
        const EditLine& first = layout.Lines()[layout.LineOf(SelectionStart(state))];
        const EditLine& last = layout.Lines()[layout.LineOf(SelectionEnd(state))];
        return (SelectionStart(state) - first.start) + std::max(0, last.end - SelectionEnd(state));
    }
    case EM_GETLINE: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        const int line = IsMultiLine(window) ? static_cast<int>(wParam) : 0;
        if (buffer == nullptr || line < 0 || line >= layout.LineCount())
            return 0;
        WORD size;
        // The caller puts the buffer's capacity in its first two bytes, so it has to be read
        // before the text overwrites it. memcpy is used because the buffer needn't be aligned for
        // a WORD. No terminator is written; the count returned tells the length.
        std::memcpy(&size, buffer, sizeof(size));
        const EditLine& each = layout.Lines()[line];
        const int count = std::min<int>(size, each.end - each.start);
        std::memcpy(buffer, state.text.data() + each.start, static_cast<size_t>(count));
        return count;
    }
    case EM_GETFIRSTVISIBLELINE:
        if (IsMultiLine(window))
            return state.firstLine;
        // A single-line edit has no lines to count and answers the offset of the character at the
        // view's left edge.
        return layout.OffsetAt(0, state.scrollX);
    case EM_SCROLLCARET:
        ScrollToCaret(window, state);
        Redraw(window);
        return TRUE;
    case EM_SCROLL: {
        if (!IsMultiLine(window))
            return FALSE;
        const int before = state.firstLine;
        ScrollBy(window, state, WM_VSCROLL, wParam);
        // The difference after clamping, so the caller learns how far the view really moved, zero
        // at either end.
        return MAKELRESULT(static_cast<WORD>(state.firstLine - before), TRUE);
    }
    case EM_LINESCROLL:
        if (!IsMultiLine(window))
            return FALSE;
        ScrollLines(window, state, state.firstLine + static_cast<int>(lParam));
        ScrollPixels(window, state, state.scrollX + static_cast<int>(wParam) * std::max(1, state.lineHeight / 2));
        return TRUE;
    case EM_POSFROMCHAR: {
        const int offset = static_cast<int>(wParam);
        // The position just after the last character counts as out of range here, although the
        // caret can stand there.
        if (offset < 0 || offset >= length)
            return -1;
        const POINT point = PointOf(window, state, offset);
        return MAKELRESULT(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    }
    case EM_CHARFROMPOS: {
        const int offset = OffsetFromPoint(window, state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return MAKELRESULT(static_cast<WORD>(offset), static_cast<WORD>(layout.LineOf(offset)));
    }
    case EM_GETRECT:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = TextRect(window, state);
        return 0;
    case EM_SETREADONLY: {
        const DWORD style = StyleOf(window);
        // The window style is the one record of being read-only, which IsReadOnly and Paint look
        // up anew each time.
        SetWindowLongPtrA(window, GWL_STYLE,
                          static_cast<LONG_PTR>(wParam != 0 ? style | ES_READONLY : style & ~ES_READONLY));
        Redraw(window);
        return TRUE;
    }
    default:
        return 0;
    }
}

// Messages that come before WM_NCCREATE find no state and go to the default procedure, as do those
// that have no case here.
LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* state = new EditState;
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (create != nullptr) {
            // A window name can be a resource number in place of a pointer; reading that as a
            // string would fault.
            if (create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName))
                state->text = create->lpszName;
            const DWORD style = static_cast<DWORD>(create->style);
            // Wrapping is settled at creation: a multi-line edit wraps unless it was made to
            // scroll sideways.
            state->wraps = (style & ES_MULTILINE) != 0 && (style & (ES_AUTOHSCROLL | WS_HSCROLL)) == 0;
            state->verticalBar = (style & ES_MULTILINE) != 0 && (style & WS_VSCROLL) != 0;
            state->horizontalBar = (style & ES_MULTILINE) != 0 && (style & WS_HSCROLL) != 0;
        }
        AttachControlState(window, state);
        // The default handling still has to run, and its result decides whether creation goes on.
        return DefWindowProcA(window, message, wParam, lParam);
    }
    EditState* state = StateOf(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        // The last message a window gets, so the state is freed here and must not be used below.
        DeleteControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_CREATE:
        ScrollToCaret(window, *state);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(window, reinterpret_cast<const MSG*>(lParam));
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_NCPAINT:
        // The default border goes first, so that the focus colour is drawn over it.
        DefWindowProcA(window, message, wParam, lParam);
        if (state->focused)
            PaintFocusBorder(window);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        state->layoutValid = false;
        ScrollToCaret(window, *state);
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            Redraw(window);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_SIZE:
    case WM_STYLECHANGED:
        // Wrapping and alignment depend on the width and the style, so the layout is rebuilt and
        // the caret brought back into view.
        state->layoutValid = false;
        ScrollToCaret(window, *state);
        Redraw(window);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_ENABLE:
        Redraw(window);
        // RDW_FRAME makes the border repaint through WM_NCPAINT, which Redraw's client repaint is
        // not relied on to do; the focus changes below need the same.
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        return 0;
    case WM_SETTEXT:
        SetText(window, *state, reinterpret_cast<const char*>(lParam));
        NotifyChange(window);
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (buffer == nullptr || wParam == 0)
            return 0;
        // wParam counts the terminator: "hello" with room for 4 copies "hel" and a zero, and
        // answers 3.
        const size_t copied = std::min(state->text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(buffer, state->text.data(), copied);
        buffer[copied] = '\0';
        return static_cast<LRESULT>(copied);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(state->text.size());
    case WM_SETFOCUS:
        state->focused = true;
        Redraw(window);
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        Notify(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        if (state->tracking) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this
            // procedure.
            state->tracking = false;
            ReleaseCapture();
        }
        Redraw(window);
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        Notify(window, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: {
        if (!state->focused)
            SetFocus(window);
        // SetFocus runs the parent's EN_SETFOCUS handler, which may destroy this window, so the
        // old pointer can't be trusted and is looked up again.
        state = StateOf(window);
        if (state == nullptr)
            return 0;
        const int at = OffsetFromPoint(window, *state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        MoveCaret(window, *state, at, (wParam & MK_SHIFT) != 0);
        state->tracking = true;
        // Capture keeps mouse moves coming while the pointer is dragged outside the window.
        SetCapture(window);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const int at = OffsetFromPoint(window, *state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        const CEditLayout& layout = state->layout;
        // The word's start is sought from one character past the click when there is one, and min
        // keeps the selection from beginning after the clicked position.
        const int start = at < layout.Length() ? layout.WordStart(layout.Next(at)) : layout.WordStart(at);
        Select(window, *state, std::min(start, at), layout.WordEnd(at));
        return 0;
    }
    case WM_MOUSEMOVE:
        if (state->tracking) {
            const int at = OffsetFromPoint(window, *state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            // Skips moves that stay on the same character, saving a redraw for each.
            if (at != state->caret)
                MoveCaret(window, *state, at, true);
        }
        return 0;
    case WM_LBUTTONUP:
        if (state->tracking) {
            state->tracking = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture, so the button's release won't arrive here and the drag
        // ends now.
        if (reinterpret_cast<HWND>(lParam) != window)
            state->tracking = false;
        return 0;
    case WM_KEYDOWN:
        KeyDown(window, *state, static_cast<int>(wParam));
        return 0;
    case WM_CHAR:
        Character(window, *state, wParam);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (IsMultiLine(window))
            ScrollBy(window, *state, message, wParam);
        return 0;
    case WM_MOUSEWHEEL:
        if (!IsMultiLine(window))
            return DefWindowProcA(window, message, wParam, lParam);
        // A positive delta turns the wheel away from the user and moves the view up: 120 * 3 / 120
        // is 3 lines. Multiplying before dividing lets a fine wheel's delta of 40 still scroll one
        // line.
        ScrollLines(window, *state, state->firstLine - GET_WHEEL_DELTA_WPARAM(wParam) * kWheelLines / WHEEL_DELTA);
        return 0;
    case WM_COPY:
        Copy(window, *state);
        return 0;
    case WM_CUT:
        if (!IsReadOnly(window)) {
            Copy(window, *state);
            Clear(window, *state);
        }
        return 0;
    case WM_PASTE:
        Paste(window, *state);
        return 0;
    case WM_CLEAR:
        Clear(window, *state);
        return 0;
    case WM_UNDO:
        return Undo(window, *state) ? TRUE : FALSE;
    default:
        // Numbers in this range that EditMessage has no case for answer 0 and don't reach the
        // default procedure.
        if (message >= EM_GETSEL && message <= EM_CHARFROMPOS)
            return EditMessage(window, *state, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

namespace WindowSystem {

// CS_DBLCLKS is needed for the word selection, since without it Windows sends a second
// WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK.
void RegisterEditClass()
{
    RegisterControlClass(WC_EDIT, EditProc, CS_PARENTDC | CS_DBLCLKS);
}

} // namespace WindowSystem
