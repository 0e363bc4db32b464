/*
 * Checks how text passes through the clipboard: a block set as bytes or as UTF-16 reads back in
 * both forms, and access is bound to the thread that has it open. The order is open, empty, set,
 * close, and the clipboard keeps its content between tests, so the tests that read text first
 * replace what was there. Ownership is the main rule: a block that was accepted belongs to the
 * clipboard, which frees it when it is replaced or emptied, while a refused block stays with the
 * caller.
 */
#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

HGLOBAL TextBlock(const std::string& text)
{
    // The extra byte is for the closing zero, by which a reader of CF_TEXT finds the end.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    return memory;
}

HGLOBAL WideBlock(const std::u16string& text)
{
    // GlobalAlloc counts bytes, so the units and their closing zero are doubled: 5 units need 12
    // bytes.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(char16_t));
    GlobalUnlock(memory);
    return memory;
}

std::string ReadText(HANDLE memory)
{
    const auto* text = static_cast<const char*>(GlobalLock(memory));
    // A null or freed handle can't be locked and gives a marker, which tells missing data from
    // empty text. The copy is made before unlocking, as the pointer holds good only until then.
    std::string copy = text == nullptr ? "<none>" : text;
    GlobalUnlock(memory);
    return copy;
}

std::u16string ReadWide(HANDLE memory)
{
    const auto* text = static_cast<const char16_t*>(GlobalLock(memory));
    std::u16string copy = text == nullptr ? u"<none>" : text;
    GlobalUnlock(memory);
    return copy;
}

// Puts one format on the clipboard, as a program copying text does.
void Put(UINT format, HGLOBAL memory)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // From here on the block is the clipboard's, and the caller must not free it. A failed ASSERT
    // leaves this helper but not the test that called it.
    ASSERT_EQ(SetClipboardData(format, memory), memory);
    ASSERT_TRUE(CloseClipboard());
}

TEST(ClipboardTest, TextSetInOneFormatReadsInBoth)
{
    // "caf\xC3\xA9 \xE2\x82\xAC" is "café €" in the system code page, UTF-8.
    Put(CF_TEXT, TextBlock("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // The form converted on request is available but isn't counted; the one that was set is.
    EXPECT_EQ(CountClipboardFormats(), 1);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(ReadWide(GetClipboardData(CF_UNICODETEXT)), u"caf\u00E9 \u20AC");
    ASSERT_TRUE(CloseClipboard());

    // The code page has every character.
    Put(CF_UNICODETEXT, WideBlock(u"12\u4E2Dab"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The literal is split because "ab" would otherwise be read as further hex digits of \xAD.
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "12\xE4\xB8\xAD"
                                                   "ab");
    ASSERT_TRUE(CloseClipboard());
}

TEST(ClipboardTest, EmptyingFreesTheBlocksAndLeavesNoText)
{
    HGLOBAL first = TextBlock("first");
    Put(CF_TEXT, first);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Asking for the other format makes a second block, also held by the clipboard. Its handle is
    // kept to see it freed later.
    HANDLE made = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(made, nullptr);
    // Setting the format again frees the block it held, and what was made from it.
    HGLOBAL second = TextBlock("second");
    EXPECT_EQ(SetClipboardData(CF_TEXT, second), second);
    EXPECT_EQ(GlobalSize(first), 0u);
    // Read directly after GlobalSize, before another call can change the last error.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GlobalSize(made), 0u);
    EXPECT_EQ(ReadWide(GetClipboardData(CF_UNICODETEXT)), u"second");
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalSize(second), 0u);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST(ClipboardTest, WithoutOpeningNothingIsReadOrChanged)
{
    Put(CF_TEXT, TextBlock("kept"));
    HGLOBAL other = TextBlock("other");
    // Cleared so that the code read next must come from the refused call.
    SetLastError(0);
    EXPECT_EQ(SetClipboardData(CF_TEXT, other), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_EQ(GlobalFree(other), nullptr); // still the caller's

    // Bad formats and blocks are refused while it is open.
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL bitmap = TextBlock("x");
    EXPECT_EQ(SetClipboardData(2 /* CF_BITMAP */, bitmap), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // Freeing succeeds, so the refused block was neither taken nor freed by the clipboard.
    EXPECT_EQ(GlobalFree(bitmap), nullptr);
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(0x7777)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "kept");
    ASSERT_TRUE(CloseClipboard());
    // The clipboard is closed by now, so the refusal is due to the window handle.
    EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(0x1234)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(ClipboardTest, OneThreadAtATimeHasItOpen)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Opens aren't counted: the single close below is enough to let another thread in.
    EXPECT_TRUE(OpenClipboard(nullptr)); // again on the same thread
    BOOL openedElsewhere = TRUE;
    DWORD error = 0;
    std::thread([&] {
        openedElsewhere = OpenClipboard(nullptr);
        // The last error is kept per thread, so it has to be read inside this one.
        error = GetLastError();
    }).join();
    EXPECT_FALSE(openedElsewhere);
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    ASSERT_TRUE(CloseClipboard());
    std::thread([&] {
        openedElsewhere = OpenClipboard(nullptr);
        // Closed by the thread that opened it; left open, it would keep the other tests out.
        CloseClipboard();
    }).join();
    EXPECT_TRUE(openedElsewhere);
}

TEST(ClipboardTest, TheWindowThatEmptiesItOwnsItWhileItLives)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ClipboardTestOwner";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND window =
        CreateWindowExA(0, "ClipboardTestOwner", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_EQ(GetClipboardOwner(), nullptr); // not before it is emptied
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    // Ownership outlasts closing and ends with the window.
    EXPECT_EQ(GetClipboardOwner(), window);
    DestroyWindow(window);
    EXPECT_EQ(GetClipboardOwner(), nullptr);
}

} // namespace
