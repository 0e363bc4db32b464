/*
 * Turns a window and its descendants into indented text by recursion: a window prints its own
 * line, then the items it holds, then its child windows. DumpWindowTree tests the handle and
 * starts at depth 0. DumpWindow offers the window to TabTexts, PropertyRows and ListItems in turn
 * and prints the items of the first that accepts it. Nothing is kept between calls, so the text
 * shows the state at the moment each window is visited.
 */
#include "platform/ui/script/WindowDump.h"

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/MessageLoop.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/ui/controls/ListBoxControl.h"
#include "platform/ui/script/ScriptControls.h"
#include "platform/ui/WindowText.h"

namespace UiScript {

namespace {

void DumpItems(const char* kind, const std::vector<std::string>& items, int selected, const std::string& indent,
               std::ostream& out)
{
    for (size_t i = 0; i < items.size(); ++i) {
        out << indent << kind << ' ' << QuoteText(items[i]);
        // A selected of -1 (no selection) equals no index, so no line is marked.
        if (static_cast<int>(i) == selected)
            out << " selected";
        out << '\n';
    }
}

void DumpWindow(HWND window, int depth, std::ostream& out)
{
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT origin{rect.left, rect.top};
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    // GetWindowRect gives screen coordinates. They are converted only for WS_CHILD, because
    // GetParent of a popup can return its owner, which is no base for its position.
    if ((style & WS_CHILD) != 0)
        ScreenToClient(GetParent(window), &origin);
    out << indent << ClassOf(window) << ' ' << GetDlgCtrlID(window) << ' '
        << QuoteText(WindowSystem::WindowText(window)) << ' ' << origin.x << ',' << origin.y << ' '
        << rect.right - rect.left << 'x' << rect.bottom - rect.top
        << ((style & WS_VISIBLE) != 0 ? " visible" : " hidden") << (IsWindowEnabled(window) ? " enabled" : " disabled");
    Target self;
    self.window = window;
    bool checked = false;
    if (IsChecked(self, checked)) {
        // The third state is asked for only when checked is false, so a line cannot carry both
        // words.
        if (checked)
            out << " checked";
        else if (IsClass(window, WC_BUTTON) && SendMessageA(window, BM_GETCHECK, 0, 0) == BST_INDETERMINATE)
            out << " indeterminate";
    }
    if (IsClass(window, WC_EDIT) && (style & ES_READONLY) != 0)
        out << " read-only";
    if (GetFocus() == window)
        out << " focus";
    out << '\n';

    const std::string inner = indent + "  ";
    std::vector<std::string> items;
    std::vector<PropertyRow> rows;
    int selected = -1;
    // The order counts: a property list answers LB_GETCURSEL as a list box does, so PropertyRows
    // is asked before ListItems.
    if (TabTexts(window, items)) {
        DumpItems("tab", items, SelectedTab(window), inner, out);
    } else if (PropertyRows(window, rows)) {
        selected = static_cast<int>(SendMessageA(window, LB_GETCURSEL, 0, 0));
        for (size_t i = 0; i < rows.size(); ++i) {
            const PropertyRow& row = rows[i];
            out << inner;
            if (row.category)
                out << "category " << QuoteText(row.name) << (row.expanded ? " expanded" : " collapsed");
            else
                out << "row " << QuoteText(row.name) << ' ' << QuoteText(row.value);
            out << (static_cast<int>(i) == selected ? " selected\n" : "\n");
        }
    } else if (ListItems(window, items, selected)) {
        DumpItems("item", items, selected, inner, out);
    }

    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        DumpWindow(child, depth + 1, out);
}

} // namespace

void DumpWindowTree(HWND window, std::ostream& out)
{
    if (IsWindow(window))
        DumpWindow(window, 0, out);
}

} // namespace UiScript
