#include "shellext/host/MenuText.h"

#include <cstdio>
#include <vector>

#include "platform/ui/Menus.h"

namespace {

std::string ItemText(HMENU menu, int position)
{
    // The null buffer asks for the length alone, which leaves out the terminator; hence the extra
    // byte in the buffer below.
    const int length = GetMenuStringA(menu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
    if (length <= 0)
        return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1);
    GetMenuStringA(menu, static_cast<UINT>(position), text.data(), length + 1, MF_BYPOSITION);
    return std::string(text.data());
}

bool IsSeparator(HMENU menu, int position)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    return GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info) && (info.fType & MFT_SEPARATOR) != 0;
}

bool HasBitmap(HMENU menu, int position)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_CHECKMARKS;
    return GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info) &&
           (info.hbmpChecked != nullptr || info.hbmpUnchecked != nullptr);
}

} // namespace

void PrintMenu(HMENU menu, int depth)
{
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        const char* bitmap = HasBitmap(menu, position) ? " [bitmap]" : "";
        if (IsSeparator(menu, position)) {
            std::printf("%s%d: separator\n", indent.c_str(), position);
            continue;
        }
        const HMENU submenu = GetSubMenu(menu, position);
        const std::string text = ItemText(menu, position);
        if (submenu != nullptr) {
            std::printf("%s%d: popup \"%s\"%s\n", indent.c_str(), position, text.c_str(), bitmap);
            // Positions start again at 0 in each submenu, and the indent grows by two spaces per
            // level.
            PrintMenu(submenu, depth + 1);
        } else {
            std::printf("%s%d: item \"%s\" id %u%s\n", indent.c_str(), position, text.c_str(),
                        GetMenuItemID(menu, position), bitmap);
        }
    }
}

// Each call matches one level: "Export Exif/Iptc Info>XML" finds the popup by its first part and
// searches it for "XML". Item texts must match exactly, and id is written only on success.
bool FindMenuCommand(HMENU menu, const std::string& path, UINT& id)
{
    const size_t separator = path.find('>');
    const std::string head = path.substr(0, separator);
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (IsSeparator(menu, position) || ItemText(menu, position) != head)
            continue;
        const HMENU submenu = GetSubMenu(menu, position);
        if (separator == std::string::npos) {
            // A popup is no command, so the search goes on to a later item with the same text.
            if (submenu != nullptr)
                continue;
            id = GetMenuItemID(menu, position);
            return true;
        }
        // If this submenu lacks the rest of the path, the loop goes on, so a second popup of the
        // same name is searched too.
        if (submenu != nullptr && FindMenuCommand(submenu, path.substr(separator + 1), id))
            return true;
    }
    return false;
}
