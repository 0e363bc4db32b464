// The coordinate dialog driven as a user drives it: a value given, the dialog run modally while a
// UI script clicks and types, and the value taken back after OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "kivlib/values/KivVarGpsCoord.h"
#include "kivlib/values/KivVarRationals.h"
#include "ui/EditGpsCoordDlg.h"

using namespace KivUiTest;
using KIVLib::CKivPtr;
using KIVLib::CKivURational;
using KIVLib::CKivVar;
using KIVLib::CKivVarExifGpsCoord;

namespace {

const std::vector<int> kFields = {IDC_GPS_DMS_DEGREES, IDC_GPS_DMS_MINUTES, IDC_GPS_DMS_SECONDS,
                                  IDC_GPS_DM_DEGREES,  IDC_GPS_DM_MINUTES,  IDC_GPS_DEGREES};

// A coordinate with the items as a file holds them (reduced, as ReadRaw reduces them).
CKivPtr<CKivVar> Coord(const std::vector<CKivURational>& items)
{
    CKivPtr<CKivVarExifGpsCoord> coord;
    coord.CreateInstance();
    std::vector<uint8_t> raw(1); // a buffer also for no items
    for (const CKivURational& item : items) {
        for (uint32_t number : {item.numerator, item.denominator}) {
            for (int shift = 0; shift < 32; shift += 8)
                raw.push_back(static_cast<uint8_t>(number >> shift));
        }
    }
    EXPECT_TRUE(coord->ReadRaw(raw.data() + 1, static_cast<int>(raw.size() - 1), static_cast<int>(items.size()), 1));
    return coord;
}

// "n/d n/d n/d", or "null".
std::string ItemsOf(const CKivPtr<CKivVar>& value)
{
    if (!value)
        return "null";
    if (!value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifGpsCoord)))
        return "another class";
    const auto* coord = static_cast<const CKivVarExifGpsCoord*>(value.Get());
    std::string text;
    for (int i = 0; i < coord->GetCount(); ++i) {
        const CKivURational item = coord->GetAt(i);
        text += (i > 0 ? " " : "") + std::to_string(item.numerator) + "/" + std::to_string(item.denominator);
    }
    return text;
}

// The line that expects the radio button of the mode checked (and no other).
std::string ExpectMode(int mode)
{
    std::string lines;
    for (int id = IDC_GPS_NONE; id <= IDC_GPS_DECIMAL; ++id)
        lines += "expect-checked " + std::to_string(id) + (id == mode ? " yes\n" : " no\n");
    return lines;
}

std::string Type(int id, const std::string& text)
{
    return "type " + std::to_string(id) + " " + Quoted(text) + "\n";
}

const std::string kClickOk = "click \"OK\"\n";
const std::string kClickCancel = "click \"Cancel\"\n";

class EditGpsCoordDlgTest : public DialogTest
{};

// A value opens in its own form with the two others recalculated, and OK without a change gives
// the value of that form back.
TEST_F(EditGpsCoordDlgTest, AValueOpensInItsFormAndComesBackAfterOk)
{
    const struct
    {
        std::vector<CKivURational> items;
        int mode;
        std::vector<std::string> fields;
        std::vector<bool> enabled;
        std::string value;
    } cases[] = {
        {{{41, 1}, {24, 1}, {61, 5}},
         IDC_GPS_DMS,
         {"41", "24", "12.2", "41", "24.2033333333333", "41.4033888888889"},
         {true, true, true, false, false, false},
         "41/1 24/1 12200/1000"},
        {{{41, 1}, {24203, 1000}, {0, 1}},
         IDC_GPS_DM,
         {"41", "24", "12.18", "41", "24.203", "41.4033833333333"},
         {false, false, false, true, true, false},
         "41/1 24203/1000 0/1"},
        {{{180, 1}, {0, 1}, {0, 1}},
         IDC_GPS_DM,
         {"180", "0", "0", "180", "0", "180"},
         {false, false, false, true, true, false},
         "180/1 0/1000 0/1"},
        {{{179, 1}, {59, 1}, {59999, 1000}},
         IDC_GPS_DMS,
         {"179", "59", "59.999", "179", "59.9999833333333", "179.999999722222"},
         {true, true, true, false, false, false},
         "179/1 59/1 59999/1000"},
        // Fractions of the degrees, and of the minutes beside seconds, are dropped.
        {{{83, 2}, {49, 2}, {30, 1}},
         IDC_GPS_DMS,
         {"41", "24", "30", "41", "24.5", "41.4083333333333"},
         {true, true, true, false, false, false},
         "41/1 24/1 30000/1000"},
        // The degrees' quotient is taken in single precision, where 41.999999 is 42.
        {{{41999999, 1000000}, {24, 1}, {30, 1}},
         IDC_GPS_DMS,
         {"42", "24", "30", "42", "24.5", "42.4083333333333"},
         {true, true, true, false, false, false},
         "42/1 24/1 30000/1000"},
        {{{41999999, 1000000}, {30, 1}, {0, 1}},
         IDC_GPS_DM,
         {"42", "30", "0", "42", "30", "42.5"},
         {false, false, false, true, true, false},
         "42/1 30000/1000 0/1"},
    };
    for (const auto& c : cases) {
        const CKivPtr<CKivVar> value = Coord(c.items);
        SCOPED_TRACE(ItemsOf(value));
        CEditGpsCoordDlg dialog;
        EXPECT_TRUE(dialog.SetValue(value));
        const std::string script =
            ExpectMode(c.mode) + ExpectTexts(kFields, c.fields) + ExpectEnabled(kFields, c.enabled) + kClickOk;
        EXPECT_EQ(RunScript(dialog, script), IDOK);
        EXPECT_EQ(ItemsOf(dialog.GetValue()), c.value);
        EXPECT_EQ(m_reports, Reports{});
    }
}

// Typing in the chosen form recalculates the others as the text changes; OK builds the value of
// that form.
TEST_F(EditGpsCoordDlgTest, TypingInAFormRecalculatesTheOthers)
{
    const struct
    {
        const char* name;
        std::string script;
        std::vector<std::string> fields;
        std::string value;
        Reports reports = {}; // of the texts typed on the way
    } cases[] = {
        {"decimal degrees",
         "click \"Decimal Degrees\"\n" + Type(IDC_GPS_DEGREES, "41.5"),
         {"41", "30", "0", "41", "30", "41.5"},
         "41/1 30000/1000 0/1"},
        {"degrees and decimal minutes",
         "click \"GPS Coordinates\"\n" + Type(IDC_GPS_DM_DEGREES, "41") + Type(IDC_GPS_DM_MINUTES, "24.203"),
         {"41", "24", "12.18", "41", "24.203", "41.4033833333333"},
         "41/1 24203/1000 0/1"},
        {"degrees, minutes and seconds",
         "click \"Degrees/Minutes/Seconds\"\n" + Type(IDC_GPS_DMS_DEGREES, "41") + Type(IDC_GPS_DMS_MINUTES, "24") +
             Type(IDC_GPS_DMS_SECONDS, "12.2"),
         {"41", "24", "12.2", "41", "24.2033333333333", "41.4033888888889"},
         "41/1 24/1 12200/1000"},
        // The seconds of a minute short by its last digit show as 60, which reads back within the
        // range: OK takes the dialog's own numbers.
        {"minutes that round to 60 seconds",
         "click \"GPS Coordinates\"\n" + Type(IDC_GPS_DM_MINUTES, "0.9999999999999999"),
         {"0", "0", "60", "0", "0.9999999999999999", "0.0166666666666667"},
         "0/1 1000/1000 0/1"},
        // Seconds just short of 60 show as 60 minutes and 180 degrees, the limits themselves.
        {"seconds that round to the limits",
         "click \"Degrees/Minutes/Seconds\"\n" + Type(IDC_GPS_DMS_DEGREES, "179") + Type(IDC_GPS_DMS_MINUTES, "59") +
             Type(IDC_GPS_DMS_SECONDS, "59.99999999999999"),
         {"179", "59", "59.99999999999999", "179", "60", "180"},
         "179/1 59/1 60000/1000"},
        // The blanks before the number do not read as one yet.
        {"blanks around a number",
         "click \"Decimal Degrees\"\n" + Type(IDC_GPS_DEGREES, "  12.25 "),
         {"12", "15", "0", "12", "15", "  12.25 "},
         "12/1 15000/1000 0/1",
         {"beep", "beep"}},
        // "1.5e" does not read.
        {"an exponent",
         "click \"Decimal Degrees\"\n" + Type(IDC_GPS_DEGREES, "1.5e1"),
         {"15", "0", "0", "15", "0", "1.5e1"},
         "15/1 0/1000 0/1",
         {"beep"}},
        // The radio buttons' arrow keys choose the mode too.
        {"a mode chosen by the keyboard",
         "click \"None\"\nkey Down\nkey Down\nkey Down\n" + Type(IDC_GPS_DEGREES, "2.25"),
         {"2", "15", "0", "2", "15", "2.25"},
         "2/1 15000/1000 0/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_reports.clear();
        CEditGpsCoordDlg dialog;
        EXPECT_EQ(RunScript(dialog, c.script + ExpectTexts(kFields, c.fields) + kClickOk), IDOK);
        EXPECT_EQ(ItemsOf(dialog.GetValue()), c.value);
        EXPECT_EQ(m_reports, c.reports);
    }
}

// A typed number out of range shows its message and one that does not read beeps, as it is typed
// and again on OK, which leaves the dialog open with the field focused; the other forms keep
// what the text before showed.
TEST_F(EditGpsCoordDlgTest, AFieldThatFailsIsReportedAndRecalculatesNothing)
{
    const std::string longDigits(1000, '7');
    const struct
    {
        std::string mode;
        int field;
        std::string text;
        Reports reports; // of the whole text
    } cases[] = {
        {"Degrees/Minutes/Seconds",
         IDC_GPS_DMS_DEGREES,
         "181",
         {"box: Value:181 should be greater than 0 and less than 180\n", "beep"}},
        {"Degrees/Minutes/Seconds",
         IDC_GPS_DMS_MINUTES,
         "61",
         {"box: Value:61 should be greater than 0 and less than 60\n", "beep"}},
        {"Degrees/Minutes/Seconds", IDC_GPS_DMS_SECONDS, "1a", {"beep"}},
        {"Degrees/Minutes/Seconds",
         IDC_GPS_DMS_SECONDS,
         "60.5",
         {"box: Value:60.500000 should be greater than 0.000000 and less than 60.000000\n", "beep"}},
        {"Degrees/Minutes/Seconds", IDC_GPS_DMS_DEGREES, "-5", {"beep"}},
        {"Degrees/Minutes/Seconds", IDC_GPS_DMS_DEGREES, "4294967296", {"beep"}},
        {"GPS Coordinates", IDC_GPS_DM_MINUTES, "12abc", {"beep"}},
        {"GPS Coordinates", IDC_GPS_DM_MINUTES, "-0", {"beep"}},
        {"GPS Coordinates", IDC_GPS_DM_MINUTES, ".0", {"beep"}},
        {"GPS Coordinates", IDC_GPS_DM_MINUTES, "1e1x", {"beep"}},
        {"GPS Coordinates", IDC_GPS_DM_MINUTES, "", {"beep"}},
        {"GPS Coordinates", IDC_GPS_DM_DEGREES, "", {"beep"}},
        {"Decimal Degrees",
         IDC_GPS_DEGREES,
         "1e999",
         {"box: Value:inf should be greater than 0.000000 and less than 180.000000\n", "beep"}},
        {"Decimal Degrees",
         IDC_GPS_DEGREES,
         "inf",
         {"box: Value:inf should be greater than 0.000000 and less than 180.000000\n", "beep"}},
        {"Decimal Degrees",
         IDC_GPS_DEGREES,
         "nan",
         {"box: Value:nan should be greater than 0.000000 and less than 180.000000\n", "beep"}},
        {"Decimal Degrees",
         IDC_GPS_DEGREES,
         "-1",
         {"box: Value:-1.000000 should be greater than 0.000000 and less than 180.000000\n", "beep"}},
        {"Decimal Degrees", IDC_GPS_DEGREES, "12\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {"beep"}},
        // Only the first 31 characters are read: 31 sevens.
        {"Decimal Degrees",
         IDC_GPS_DEGREES,
         longDigits,
         {"box: Value:7777777777777777244386027896832.000000 should be greater than 0.000000 and less than "
          "180.000000\n",
          "beep"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        CEditGpsCoordDlg dialog;
        EXPECT_TRUE(dialog.SetValue(Coord({{1, 1}, {2, 1}, {3, 1}})));
        m_reports.clear();
        const std::string field = std::to_string(c.field);
        const std::string typing = Type(c.field, c.text) + (c.text.empty() ? "key Delete\n" : "");
        const std::string script = "click " + Quoted(c.mode) + "\n" + typing + "expect " + field + " " +
                                   Quoted(c.text) + "\nexpect-focus " + field + "\n" + kClickOk + "expect-focus " +
                                   field + "\n" + kClickCancel;
        EXPECT_EQ(RunScript(dialog, script), IDCANCEL);
        // The report of the whole text, as typed and on OK, comes last.
        ASSERT_GE(m_reports.size(), 2 * c.reports.size());
        Reports typed(m_reports.end() - 2 * c.reports.size(), m_reports.end() - c.reports.size());
        Reports onOk(m_reports.end() - c.reports.size(), m_reports.end());
        EXPECT_EQ(typed, c.reports);
        EXPECT_EQ(onOk, c.reports);
    }
}

// A text of every byte pasted into a field does not read: a beep, as it is pasted and on OK.
TEST_F(EditGpsCoordDlgTest, APastedTextOfEveryByteBeeps)
{
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    const struct
    {
        const char* mode;
        std::vector<int> fields;
    } modes[] = {
        {"Degrees/Minutes/Seconds", {IDC_GPS_DMS_DEGREES, IDC_GPS_DMS_MINUTES, IDC_GPS_DMS_SECONDS}},
        {"GPS Coordinates", {IDC_GPS_DM_DEGREES, IDC_GPS_DM_MINUTES}},
        {"Decimal Degrees", {IDC_GPS_DEGREES}},
    };
    for (const auto& m : modes) {
        for (int field : m.fields) {
            SCOPED_TRACE(field);
            m_reports.clear();
            CEditGpsCoordDlg dialog;
            Script script("click " + Quoted(m.mode));
            script.Then([field, &everyByte] { Paste(field, everyByte); },
                        kClickOk + "expect-focus " + std::to_string(field) + "\n" + kClickCancel);
            EXPECT_EQ(RunScript(dialog, script), IDCANCEL);
            EXPECT_EQ(m_reports, (Reports{"beep", "beep"}));
        }
    }
}

// Typing 181 after 18 leaves the other forms at what 18 gave them.
TEST_F(EditGpsCoordDlgTest, AFieldOutOfRangeLeavesTheOtherFormsAsTheyWere)
{
    CEditGpsCoordDlg dialog;
    EXPECT_TRUE(dialog.SetValue(Coord({{1, 1}, {2, 1}, {3, 1}})));
    const std::string script = Type(IDC_GPS_DMS_DEGREES, "181") +
                               ExpectTexts(kFields, {"181", "2", "3", "18", "2.05", "18.0341666666667"}) + kClickCancel;
    EXPECT_EQ(RunScript(dialog, script), IDCANCEL);
    EXPECT_EQ(m_reports, (Reports{"box: Value:181 should be greater than 0 and less than 180\n", "beep"}));
}

// A form whose numbers put another form's field out of range: OK is refused with that field's
// message until the numbers fit, and the live recalculation goes on meanwhile.
TEST_F(EditGpsCoordDlgTest, OkIsRefusedUntilEveryFormFits)
{
    CEditGpsCoordDlg dialog;
    const std::string script = "click \"Degrees/Minutes/Seconds\"\n" + Type(IDC_GPS_DMS_DEGREES, "10") +
                               Type(IDC_GPS_DMS_MINUTES, "60") + Type(IDC_GPS_DMS_SECONDS, "60") +
                               ExpectTexts(kFields, {"10", "60", "60", "10", "61", "11.0166666666667"}) + kClickOk +
                               Type(IDC_GPS_DMS_SECONDS, "0") +
                               ExpectTexts(kFields, {"10", "60", "0", "10", "60", "11"}) + kClickOk;
    EXPECT_EQ(RunScript(dialog, script), IDOK);
    EXPECT_EQ(m_reports,
              (Reports{"box: Value:61.000000 should be greater than 0.000000 and less than 60.000000\n", "beep"}));
    EXPECT_EQ(ItemsOf(dialog.GetValue()), "10/1 60/1 0/1000");
}

// Before any window, the value given comes back as a coordinate of its own form, whose items
// read without a cast; "None" gives none.
TEST_F(EditGpsCoordDlgTest, TheValueComesBackAsACoordinate)
{
    CEditGpsCoordDlg dialog;
    EXPECT_TRUE(dialog.SetValue(Coord({{41, 1}, {24203, 1000}, {0, 1}})));
    const CKivPtr<CKivVarExifGpsCoord> coord = dialog.GetValue();
    ASSERT_TRUE(coord);
    ASSERT_EQ(coord->GetCount(), 3);
    EXPECT_EQ(coord->GetAt(0).numerator, 41u);
    EXPECT_EQ(coord->GetAt(1).numerator, 24203u);
    EXPECT_EQ(coord->GetAt(1).denominator, 1000u);
    EXPECT_EQ(coord->GetAt(2).numerator, 0u);

    CEditGpsCoordDlg none;
    EXPECT_FALSE(none.GetValue());
}

// "None" disables every field and gives no value; Cancel and Escape end the dialog with IDCANCEL.
TEST_F(EditGpsCoordDlgTest, NoneGivesNoValueAndCancelEndsTheDialog)
{
    {
        CEditGpsCoordDlg dialog;
        EXPECT_TRUE(dialog.SetValue(Coord({{41, 1}, {24, 1}, {61, 5}})));
        const std::string script = "click \"None\"\n" + ExpectEnabled(kFields, std::vector<bool>(6, false)) + kClickOk;
        EXPECT_EQ(RunScript(dialog, script), IDOK);
        EXPECT_EQ(ItemsOf(dialog.GetValue()), "null");
    }
    for (const std::string& cancel : {kClickCancel, std::string("key Escape\n")}) {
        CEditGpsCoordDlg dialog;
        EXPECT_EQ(RunScript(dialog, "click \"Decimal Degrees\"\n" + Type(IDC_GPS_DEGREES, "12") + cancel), IDCANCEL);
    }
}

// A value that is no coordinate of three readable items is refused: the dialog opens at "None"
// with every field 0, and nothing infinite reaches a field.
TEST_F(EditGpsCoordDlgTest, AValueThatIsNoCoordinateOpensAtNone)
{
    CKivPtr<KIVLib::CKivVarRational> rational;
    rational.CreateInstance();
    const struct
    {
        const char* name;
        CKivPtr<CKivVar> value;
    } refused[] = {
        {"null", nullptr},
        {"another class", rational},
        {"no items", Coord({})},
        {"two items", Coord({{41, 1}, {24, 1}})},
        {"degrees over zero", Coord({{41, 0}, {24, 1}, {0, 1}})},
        {"minutes over zero", Coord({{41, 1}, {24, 0}, {0, 1}})},
        {"seconds over zero", Coord({{41, 1}, {24, 1}, {3, 0}})},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        CEditGpsCoordDlg dialog;
        EXPECT_FALSE(dialog.SetValue(c.value));
        EXPECT_EQ(RunScript(dialog, ExpectMode(IDC_GPS_NONE) + ExpectTexts(kFields, std::vector<std::string>(6, "0")) +
                                        kClickOk),
                  IDOK);
        EXPECT_EQ(ItemsOf(dialog.GetValue()), "null");
    }
}

// Numbers beyond the limits are shown as they are and refused by OK; 0/0 counts as 0.
TEST_F(EditGpsCoordDlgTest, AValueBeyondTheLimitsIsShownAndRefused)
{
    const struct
    {
        std::vector<CKivURational> items;
        bool set;
        std::vector<std::string> fields;
        Reports okReports;
    } cases[] = {
        {{{41, 1}, {24, 1}, {0, 0}}, true, {"41", "24", "0", "41", "24", "41.4"}, {}},
        {{{4294967295u, 1}, {0, 1}, {1, 1}},
         false,
         {"4294967295", "0", "1", "0", "0", "0"},
         {"box: Value:-1 should be greater than 0 and less than 180\n", "beep"}},
        {{{10, 1}, {61, 1}, {0, 1}},
         false,
         {"0", "0", "0", "10", "61", "0"},
         {"box: Value:61.000000 should be greater than 0.000000 and less than 60.000000\n", "beep"}},
    };
    for (const auto& c : cases) {
        const CKivPtr<CKivVar> value = Coord(c.items);
        SCOPED_TRACE(ItemsOf(value));
        m_reports.clear();
        CEditGpsCoordDlg dialog;
        EXPECT_EQ(dialog.SetValue(value), c.set);
        const bool closes = c.okReports.empty();
        EXPECT_EQ(RunScript(dialog, ExpectTexts(kFields, c.fields) + kClickOk + (closes ? "" : kClickCancel)),
                  closes ? IDOK : IDCANCEL);
        EXPECT_EQ(m_reports, c.okReports);
    }
}

// Tab and Shift+Tab go through the controls in the template's order, the radio group at its
// checked button, past the fields the mode disables.
TEST_F(EditGpsCoordDlgTest, TabFollowsTheTemplateOrder)
{
    const struct
    {
        const char* mode;
        std::vector<int> walk;
    } cases[] = {
        {"None", {IDOK, IDCANCEL, IDC_GPS_NONE}},
        {"Degrees/Minutes/Seconds",
         {IDC_GPS_DMS_DEGREES, IDC_GPS_DMS_MINUTES, IDC_GPS_DMS_SECONDS, IDOK, IDCANCEL, IDC_GPS_DMS}},
        {"GPS Coordinates", {IDC_GPS_DM_DEGREES, IDC_GPS_DM_MINUTES, IDOK, IDCANCEL, IDC_GPS_DM}},
        {"Decimal Degrees", {IDC_GPS_DEGREES, IDOK, IDCANCEL, IDC_GPS_DECIMAL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CEditGpsCoordDlg dialog;
        EXPECT_EQ(RunScript(dialog, "click " + Quoted(c.mode) + "\n" + TabWalk(c.walk) + kClickCancel), IDCANCEL);
    }
}

TEST_F(EditGpsCoordDlgTest, Snapshot)
{
    CEditGpsCoordDlg dialog;
    EXPECT_TRUE(dialog.SetValue(Coord({{41, 1}, {24, 1}, {61, 5}})));
    EXPECT_EQ(RunScript(dialog, SnapshotLine("edit-gps-coord") + kClickCancel), IDCANCEL);
}

} // namespace
