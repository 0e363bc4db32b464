#include "shellext/host/PageText.h"

#include <cstring>
#include <vector>

#include "platform/kits/PropertyList/PropertyList.h"
#include "platform/kits/TabStrip/DotNetTabCtrl.h"
#include "platform/ui/PropertySheet.h"

namespace {

// The first window below root (depth first, in z-order) that wanted accepts.
template <typename Wanted>
HWND FindBelow(HWND root, const Wanted& wanted)
{
    for (HWND child = GetWindow(root, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (wanted(child))
            return child;
        if (HWND found = FindBelow(child, wanted))
            return found;
    }
    return nullptr;
}

bool IsOfClass(HWND window, const char* name)
{
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    return std::strcmp(className, name) == 0;
}

std::string TabText(HWND strip, int index)
{
    char text[1024] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(strip, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

// The row's kind, name and value; false when the list answers nothing for it.
bool ReadRow(HWND list, int index, UINT& kind, std::string& name, std::string& value)
{
    PLROWINFOA info{};
    info.cbSize = sizeof info;
    if (!SendMessageA(list, PLM_GETROW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info)))
        return false;
    std::vector<char> nameBuffer(static_cast<size_t>(info.nameLength) + 1);
    std::vector<char> valueBuffer(static_cast<size_t>(info.valueLength) + 1);
    info.name = nameBuffer.data();
    info.cchName = static_cast<int>(nameBuffer.size());
    info.value = valueBuffer.data();
    info.cchValue = static_cast<int>(valueBuffer.size());
    if (!SendMessageA(list, PLM_GETROW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info)))
        return false;
    kind = info.kind;
    name = nameBuffer.data();
    value = valueBuffer.data();
    return true;
}

} // namespace

std::string PageText(HWND sheet)
{
    const auto page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    std::string text = "tabs:";
    if (page == nullptr)
        return text + "\n";
    HWND strip = FindBelow(page, [](HWND window) { return IsOfClass(window, WC_BUTTONTABSTRIPA); });
    HWND list = FindBelow(page, [](HWND window) { return IsOfClass(window, "ListBox"); });
    if (strip != nullptr) {
        const int count = static_cast<int>(SendMessageA(strip, TCM_GETITEMCOUNT, 0, 0));
        const int selected = static_cast<int>(SendMessageA(strip, TCM_GETCURSEL, 0, 0));
        for (int i = 0; i < count; ++i)
            text += std::string(i == 0 ? " " : " | ") + (i == selected ? "*" : "") + TabText(strip, i);
    }
    text += "\n";
    const int rows = list != nullptr ? static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < rows; ++i) {
        UINT kind = 0;
        std::string name;
        std::string value;
        if (!ReadRow(list, i, kind, name, value))
            continue;
        if (kind == PLK_CATEGORY)
            text += "[" + name + "]\n";
        else
            text += "  " + name + ": " + value + "\n";
    }
    return text;
}
