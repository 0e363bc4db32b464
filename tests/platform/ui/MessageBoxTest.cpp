/*
 * Checks who answers a message box: an installed handler if there is one, otherwise the default
 * button, with the text printed to stderr. The handler is state of the whole process, so the first
 * test removes its own before it ends and the printing test relies on none being set.
 */
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shown
{
    HWND owner;
    std::string text;
    std::string caption; // "<null>" for none
    UINT type;
};

TEST(MessageBoxTest, TheInstalledHandlerSeesTheBoxAndAnswersIt)
{
    std::vector<Shown> shown;
    const MessageBoxHandler previous =
        SetMessageBoxHandler([&shown](HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
            // A std::string cannot be built from a null pointer, so this relies on a null text
            // arriving as "". A null caption does arrive as null and is told apart here.
            shown.push_back({owner, text, caption == nullptr ? "<null>" : caption, type});
            return IDNO;
        });
    EXPECT_FALSE(previous);
    const HWND owner = reinterpret_cast<HWND>(0x77);
    // IDNO is no button of an MB_OK box: the handler's answer is passed on unchecked.
    EXPECT_EQ(MessageBoxA(owner, "Import completed.", "Tessarel Vyn", MB_OK | MB_ICONINFORMATION), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_ICONERROR), IDNO);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].owner, owner);
    EXPECT_EQ(shown[0].text, "Import completed.");
    EXPECT_EQ(shown[0].caption, "Tessarel Vyn");
    EXPECT_EQ(shown[0].type, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(shown[1].text, "");
    EXPECT_EQ(shown[1].caption, "<null>");
    // Returns the handler being removed, and ends its hold on the local vector.
    EXPECT_TRUE(SetMessageBoxHandler(nullptr));
}

TEST(MessageBoxTest, WithoutAHandlerTheBoxIsPrintedAndTheDefaultButtonAnswers)
{
    ::testing::internal::CaptureStderr();
    const int first = MessageBoxA(nullptr, "Export completed.", "Tessarel Vyn", MB_OK | MB_ICONINFORMATION);
    // A null caption is printed as "Error", and a type without button bits means a single OK
    // button.
    const int second = MessageBoxA(nullptr, "TessarelVyn.chm not found!", nullptr, MB_ICONERROR);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Tessarel Vyn: Export completed.\nError: TessarelVyn.chm not found!\n");
    EXPECT_EQ(first, IDOK);
    EXPECT_EQ(second, IDOK);
}

TEST(MessageBoxTest, TheDefaultAnswerIsTheDefaultButton)
{
    struct Case
    {
        UINT type;
        int answer;
    };
    // The button bits choose the set and the MB_DEFBUTTON bits an index into it; icon bits change
    // nothing. MB_YESNO with the second button gives IDNO, while an unknown set gives 0, which is
    // no button's id.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_DEFBUTTON2, IDOK}, // fewer buttons: the first
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
        {0x7, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxDefaultAnswer(c.type), c.answer) << std::hex << c.type;
}

} // namespace
