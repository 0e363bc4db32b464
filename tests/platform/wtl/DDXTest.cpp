// Data exchange between a dialog's members and its controls, driven as the dialogs drive it:
// DoDataExchange both ways, the controls changed by messages and by a user's input.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "../atl/AtlTestSupport.h"
#include "../ui/WindowTestSupport.h"
#include "platform/atl/CDialogImpl.h"
#include "platform/ui/Input.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/wtl/Controls.h"
#include "platform/wtl/DDX.h"

using KivTest::PumpMessages;
using KivTest::ScriptedInput;

namespace {

constexpr WORD kCoordIdd = 239;
constexpr WORD kKindsIdd = 300;
constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// The coordinate dialog's fields: a mode and the three forms of a coordinate.
// clang-format off
constexpr DLGITEMTEMPLATE kCoordControls[] = {
    // text                       id    class     style                                              x    y    cx   cy
    {"None",                      1029, "Button", kShown | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10,  9,   33,  10},
    {"Degrees/Minutes/Seconds",   1030, "Button", kShown | BS_AUTORADIOBUTTON,                       10,  27,  99,  10},
    {"GPS Coordinates",           1031, "Button", kShown | BS_AUTORADIOBUTTON,                       10,  61,  69,  10},
    {"Decimal Degrees",           1032, "Button", kShown | BS_AUTORADIOBUTTON,                       10,  95,  69,  10},
    {"",                          1034, "Edit",   kField | WS_GROUP,                                 24,  40,  54,  14},
    {"",                          1035, "Edit",   kField,                                            88,  40,  54,  14},
    {"",                          1036, "Edit",   kField,                                            152, 40,  54,  14},
    {"",                          1037, "Edit",   kField,                                            24,  74,  85,  14},
    {"",                          1038, "Edit",   kField,                                            121, 74,  85,  14},
    {"",                          1039, "Edit",   kField,                                            24,  108, 182, 14},
    {"OK",                        IDOK, "Button", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON,             61,  133, 50,  14},
    {"Cancel",                    IDCANCEL, "Button", kShown | WS_TABSTOP,                           121, 133, 50,  14},
};
// clang-format on
constexpr DLGTEMPLATE kCoordDialog = {0,
                                      0,
                                      229,
                                      154,
                                      WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
                                      0,
                                      "Edit Coordinates",
                                      8,
                                      "MS Shell Dlg",
                                      kCoordControls,
                                      static_cast<WORD>(std::size(kCoordControls))};

// What a dialog reported: message boxes and beeps, in order.
std::vector<std::string> g_reports;

// Formats its range messages as the coordinate dialog does, then lets the default beep and focus.
class CCoordDlg : public CDialogImpl<CCoordDlg>, public CWinDataExchange<CCoordDlg>
{
public:
    enum { IDD = kCoordIdd };

    BEGIN_MSG_MAP(CCoordDlg)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

    BEGIN_DDX_MAP(CCoordDlg)
    DDX_RADIO(1029, m_mode)
    DDX_UINT_RANGE(1034, m_dmsDegrees, 0, 180)
    DDX_UINT_RANGE(1035, m_dmsMinutes, 0, 60)
    DDX_FLOAT_RANGE(1036, m_dmsSeconds, 0, 60)
    DDX_UINT_RANGE(1037, m_dmDegrees, 0, 180)
    DDX_FLOAT_RANGE(1038, m_dmMinutes, 0, 60)
    DDX_FLOAT_RANGE(1039, m_degrees, 0, 180)
    END_DDX_MAP()

    void OnDataValidateError(UINT id, BOOL save, _XData& data)
    {
        CStringA text;
        switch (data.nDataType) {
        case ddxDataInt:
            text.Format("Value:%i should be greater than %i and less than %i\n", data.intData.nVal, data.intData.nMin,
                        data.intData.nMax);
            break;
        case ddxDataFloat:
        case ddxDataDouble:
            text.Format("Value:%f should be greater than %f and less than %f\n", data.floatData.nVal,
                        data.floatData.nMin, data.floatData.nMax);
            break;
        default:
            text = "Data is NULL.";
            break;
        }
        MessageBoxA(m_hWnd, text, nullptr, MB_ICONEXCLAMATION);
        CWinDataExchange<CCoordDlg>::OnDataValidateError(id, save, data);
    }

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
    {
        DoDataExchange(DDX_LOAD);
        return TRUE;
    }
    LRESULT OnOK(WORD, WORD, HWND, BOOL&)
    {
        if (DoDataExchange(DDX_SAVE))
            EndDialog(IDOK);
        return 0;
    }
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&)
    {
        EndDialog(IDCANCEL);
        return 0;
    }

    int m_mode = 0;
    UINT m_dmsDegrees = 0;
    UINT m_dmsMinutes = 0;
    double m_dmsSeconds = 0;
    UINT m_dmDegrees = 0;
    double m_dmMinutes = 0;
    double m_degrees = 0;
};

class DdxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_reports.clear();
        RegisterDialogResource(kModule, kCoordIdd, &kCoordDialog);
        m_boxes = SetMessageBoxHandler([](HWND, LPCSTR text, LPCSTR caption, UINT type) {
            g_reports.push_back(std::string("box") + (caption == nullptr ? "" : caption) +
                                ((type & MB_ICONMASK) == MB_ICONEXCLAMATION ? " [!] " : " ") + text);
            return IDOK;
        });
        m_beeps = SetMessageBeepHandler([](UINT type) { g_reports.push_back("beep " + std::to_string(type)); });
    }
    void TearDown() override
    {
        SetMessageBeepHandler(m_beeps);
        SetMessageBoxHandler(m_boxes);
    }

    static std::string Text(HWND dialog, int id)
    {
        char text[64] = {};
        GetDlgItemTextA(dialog, id, text, sizeof text);
        return text;
    }

    const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7500);

private:
    KivTest::ScopedResourceInstance m_resources{kModule};
    MessageBoxHandler m_boxes;
    MessageBeepHandler m_beeps;
};

const std::string kBeep = "beep " + std::to_string(0xFFFFFFFFu);

// Saves one field of the dialog from text. The save succeeds when the text reads (read) and is
// in range (no message); otherwise the range message, when there is one, is shown, then the beep.
// Answers whether it was to succeed.
bool ExpectSave(CCoordDlg& dialog, int id, const char* text, bool read, const char* message)
{
    SetDlgItemTextA(dialog, id, text);
    g_reports.clear();
    const bool ok = read && message == nullptr;
    EXPECT_EQ(dialog.DoDataExchange(DDX_SAVE, id), ok ? TRUE : FALSE);
    std::vector<std::string> expected;
    if (message != nullptr)
        expected.push_back(std::string("box [!] ") + message);
    if (!ok)
        expected.push_back(kBeep);
    EXPECT_EQ(g_reports, expected);
    return ok;
}

TEST_F(DdxTest, MembersAreWrittenToTheControlsAndReadBackInMapOrder)
{
    CCoordDlg dialog;
    dialog.m_mode = 1;
    dialog.m_dmsDegrees = 41;
    dialog.m_dmsMinutes = 24;
    dialog.m_dmsSeconds = 12.2;
    dialog.m_dmDegrees = 41;
    dialog.m_dmMinutes = 24 + 12.2 / 60;
    dialog.m_degrees = 41 + dialog.m_dmMinutes / 60;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    ASSERT_TRUE(dialog.DoDataExchange(DDX_LOAD));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1030), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1029), BST_UNCHECKED);
    const std::vector<std::string> shown = {Text(dialog, 1034), Text(dialog, 1035), Text(dialog, 1036),
                                            Text(dialog, 1037), Text(dialog, 1038), Text(dialog, 1039)};
    EXPECT_EQ(shown, (std::vector<std::string>{"41", "24", "12.2", "41", "24.2033333333333", "41.4033888888889"}));

    CheckRadioButton(dialog, 1029, 1032, 1032);
    SetDlgItemTextA(dialog, 1034, " 7 ");
    SetDlgItemTextA(dialog, 1035, "0");
    SetDlgItemTextA(dialog, 1036, "\t0.5 ");
    SetDlgItemTextA(dialog, 1037, "180");
    SetDlgItemTextA(dialog, 1038, "60");
    SetDlgItemTextA(dialog, 1039, "1e2");
    ASSERT_TRUE(dialog.DoDataExchange(DDX_SAVE));
    EXPECT_EQ(dialog.m_mode, 3);
    EXPECT_EQ(dialog.m_dmsDegrees, 7u);
    EXPECT_EQ(dialog.m_dmsMinutes, 0u);
    EXPECT_EQ(dialog.m_dmsSeconds, 0.5);
    EXPECT_EQ(dialog.m_dmDegrees, 180u); // the limits are inclusive
    EXPECT_EQ(dialog.m_dmMinutes, 60.0);
    EXPECT_EQ(dialog.m_degrees, 100.0);
    EXPECT_TRUE(g_reports.empty());
    dialog.DestroyWindow();
}

TEST_F(DdxTest, ADoubleIsWrittenWithFifteenDigitsAndReadsBackWithinItsRange)
{
    CCoordDlg dialog;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    struct Case
    {
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {59.99999999999999, "60"}, // rounds to 60 at fifteen digits, still inside 0..60
        {0.1 + 0.2, "0.3"},        {1.0 / 3, "0.333333333333333"}, {1e-7, "1e-07"}, {0, "0"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.shown);
        dialog.m_dmsSeconds = each.value;
        ASSERT_TRUE(dialog.DoDataExchange(DDX_LOAD, 1036));
        EXPECT_EQ(Text(dialog, 1036), each.shown);
        ASSERT_TRUE(dialog.DoDataExchange(DDX_SAVE, 1036));
        EXPECT_NEAR(dialog.m_dmsSeconds, each.value, 1e-14);
    }
    EXPECT_TRUE(g_reports.empty());
    dialog.DestroyWindow();
}

TEST_F(DdxTest, TheNumberReaderTakesOneNumberBetweenBlanksAndNothingElse)
{
    struct Case
    {
        const char* text;
        bool read;           // false: an exchange error (a beep, no message)
        double value;        // the member after a read
        const char* message; // a range message, or null
    };
    const std::string kLong = std::string("12.5") + std::string(27, ' ') + "x"; // 32 characters
    const Case cases[] = {
        {" 12.5\t", true, 12.5, nullptr},
        {"0", true, 0, nullptr},
        {"0.0", true, 0, nullptr},
        {"12.5x", false, 0, nullptr},
        {"", false, 0, nullptr},
        {"-0", false, 0, nullptr}, // 0 from a text that does not begin with "0"
        {".0", false, 0, nullptr},
        {"1 2", false, 0, nullptr},
        {kLong.c_str(), true, 12.5, nullptr}, // the 32nd character is never read
        {"61", true, 61, "Value:61.000000 should be greater than 0.000000 and less than 60.000000\n"},
        {"-1", true, -1, "Value:-1.000000 should be greater than 0.000000 and less than 60.000000\n"},
        {"1e999", true, HUGE_VAL, "Value:inf should be greater than 0.000000 and less than 60.000000\n"},
        {"nan", true, NAN, "Value:nan should be greater than 0.000000 and less than 60.000000\n"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string("\"") + each.text + "\"");
        CCoordDlg dialog;
        ASSERT_NE(dialog.Create(nullptr), nullptr);
        dialog.m_dmsSeconds = 7;
        const bool ok = ExpectSave(dialog, 1036, each.text, each.read, each.message);
        if (!each.read) {
            EXPECT_EQ(dialog.m_dmsSeconds, 7.0); // a text that does not read leaves the member
        } else if (std::isnan(each.value)) {
            EXPECT_TRUE(std::isnan(dialog.m_dmsSeconds));
        } else {
            EXPECT_EQ(dialog.m_dmsSeconds, each.value);
        }
        if (!ok) {
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1036));
        }
        dialog.DestroyWindow();
    }
}

TEST_F(DdxTest, AnUnsignedFieldIsReadAsADecimalIntegerWithinItsRange)
{
    struct Case
    {
        const char* text;
        bool read;
        UINT value;
        const char* message;
    };
    const Case cases[] = {
        {"180", true, 180, nullptr},
        {" 0 ", true, 0, nullptr},
        {"181", true, 181, "Value:181 should be greater than 0 and less than 180\n"},
        {"4294967295", true, 4294967295u, "Value:-1 should be greater than 0 and less than 180\n"}, // as a LONG
        {"4294967296", false, 0, nullptr},
        {"-1", false, 0, nullptr},
        {"12a", false, 0, nullptr},
        {"", false, 0, nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string("\"") + each.text + "\"");
        CCoordDlg dialog;
        ASSERT_NE(dialog.Create(nullptr), nullptr);
        dialog.m_dmsDegrees = 9;
        ExpectSave(dialog, 1034, each.text, each.read, each.message);
        EXPECT_EQ(dialog.m_dmsDegrees, each.value); // a failed read leaves 0
        dialog.DestroyWindow();
    }
}

TEST_F(DdxTest, TheExchangeStopsAtTheFirstFailureAndOneControlCanBeExchangedAlone)
{
    CCoordDlg dialog;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    ASSERT_TRUE(dialog.DoDataExchange(DDX_LOAD));
    SetDlgItemTextA(dialog, 1035, "61");
    SetDlgItemTextA(dialog, 1036, "x");
    SetDlgItemTextA(dialog, 1038, "2.5");
    SetDlgItemTextA(dialog, 1039, "3.5");
    CheckRadioButton(dialog, 1029, 1032, 1031);
    SetDlgItemTextA(dialog, 1034, "5");
    EXPECT_FALSE(dialog.DoDataExchange(DDX_SAVE));
    EXPECT_EQ(g_reports,
              (std::vector<std::string>{"box [!] Value:61 should be greater than 0 and less than 60\n", kBeep}));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1035));
    EXPECT_EQ(dialog.m_mode, 2); // read before the failure
    EXPECT_EQ(dialog.m_dmsDegrees, 5u);
    EXPECT_EQ(dialog.m_dmMinutes, 0.0); // never reached
    EXPECT_EQ(dialog.m_degrees, 0.0);

    g_reports.clear();
    EXPECT_TRUE(dialog.DoDataExchange(DDX_SAVE, 1039)); // the bad fields are not read
    EXPECT_EQ(dialog.m_degrees, 3.5);
    EXPECT_EQ(dialog.m_dmMinutes, 0.0);
    EXPECT_TRUE(g_reports.empty());
    dialog.m_dmDegrees = 12;
    EXPECT_TRUE(dialog.DoDataExchange(DDX_LOAD, 1037));
    EXPECT_EQ(Text(dialog, 1037), "12");
    EXPECT_EQ(Text(dialog, 1034), "5");  // the others are left as they are
    EXPECT_EQ(dialog.m_dmsMinutes, 61u); // read, then found out of range
    dialog.DestroyWindow();
}

// Selects the whole text of the focused field and types over it, as a user would.
void TypeOverSelection(const char* text)
{
    InjectKey(VK_CONTROL, TRUE);
    InjectKey('A', TRUE);
    InjectKey('A', FALSE);
    InjectKey(VK_CONTROL, FALSE);
    InjectText(text);
}

TEST_F(DdxTest, ADialogRefusesOKUntilEveryFieldReadsAndIsInRange)
{
    CCoordDlg dialog;
    ScriptedInput input({
        [&] {
            ClickWindow(dialog.GetDlgItem(1034));
            TypeOverSelection("181");
            ClickWindow(dialog.GetDlgItem(IDOK));
        },
        [&] {
            EXPECT_EQ(GetFocus(), dialog.GetDlgItem(1034)); // where the report left it
            TypeOverSelection("90");
            InjectKey(VK_RETURN, TRUE);
            InjectKey(VK_RETURN, FALSE);
        },
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(input.StepsTaken(), 2u);
    EXPECT_EQ(g_reports,
              (std::vector<std::string>{"box [!] Value:181 should be greater than 0 and less than 180\n", kBeep}));
    EXPECT_EQ(dialog.m_dmsDegrees, 90u);
}

// The other kinds of exchange: texts, check boxes, radio groups around other controls, and
// window objects for controls.
// clang-format off
constexpr DLGITEMTEMPLATE kKindsControls[] = {
    // text      id    class     style                                                x    y   cx  cy
    {"",         100,  "Edit",   kField,                                              10,  10, 80, 14},
    {"",         101,  "Edit",   kField,                                              10,  30, 80, 14},
    {"Three",    102,  "Button", kShown | WS_TABSTOP | BS_AUTO3STATE,                 10,  50, 80, 10},
    {"Two",      103,  "Button", kShown | WS_TABSTOP | BS_AUTO3STATE,                 10,  62, 80, 10},
    {"First",    110,  "Button", kShown | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 100, 10, 60, 10},
    {"label",    111,  "Static", kShown,                                              100, 22, 60, 8},
    {"Second",   112,  "Button", kShown | BS_AUTORADIOBUTTON,                         100, 32, 60, 10},
    {"Third",    113,  "Button", kShown | BS_AUTORADIOBUTTON,                         100, 44, 60, 10},
    {"Other",    120,  "Button", kShown | WS_GROUP | BS_AUTORADIOBUTTON,              100, 60, 60, 10},
    {"Push",     130,  "Button", kShown | WS_TABSTOP | WS_GROUP,                      100, 80, 60, 14},
    {"",         104,  "Edit",   kField,                                              10,  80, 80, 14},
};
// clang-format on
constexpr DLGTEMPLATE kKindsDialog = {0,
                                      0,
                                      180,
                                      110,
                                      WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT,
                                      0,
                                      "Kinds",
                                      8,
                                      "MS Shell Dlg",
                                      kKindsControls,
                                      static_cast<WORD>(std::size(kKindsControls))};

// A window object over a push button that counts the clicks it hears of.
class CCountingButton : public CWindowImpl<CCountingButton, CButton>
{
public:
    BEGIN_MSG_MAP(CCountingButton)
    MESSAGE_HANDLER(BM_CLICK, OnClick)
    END_MSG_MAP()

    LRESULT OnClick(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        ++clicks;
        handled = FALSE;
        return 0;
    }

    int clicks = 0;
};

class CKindsDlg : public CDialogImpl<CKindsDlg>, public CWinDataExchange<CKindsDlg>
{
public:
    enum { IDD = kKindsIdd };

    BEGIN_MSG_MAP(CKindsDlg)
    END_MSG_MAP()

    BEGIN_DDX_MAP(CKindsDlg)
    DDX_TEXT(100, m_name)
    DDX_TEXT_LEN(101, m_code, 5)
    DDX_CHECK(102, m_three)
    DDX_CHECK(103, m_two)
    DDX_RADIO(110, m_choice)
    DDX_CONTROL(130, m_push)
    DDX_CONTROL_HANDLE(130, m_pushHandle)
    DDX_FLOAT_P(104, m_ratio, 3)
    END_DDX_MAP()

    std::vector<std::string> validated; // "id:kind:length:most"
    void OnDataValidateError(UINT id, BOOL save, _XData& data)
    {
        validated.push_back(std::to_string(id) + ":" + std::to_string(data.nDataType) + ":" +
                            std::to_string(data.textData.nLength) + ":" + std::to_string(data.textData.nMaxLength));
        CWinDataExchange<CKindsDlg>::OnDataValidateError(id, save, data);
    }

    CStringA m_name;
    char m_code[8] = "";
    int m_three = 0;
    bool m_two = false;
    int m_choice = 0;
    float m_ratio = 0;
    CCountingButton m_push;
    CButton m_pushHandle;
};

class DdxKindsTest : public DdxTest
{
protected:
    void SetUp() override
    {
        DdxTest::SetUp();
        RegisterDialogResource(kModule, kKindsIdd, &kKindsDialog);
        ASSERT_NE(dialog.Create(nullptr), nullptr);
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        DdxTest::TearDown();
    }

    CKindsDlg dialog;
};

TEST_F(DdxKindsTest, TextsRoundTripAndALimitOrABufferBoundsWhatIsRead)
{
    dialog.m_name = "Brisk Tern \xC3\xA9"; // UTF-8, the system code page
    std::strcpy(dialog.m_code, "AB12");
    ASSERT_TRUE(dialog.DoDataExchange(DDX_LOAD));
    EXPECT_EQ(Text(dialog, 100), "Brisk Tern \xC3\xA9");
    EXPECT_EQ(Text(dialog, 101), "AB12");

    SetDlgItemTextA(dialog, 100, "");
    SetDlgItemTextA(dialog, 101, "ABCDE");
    ASSERT_TRUE(dialog.DoDataExchange(DDX_SAVE));
    EXPECT_STREQ(dialog.m_name, "");
    EXPECT_STREQ(dialog.m_code, "ABCDE");

    SetDlgItemTextA(dialog, 101, "ABCDEF"); // fits the buffer, not the limit
    EXPECT_FALSE(dialog.DoDataExchange(DDX_SAVE));
    EXPECT_EQ(dialog.validated, std::vector<std::string>{"101:1:6:5"});
    EXPECT_EQ(g_reports, std::vector<std::string>{kBeep});
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 101));

    g_reports.clear();
    SetDlgItemTextA(dialog, 101, "ABCDEFGH"); // does not fit the buffer of 8
    EXPECT_FALSE(dialog.DoDataExchange(DDX_SAVE));
    EXPECT_EQ(dialog.validated.size(), 1u); // an exchange error, not a range one
    EXPECT_EQ(g_reports, std::vector<std::string>{kBeep});
    EXPECT_STREQ(dialog.m_code, "ABCDEFG");
}

TEST_F(DdxKindsTest, AFloatIsWrittenWithTheDigitsAskedForAndReadAsAFloat)
{
    dialog.m_ratio = 3.14159f;
    ASSERT_TRUE(dialog.DoDataExchange(DDX_LOAD, 104));
    EXPECT_EQ(Text(dialog, 104), "3.14");
    SetDlgItemTextA(dialog, 104, "0.1");
    ASSERT_TRUE(dialog.DoDataExchange(DDX_SAVE, 104));
    EXPECT_EQ(dialog.m_ratio, 0.1f);
}

TEST_F(DdxKindsTest, ACheckBoxTakesItsThreeStatesAndABoolReadsOnlyCheckedAsTrue)
{
    struct Case
    {
        int written;
        UINT shown;
        int kept;
    };
    const Case cases[] = {
        {BST_CHECKED, BST_CHECKED, 1}, {BST_INDETERMINATE, BST_INDETERMINATE, 2}, {BST_UNCHECKED, BST_UNCHECKED, 0},
        {3, BST_UNCHECKED, 0}, // outside the states: unchecked
        {-1, BST_UNCHECKED, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.written);
        dialog.m_three = each.written;
        ASSERT_TRUE(dialog.DoDataExchange(DDX_LOAD, 102));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 102), each.shown);
        EXPECT_EQ(dialog.m_three, each.kept);
    }
    // Clicks cycle an automatic three-state box; each state reads back.
    std::vector<int> read;
    for (int i = 0; i < 3; ++i) {
        ClickWindow(GetDlgItem(dialog, 102));
        PumpMessages();
        dialog.DoDataExchange(DDX_SAVE, 102);
        read.push_back(dialog.m_three);
    }
    EXPECT_EQ(read, (std::vector<int>{1, 2, 0}));

    std::vector<bool> two;
    for (UINT state : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
        CheckDlgButton(dialog, 103, state);
        dialog.DoDataExchange(DDX_SAVE, 103);
        two.push_back(dialog.m_two);
    }
    EXPECT_EQ(two, (std::vector<bool>{true, false, false}));
    dialog.m_two = true;
    dialog.DoDataExchange(DDX_LOAD, 103);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 103), BST_CHECKED);
}

TEST_F(DdxKindsTest, ARadioGroupNumbersItsButtonsToTheNextGroupAndNoneCheckedIsMinusOne)
{
    // The static inside the group is passed over; "Other" begins another group.
    CheckDlgButton(dialog, 120, BST_CHECKED);
    dialog.DoDataExchange(DDX_SAVE, 110);
    EXPECT_EQ(dialog.m_choice, -1);
    for (int choice : {0, 1, 2}) {
        dialog.m_choice = choice;
        dialog.DoDataExchange(DDX_LOAD, 110);
        const std::vector<UINT> checks = {IsDlgButtonChecked(dialog, 110), IsDlgButtonChecked(dialog, 112),
                                          IsDlgButtonChecked(dialog, 113)};
        std::vector<UINT> expected(3, BST_UNCHECKED);
        expected[static_cast<size_t>(choice)] = BST_CHECKED;
        EXPECT_EQ(checks, expected) << choice;
        dialog.m_choice = 9;
        dialog.DoDataExchange(DDX_SAVE, 110);
        EXPECT_EQ(dialog.m_choice, choice);
    }
    ClickWindow(GetDlgItem(dialog, 112));
    PumpMessages();
    dialog.DoDataExchange(DDX_SAVE, 110);
    EXPECT_EQ(dialog.m_choice, 1);
    dialog.m_choice = -1;
    dialog.DoDataExchange(DDX_LOAD, 110);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 112), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 120), BST_CHECKED); // another group is left alone
}

TEST_F(DdxKindsTest, AControlIsTakenOverOnceWhenTheControlsAreFirstWritten)
{
    HWND push = GetDlgItem(dialog, 130);
    dialog.DoDataExchange(DDX_SAVE);
    EXPECT_EQ(dialog.m_push.m_hWnd, nullptr); // reading takes nothing over
    EXPECT_EQ(dialog.m_pushHandle.m_hWnd, nullptr);
    for (int i = 0; i < 3; ++i) {
        dialog.DoDataExchange(DDX_LOAD);
        dialog.DoDataExchange(DDX_SAVE);
    }
    EXPECT_EQ(dialog.m_push.m_hWnd, push);
    EXPECT_EQ(dialog.m_pushHandle.m_hWnd, push);
    SendMessageA(push, BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.m_push.clicks, 1); // one object, one procedure over the button

    // A wrapper already holding a window keeps it.
    HWND other = GetDlgItem(dialog, 110);
    dialog.m_pushHandle = other;
    dialog.DoDataExchange(DDX_LOAD);
    EXPECT_EQ(dialog.m_pushHandle.m_hWnd, other);
}

} // namespace
