/*
 * Checks the menu functions: where items land, how texts are stored and read back, which submenus
 * are refused, and what destroying a menu does to the menus below it. The Describe pair flattens a
 * menu tree into lines of text, so one comparison covers order, nesting, ids and bitmaps. The
 * other tests ask the menu functions directly, mostly about return values and the last error.
 */
#include "platform/ui/Menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Serves only as a non-null handle value: Describe compares it with null and doesn't draw or load
// anything.
const HBITMAP kBitmap = reinterpret_cast<HBITMAP>(0x201);

// One line per item: "-" for a separator, "text=id" for a command, "text>" and the submenu's
// lines indented for a submenu.
void Describe(HMENU menu, const std::string& indent, std::vector<std::string>& lines)
{
    // GetMenuItemCount answers -1 for a handle that is no menu, in which case the loop doesn't run
    // and no line is added.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info{};
        // cbSize must be filled in before the call, and fMask names the members to be read.
        // Members outside the mask keep their zeros.
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS;
        // ASSERT_TRUE needs a function returning void, which is why the lines go out through a
        // parameter and the overload below returns them. On failure it leaves only this call; an
        // outer Describe carries on with its next item.
        ASSERT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info));
        char text[64] = "";
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        std::string line = indent;
        if (info.fType == MFT_SEPARATOR)
            line += "-";
        else if (info.hSubMenu != nullptr)
            line += std::string(text) + ">";
        else
            line += std::string(text) + "=" + std::to_string(info.wID);
        if (info.hbmpUnchecked != nullptr)
            line += " [bitmap]";
        // The item's own line goes in before the recursion, so the lines of a submenu follow their
        // heading.
        lines.push_back(line);
        if (info.hSubMenu != nullptr)
            Describe(info.hSubMenu, indent + "  ", lines);
    }
}

std::vector<std::string> Describe(HMENU menu)
{
    std::vector<std::string> lines;
    Describe(menu, "", lines);
    return lines;
}

TEST(MenusTest, ItemsGoWhereTheirPositionSays)
{
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 1, "Open"));
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 2, "Print"));
    HMENU submenu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(submenu, MF_STRING, 100, "XML"));
    ASSERT_TRUE(AppendMenuA(submenu, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(submenu, MF_STRING, 101, "CSV"));
    // The bitmap belongs to the item, not to the position: CSV is at 2 here and moves to 3 when
    // Excel is inserted before it, and the bitmap goes along.
    ASSERT_TRUE(SetMenuItemBitmaps(submenu, 2, MF_BYPOSITION, kBitmap, nullptr));
    // Positions count at the time of each call. The separator goes between Open and Print, then
    // Export at 2 pushes Print to 3.
    ASSERT_TRUE(InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(InsertMenuA(menu, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), "Export"));
    ASSERT_TRUE(SetMenuItemBitmaps(menu, 2, MF_BYPOSITION, kBitmap, nullptr));
    ASSERT_TRUE(InsertMenuA(menu, 99, MF_BYPOSITION | MF_STRING, 3, "Last"));         // past the end
    ASSERT_TRUE(InsertMenuA(menu, 0xFFFFFFFFu, MF_BYPOSITION | MF_STRING, 4, "End")); // -1
    // Searching by command also goes into submenus: id 101 is found in Export, so the new item
    // lands there and not in the menu that was passed.
    ASSERT_TRUE(InsertMenuA(menu, 101, MF_BYCOMMAND | MF_STRING, 102, "Excel"));      // before CSV

    EXPECT_EQ(Describe(menu), (std::vector<std::string>{
                                  "Open=1",
                                  "-",
                                  "Export> [bitmap]",
                                  "  XML=100",
                                  "  -",
                                  "  Excel=102",
                                  "  CSV=101 [bitmap]",
                                  "Print=2",
                                  "Last=3",
                                  "End=4",
                              }));
    // 0xFFFFFFFF is -1 and means both "this item is a submenu" and "no such position", as for 10
    // below.
    EXPECT_EQ(GetMenuItemID(menu, 2), 0xFFFFFFFFu); // a submenu
    EXPECT_EQ(GetSubMenu(menu, 2), submenu);
    EXPECT_EQ(GetMenuItemID(menu, 0), 1u);
    EXPECT_EQ(GetMenuItemID(menu, 10), 0xFFFFFFFFu);
    ASSERT_TRUE(DestroyMenu(menu));
}

TEST(MenusTest, TextsAreCopiedAndReadBackWithinTheBuffer)
{
    HMENU menu = CreatePopupMenu();
    std::string text = "Export Exif/Iptc Info";
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 7, text.c_str()));
    text[0] = 'X'; // the menu holds its own copy
    char buffer[8];
    // Without a buffer the call gives the full length, 21. With 8 bytes it copies 7 characters and
    // the terminating zero, and returns the 7 copied.
    EXPECT_EQ(GetMenuStringA(menu, 0, nullptr, 0, MF_BYPOSITION), 21);
    EXPECT_EQ(GetMenuStringA(menu, 0, buffer, sizeof buffer, MF_BYPOSITION), 7);
    EXPECT_STREQ(buffer, "Export ");
    EXPECT_EQ(GetMenuStringA(menu, 7, buffer, sizeof buffer, MF_BYCOMMAND), 7);
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = sizeof buffer;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 7, FALSE, &info));
    // Unlike GetMenuStringA, this call reports the full length even when the text was cut, so cch
    // changes from 8 to 21 and must be set again before another read.
    EXPECT_EQ(info.cch, 21u);
    EXPECT_STREQ(buffer, "Export ");
    // A size that doesn't fit the structure is refused.
    info.cbSize = 4;
    EXPECT_FALSE(GetMenuItemInfoA(menu, 0, TRUE, &info));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    DestroyMenu(menu);
}

TEST(MenusTest, SubmenusCannotBeSharedOrMadeIntoLoops)
{
    HMENU top = CreatePopupMenu();
    HMENU middle = CreatePopupMenu();
    HMENU other = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(top, MF_POPUP, reinterpret_cast<UINT_PTR>(middle), "Middle"));
    struct Case
    {
        const char* what;
        HMENU menu;
        HMENU submenu;
    };
    // middle already hangs in top. Putting top into middle would close a loop, and putting middle
    // into other would give it two parents, so that destroying both would destroy it twice.
    const Case refused[] = {
        {"a menu into itself", other, other},
        {"a menu into one below it", middle, top},
        {"a submenu a second time", other, middle},
        {"a handle that is no menu", other, reinterpret_cast<HMENU>(0x42)},
    };
    for (const Case& c : refused) {
        // Resets the error, so the value checked below comes from this case and not from the one
        // before.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(AppendMenuA(c.menu, MF_POPUP, reinterpret_cast<UINT_PTR>(c.submenu), "x")) << c.what;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.what;
    }
    // Refused calls must leave no half-added item behind.
    EXPECT_EQ(GetMenuItemCount(other), 0);
    EXPECT_EQ(GetMenuItemCount(middle), 0);
    EXPECT_FALSE(AppendMenuA(other, MF_STRING, 1, nullptr));
    EXPECT_FALSE(AppendMenuA(other, MF_OWNERDRAW, 1, "x"));
    EXPECT_FALSE(InsertMenuA(other, 55, MF_BYCOMMAND, 1, "x"));
    EXPECT_EQ(GetLastError(), ERROR_MENU_ITEM_NOT_FOUND);
    // other is still empty, so even position 0 doesn't exist.
    EXPECT_FALSE(SetMenuItemBitmaps(other, 0, MF_BYPOSITION, kBitmap, nullptr));
    // The two roots are destroyed one by one; middle goes with top.
    DestroyMenu(other);
    DestroyMenu(top);
}

TEST(MenusTest, DestroyingAMenuDestroysItsSubmenusAndItsHandleIsDeadForGood)
{
    HMENU top = CreatePopupMenu();
    HMENU submenu = CreatePopupMenu();
    HMENU deeper = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(submenu, MF_POPUP, reinterpret_cast<UINT_PTR>(deeper), "Deeper"));
    ASSERT_TRUE(AppendMenuA(top, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), "Sub"));
    ASSERT_TRUE(DestroyMenu(top));
    // The three handles form a chain, top over submenu over deeper, and destroying the first must
    // end them all.
    for (HMENU dead : {top, submenu, deeper}) {
        EXPECT_EQ(GetMenuItemCount(dead), -1);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
        EXPECT_FALSE(AppendMenuA(dead, MF_STRING, 1, "x"));
        EXPECT_FALSE(DestroyMenu(dead));
    }
    // A new menu must not get an old handle value, or a stale handle would silently reach the
    // wrong menu.
    HMENU fresh = CreatePopupMenu();
    EXPECT_NE(fresh, top);
    EXPECT_NE(fresh, submenu);
    DestroyMenu(fresh);
}

} // namespace
