/*
 * Checks how windows are linked into a tree: the order of siblings, the queries for parents and
 * descendants, and moving a window to another place or parent. The fixture builds one top-level
 * window with three children and a grandchild below the middle one. Tests read the tree back as
 * lists of names, taken from the names the windows were made with, so a failure shows the order
 * that was found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"

using KivTest::MakeWindow;
using KivTest::NameOf;

namespace {

// The names of the children of parent, top of the z-order first.
std::vector<std::string> ChildNames(HWND parent)
{
    std::vector<std::string> names;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it; a parent without children
    // yields an empty list.
    for (HWND each = GetWindow(parent, GW_CHILD); each != nullptr; each = GetWindow(each, GW_HWNDNEXT))
        names.push_back(NameOf(each));
    return names;
}

class WindowTreeTest : public ::testing::Test
{
protected:
    // The tests rely on this order of creation, which becomes the order of the siblings.
    void SetUp() override
    {
        top = MakeWindow("top", WS_OVERLAPPED, nullptr);
        a = MakeWindow("a", WS_CHILD, top, 1);
        b = MakeWindow("b", WS_CHILD, top, 2);
        c = MakeWindow("c", WS_CHILD, top, 3);
        inner = MakeWindow("inner", WS_CHILD, b, 4);
    }
    void TearDown() override { DestroyWindow(top); }

    HWND top = nullptr;
    HWND a = nullptr;
    HWND b = nullptr;
    HWND c = nullptr;
    HWND inner = nullptr;
};

TEST_F(WindowTreeTest, ChildrenKeepTheirCreationOrderFromTheTopOfTheZOrder)
{
    EXPECT_EQ(ChildNames(top), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), nullptr);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
    EXPECT_EQ(GetWindow(inner, GW_HWNDNEXT), nullptr);
}

TEST_F(WindowTreeTest, SetWindowPosMovesAWindowAmongItsSiblings)
{
    struct Case
    {
        HWND* window;
        HWND* after; // null: HWND_TOP
        // Wins over after when set.
        bool bottom;
        std::vector<std::string> expected;
    };
    // Each row starts from the order the row before left: a, b, c becomes b, c, a, then a, b, c
    // again, then b, a, c, and putting c after b gives b, c, a.
    const Case cases[] = {
        {&a, nullptr, true, {"b", "c", "a"}},
        {&a, nullptr, false, {"a", "b", "c"}},
        {&a, &b, false, {"b", "a", "c"}},
        {&c, &b, false, {"b", "c", "a"}},
    };
    for (const Case& each : cases) {
        const HWND after = each.bottom ? HWND_BOTTOM : each.after == nullptr ? HWND_TOP : *each.after;
        // With both flags the zero position and size are ignored and only the order changes.
        EXPECT_TRUE(SetWindowPos(*each.window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
        EXPECT_EQ(ChildNames(top), each.expected);
    }
}

TEST_F(WindowTreeTest, ParentsAncestorsAndDescendantsAnswerAsOnWindows)
{
    EXPECT_EQ(GetParent(inner), b);
    EXPECT_EQ(GetParent(top), nullptr); // an overlapped window has neither parent nor owner
    EXPECT_EQ(GetAncestor(inner, GA_PARENT), b);
    EXPECT_EQ(GetAncestor(inner, GA_ROOT), top);
    EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsChild(top, inner));
    EXPECT_FALSE(IsChild(inner, top));
    // A window does not count as its own child.
    EXPECT_FALSE(IsChild(top, top));
    EXPECT_EQ(GetDlgCtrlID(inner), 4);
    EXPECT_EQ(GetDlgCtrlID(top), 0);

    std::vector<std::string> all;
    EnumChildWindows(
        top,
        [](HWND window, LPARAM param) {
            reinterpret_cast<std::vector<std::string>*>(param)->push_back(NameOf(window));
            // TRUE keeps the enumeration going.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    // Depth first: the grandchild follows its parent b and comes before the next sibling.
    EXPECT_EQ(all, (std::vector<std::string>{"a", "b", "inner", "c"}));
}

TEST_F(WindowTreeTest, SetParentMovesAWindowButNeverUnderItself)
{
    EXPECT_EQ(SetParent(b, inner), nullptr); // below itself
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // SetParent returns the former parent. That it is still b also shows that the refused call
    // above left the tree alone.
    EXPECT_EQ(SetParent(inner, c), b);
    EXPECT_EQ(GetParent(inner), c);
    EXPECT_EQ(ChildNames(b), std::vector<std::string>{});
    EXPECT_EQ(ChildNames(c), std::vector<std::string>{"inner"});
    SetWindowLongPtrA(c, GWLP_ID, 33);
    EXPECT_EQ(GetDlgCtrlID(c), 33);
}

} // namespace
