// The date and time dialog driven as a user drives it: a value given, the dialog run modally while
// a UI script chooses the mode and fills the pickers and day counts, and the value taken back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "kivlib/values/KivVarDates.h"
#include "kivlib/values/KivVarTexts.h"
#include "ui/EditDateTimeDlg.h"

using namespace KivUiTest;
using KIVLib::CKivPtr;
using KIVLib::CKivVar;
using KIVLib::CKivVarExifDateTime;

namespace {

CKivPtr<CKivVar> DateValue(int year, int month, int day, int hour, int minute, int second)
{
    CKivPtr<CKivVarExifDateTime> value;
    value.CreateInstance();
    value->SetDateTime(COleDateTime(year, month, day, hour, minute, second));
    return value;
}

CKivPtr<CKivVar> ShiftValue(int operation, LONG days, int hours, int minutes, int seconds)
{
    CKivPtr<CKivVarExifDateTime> value;
    value.CreateInstance();
    value->SetTimeShift(operation, COleDateTimeSpan(days, hours, minutes, seconds));
    return value;
}

// "= 2026-12-18 14:03:05", "+ 5 / 01:02:03", or "null".
std::string TextOf(const CKivPtr<CKivVar>& value)
{
    if (!value)
        return "null";
    if (!value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifDateTime)))
        return "another class";
    const auto* date = static_cast<const CKivVarExifDateTime*>(value.Get());
    if (date->GetOperation() == '=')
        return std::string("= ") + static_cast<const char*>(date->GetDateTime().Format("%Y-%m-%d %H:%M:%S"));
    const COleDateTimeSpan shift = date->GetTimeShift();
    return std::string(1, static_cast<char>(date->GetOperation())) + " " +
           static_cast<const char*>(shift.Format("%D / %H:%M:%S")) +
           (shift.GetStatus() == COleDateTimeSpan::valid ? "" : " (not valid)");
}

std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string Repeat(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line + "\n";
    return text;
}

// The six controls that the mode enables, in the order of the mode's table.
const std::vector<int> kModeControls = {IDC_DATETIME_DATE,    IDC_DATETIME_TIME,    IDC_DATETIME_ADDDAYS,
                                        IDC_DATETIME_ADDTIME, IDC_DATETIME_SUBDAYS, IDC_DATETIME_SUBTIME};
const std::vector<bool> kSetEnables = {true, true, false, false, false, false};
const std::vector<bool> kAddEnables = {false, false, true, true, false, false};
const std::vector<bool> kSubtractEnables = {false, false, false, false, true, true};

class EditDateTimeDlgTest : public DialogTest
{};

// A value opens in its mode with the pickers and counts showing it; OK without a change gives it
// back, and a change of mode alone gives that mode's value of what the controls show.
TEST_F(EditDateTimeDlgTest, AValueOpensInItsModeAndComesBackAfterOk)
{
    CKivPtr<KIVLib::CKivVarAscii> text;
    text.CreateInstance();
    const struct
    {
        const char* name;
        CKivPtr<CKivVar> value;
        std::string script;
        std::string result;
    } cases[] = {
        {"a date", DateValue(2026, 12, 18, 14, 3, 5),
         Lines({"expect-checked 1029 yes", "expect 1032 \"2026-12-18\"", "expect 1033 \"14:03:05\"",
                "expect 1034 \"0\"", "expect 1036 \"0\""}) +
             ExpectEnabled(kModeControls, kSetEnables),
         "= 2026-12-18 14:03:05"},
        {"a shift forward", ShiftValue('+', 5, 1, 2, 3),
         Lines({"expect-checked 1030 yes", "expect 1034 \"5\"", "expect 1038 \"01:02:03\"", "expect 1036 \"0\"",
                "expect 1039 \"00:00:00\""}) +
             ExpectEnabled(kModeControls, kAddEnables),
         "+ 5 / 01:02:03"},
        {"a shift back", ShiftValue('-', 250, 23, 59, 59),
         Lines({"expect-checked 1031 yes", "expect 1036 \"250\"", "expect 1039 \"23:59:59\""}) +
             ExpectEnabled(kModeControls, kSubtractEnables),
         "- 250 / 23:59:59"},
        {"a span to subtract", DateValue(2026, 12, 18, 14, 3, 5),
         Lines({"click \"Subtract from current time (days / hh:mm:ss)\"", "type 1036 \"3\"", "time 1039 12:00:00",
                "expect 1039 \"12:00:00\""}),
         "- 3 / 12:00:00"},
        {"a new date", DateValue(2026, 12, 18, 14, 3, 5), Lines({"date 1032 2024-02-29", "time 1033 23:59:58"}),
         "= 2024-02-29 23:59:58"},
        // The hours field of 1038 stepped with the keyboard.
        {"a time stepped by the keys", ShiftValue('+', 1, 0, 0, 0),
         Lines({"click 1038", "key Left", "key Left"}) + Repeat("key Up", 12) + Lines({"expect 1038 \"12:00:00\""}),
         "+ 1 / 12:00:00"},
        {"a date switched to a shift", DateValue(2026, 12, 18, 14, 3, 5),
         Lines({"click \"Add to current time (days / hh:mm:ss)\""}) + ExpectEnabled(kModeControls, kAddEnables),
         "+ 0 / 00:00:00"},
        // No Exif date: "Set up new" with the value's first date, which the pickers show.
        {"no value", nullptr,
         Lines({"expect-checked 1029 yes", "expect 1032 \"1899-12-30\"", "expect 1033 \"00:00:00\""}),
         "= 1899-12-30 00:00:00"},
        {"another class", text, Lines({"expect-checked 1029 yes", "expect 1032 \"1899-12-30\""}),
         "= 1899-12-30 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEditDateTimeDlg dialog;
        dialog.SetValue(c.value);
        EXPECT_EQ(RunScript(dialog, c.script + "click \"OK\"\n"), IDOK);
        EXPECT_TRUE(dialog.IsChanged());
        EXPECT_EQ(TextOf(dialog.GetValue()), c.result);
        EXPECT_EQ(m_reports, Reports{});
    }
}

// Day counts as typed: above the up-down's 100 taken as they are, the arrow keys kept within 0 to
// 100, typed non-digits refused by the field; a count that does not read (pasted) beeps, becomes
// 0 and stops the reading, and OK still closes.
TEST_F(EditDateTimeDlgTest, DayCountsAreTakenAsTyped)
{
    const struct
    {
        const char* name;
        CKivPtr<CKivVar> value;
        Script script;
        std::string result;
        Reports reports;
    } cases[] = {
        {"a count above 100", ShiftValue('+', 5, 1, 2, 3), Lines({"type 1034 \"250\""}), "+ 250 / 01:02:03", {}},
        {"the arrows stop at 100",
         ShiftValue('+', 99, 0, 0, 0),
         Lines({"click 1034", "key Up", "expect 1034 \"100\"", "key Up", "expect 1034 \"100\""}),
         "+ 100 / 00:00:00",
         {}},
        {"the arrows stop at 0",
         ShiftValue('-', 1, 0, 0, 0),
         Lines({"click 1036", "key Down", "key Down", "expect 1036 \"0\""}),
         "- 0 / 00:00:00",
         {}},
        {"typed letters are refused",
         ShiftValue('+', 0, 0, 0, 0),
         Lines({"type 1034 \"1x2\"", "expect 1034 \"12\""}),
         "+ 12 / 00:00:00",
         {"beep"}},
        {"a pasted count that does not read",
         ShiftValue('+', 5, 1, 2, 3),
         Script().Then([] { Paste(IDC_DATETIME_ADDDAYS, "7z"); }, "expect 1034 \"7z\""),
         "+ 0 / 01:02:03",
         {"beep"}},
        // The bad count in 1034 stops the reading of 1036, whose count stays as it was.
        {"a bad count before the count of the mode",
         ShiftValue('-', 3, 0, 0, 0),
         Script("type 1036 \"9\"").Then([] { Paste(IDC_DATETIME_ADDDAYS, "7z"); }, "expect 1034 \"7z\""),
         "- 3 / 00:00:00",
         {"beep"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_reports.clear();
        CEditDateTimeDlg dialog;
        dialog.SetValue(c.value);
        Script script = c.script;
        EXPECT_EQ(RunScript(dialog, script.Then(nullptr, "click \"OK\"")), IDOK);
        EXPECT_TRUE(dialog.IsChanged());
        EXPECT_EQ(TextOf(dialog.GetValue()), c.result);
        EXPECT_EQ(m_reports, c.reports);
    }
}

// Pasted past the digits-only field: only a whole decimal count (blanks around it allowed) reads;
// anything else beeps and counts 0, and OK still closes with that.
TEST_F(EditDateTimeDlgTest, APastedCountReadsOnlyAsDigits)
{
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    const struct
    {
        const char* name;
        std::string pasted;
        const char* result;
    } cases[] = {
        {"blanks around", " 12\t", "+ 12 / 01:02:03"},
        {"leading zeros", "0007", "+ 7 / 01:02:03"},
        {"an exponent", "1e3", "+ 0 / 01:02:03"},
        {"nan", "nan", "+ 0 / 01:02:03"},
        {"inf", "inf", "+ 0 / 01:02:03"},
        {"1e999", "1e999", "+ 0 / 01:02:03"},
        {"minus zero", "-0", "+ 0 / 01:02:03"},
        {"a sign", "+3", "+ 0 / 01:02:03"},
        {"a fraction", "2.5", "+ 0 / 01:02:03"},
        {"digits of another script", "\xD9\xA3", "+ 0 / 01:02:03"}, // ARABIC-INDIC DIGIT THREE
        {"every byte", everyByte, "+ 0 / 01:02:03"},
        {"blanks only", "   ", "+ 0 / 01:02:03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_reports.clear();
        CEditDateTimeDlg dialog;
        dialog.SetValue(ShiftValue('+', 5, 1, 2, 3));
        const std::string pasted = c.pasted;
        EXPECT_EQ(RunScript(dialog, Script().Then([pasted] { Paste(IDC_DATETIME_ADDDAYS, pasted); }, "click \"OK\"")),
                  IDOK);
        EXPECT_TRUE(dialog.IsChanged());
        EXPECT_EQ(TextOf(dialog.GetValue()), c.result);
        const bool reads = std::string(c.result) != "+ 0 / 01:02:03";
        EXPECT_EQ(m_reports, reads ? Reports{} : Reports{"beep"});
    }
}

// A count whose span no date can be moved by is refused, also one too large for a count to hold,
// typed or pasted: a beep, the count focused, the dialog open; the longest span is taken.
TEST_F(EditDateTimeDlgTest, ACountBeyondEveryDateIsRefused)
{
    const struct
    {
        int mode;
        int field;
    } modes[] = {
        {IDC_DATETIME_ADD, IDC_DATETIME_ADDDAYS},
        {IDC_DATETIME_SUBTRACT, IDC_DATETIME_SUBDAYS},
    };
    const std::string counts[] = {
        "3615901", "4294967295", "4294967296", "18446744073709551617", std::string(5000, '9'), " 00099999999999\t"};
    for (const auto& m : modes) {
        for (const std::string& count : counts) {
            SCOPED_TRACE(std::to_string(m.mode) + " " + count.substr(0, 24));
            m_reports.clear();
            const std::string field = std::to_string(m.field);
            const int id = m.field;
            CEditDateTimeDlg dialog;
            Script script("click " + std::to_string(m.mode));
            script.Then([id, count] { Paste(id, count); }, "click \"OK\"\nexpect-focus " + field)
                .Then(nullptr, Lines({"type " + field + " \"3615900\"", "click \"OK\""}));
            EXPECT_EQ(RunScript(dialog, script), IDOK);
            EXPECT_EQ(m_reports, (Reports{"beep"}));
            EXPECT_TRUE(dialog.IsChanged());
            EXPECT_EQ(TextOf(dialog.GetValue()),
                      std::string(m.mode == IDC_DATETIME_ADD ? "+" : "-") + " 3615900 / 00:00:00");
        }
    }
    // Typed into the digits-only field as well.
    m_reports.clear();
    CEditDateTimeDlg dialog;
    const std::string script = Lines({"click 1030", "type 1034 \"99999999999\"", "click \"OK\"", "expect-focus 1034",
                                      "expect 1034 \"99999999999\"", "click \"Cancel\""});
    EXPECT_EQ(RunScript(dialog, script), IDCANCEL);
    EXPECT_EQ(m_reports, (Reports{"beep"}));
    EXPECT_FALSE(dialog.IsChanged());
}

// Cancel and Escape change nothing.
TEST_F(EditDateTimeDlgTest, CancelChangesNothing)
{
    for (const char* cancel : {"click \"Cancel\"\n", "key Escape\n"}) {
        SCOPED_TRACE(cancel);
        CEditDateTimeDlg dialog;
        dialog.SetValue(ShiftValue('+', 5, 1, 2, 3));
        EXPECT_EQ(RunScript(dialog, std::string("type 1034 \"7\"\n") + cancel), IDCANCEL);
        EXPECT_FALSE(dialog.IsChanged());
        EXPECT_EQ(dialog.GetValueText(), "");
        EXPECT_EQ(TextOf(dialog.GetValue()), "+ 5 / 01:02:03");
    }
}

// The texts of the dialog's value, which no dialog of the system uses: written once changed, and
// read by their first character.
TEST_F(EditDateTimeDlgTest, TheValueAsText)
{
    CEditDateTimeDlg dialog;
    dialog.SetValue(ShiftValue('-', 3, 12, 0, 0));
    EXPECT_EQ(RunScript(dialog, std::string("click \"OK\"")), IDOK);
    EXPECT_EQ(dialog.GetValueText(), "- 3 / 12:00:00");

    const struct
    {
        const char* text;
        std::string value;
    } texts[] = {
        {"  2021-03-04 05:06:07", "= 2021-03-04 05:06:07"},
        {"+ 2 / 01:00:00", "+ 2 / 01:00:00"},
        {"\t- 1 / 00:00:30", "- 1 / 00:00:30"},
        {"+ two days", "- 3 / 12:00:00"}, // does not read: the value stays
        {"2021-13-04", "- 3 / 12:00:00"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        CEditDateTimeDlg reader;
        reader.SetValue(ShiftValue('-', 3, 12, 0, 0));
        reader.SetValueText(t.text);
        EXPECT_EQ(TextOf(reader.GetValue()), t.value);
    }
    // Any other text: the date becomes now.
    CEditDateTimeDlg now;
    now.SetValueText("today");
    const COleDateTime before = COleDateTime::GetCurrentTime();
    const CKivPtr<CKivVarExifDateTime> date = now.GetValue();
    ASSERT_TRUE(date);
    EXPECT_EQ(date->GetOperation(), '=');
    EXPECT_LE((before - date->GetDateTime()).GetTotalSeconds(), 2);
}

// Tab and Shift+Tab go through the controls in the template's order, the radio group at its
// checked button, past the controls the mode disables.
TEST_F(EditDateTimeDlgTest, TabFollowsTheTemplateOrder)
{
    const struct
    {
        const char* name;
        CKivPtr<CKivVar> value;
        std::string first; // where the walk begins
        std::vector<int> walk;
    } cases[] = {
        {"a date",
         DateValue(2026, 12, 18, 14, 3, 5),
         "expect-focus 1\n",
         {IDCANCEL, IDC_DATETIME_SET, IDC_DATETIME_DATE, IDC_DATETIME_TIME, IDOK}},
        {"a shift forward",
         ShiftValue('+', 1, 0, 0, 0),
         "click 1030\n",
         {IDC_DATETIME_ADDDAYS, IDC_DATETIME_ADDTIME, IDOK, IDCANCEL, IDC_DATETIME_ADD}},
        {"a shift back",
         ShiftValue('-', 1, 0, 0, 0),
         "expect-focus 1\n",
         {IDCANCEL, IDC_DATETIME_SUBTRACT, IDC_DATETIME_SUBDAYS, IDC_DATETIME_SUBTIME, IDOK}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEditDateTimeDlg dialog;
        dialog.SetValue(c.value);
        EXPECT_EQ(RunScript(dialog, c.first + TabWalk(c.walk) + "click \"Cancel\"\n"), IDCANCEL);
    }
}

TEST_F(EditDateTimeDlgTest, Snapshot)
{
    CEditDateTimeDlg dialog;
    dialog.SetValue(DateValue(2026, 12, 18, 14, 3, 5));
    EXPECT_EQ(RunScript(dialog, SnapshotLine("edit-date-time") + "click \"Cancel\"\n"), IDCANCEL);
}

} // namespace
