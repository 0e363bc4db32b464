// The edit dialog and its three pages over a collection, as the edit command will open them:
// the dialog run modally while a UI script edits, reverts and confirms as a user would, and the
// entries the pages wrote read back from the collection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "DialogTestSupport.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivVarRationals.h"
#include "ui/EditMetadataPropertyDlg.h"

using namespace KivUiTest;
using KIVLib::CKivMetadata;
using KIVLib::TagKey;

namespace {

TagKey KeyOf(const char* path)
{
    const TagKey key = KIVLib::GetTagsRegistry()->TagKeyFromPath(path);
    EXPECT_NE(key, 0u) << path;
    return key;
}

std::string PathOf(TagKey key)
{
    CStringA path;
    KIVLib::GetTagsRegistry()->GetNodePath(path, KIVLib::CTagsRegistry::GetInstance()->FindNodeByKey(key));
    return static_cast<const char*>(path);
}

// A collection as the edit command fills it, and what the dialog wrote into it.
class EditMetadataDlgTest : public DialogTest
{
protected:
    // An entry of the tag's text.
    void Set(const char* path, const char* text)
    {
        EXPECT_TRUE(m_metadata.SetValueFromText(KeyOf(path), text)) << path;
    }
    // A value of every row of the three pages.
    void SetEveryRow()
    {
        const struct
        {
            const char* path;
            const char* text;
        } entries[] = {
            {"/Exif/Image/Model", "Camera Model 5"},
            {"/Exif/Image/Make", "Maker"},
            {"/Exif/Image/Artist", "An Artist"},
            {"/Exif/Image/Copyright", "(c) 2021"},
            {"/Exif/Image/Description", "A harbour at dusk"},
            {"/Exif/Photo/UserComment", "a comment"},
            {"/Exif/Image/DateTime", "2021-03-04 05:06:07"},
            {"/Exif/Photo/DateTimeOriginal", "2021-03-04 05:06:00"},
            {"/Exif/Photo/DateTimeDigitized", "2021-03-04 05:06:01"},
            {"/Exif/Gps/LatitudeRef", "N"},
            {"/Exif/Gps/Latitude", "41 24 12.2"},
            {"/Exif/Gps/LongitudeRef", "E"},
            {"/Exif/Gps/Longitude", "2 10 26.5"},
            {"/Exif/Gps/AltitudeRef", "0"},
            {"/Exif/Gps/Altitude", "12.5"},
            {"/Exif/Gps/TimeStamp", "14:05:30"},
            {"/Iptc/Application/ObjectName", "Harbour"},
            {"/Iptc/Application/Headline", "Boats"},
            {"/Iptc/Application/Byline", "A Photographer"},
            {"/Iptc/Application/BylineTitle", "Staff"},
            {"/Iptc/Application/Credit", "Agency"},
            {"/Iptc/Application/Copyright", "(c) Agency"},
            {"/Iptc/Application/Writer", "Editor"},
            {"/Iptc/Application/Source", "Archive"},
            {"/Iptc/Application/Caption", "Boats in the harbour\r\nat dusk"},
            {"/Iptc/Application/SpecialInstructions", "None"},
        };
        for (const auto& entry : entries)
            Set(entry.path, entry.text);
    }

    // The modified entries in collection order: "<path> = <text>", or "<path>: none".
    std::vector<std::string> Applied() const
    {
        std::vector<std::string> applied;
        for (POSITION pos = m_metadata.FirstOfFamily(0); pos != nullptr; m_metadata.NextOfFamily(pos, 0)) {
            const KIVLib::CKivMetadataEntry& entry = m_metadata.GetAt(pos);
            if (!entry.IsModified())
                continue;
            CStringA text;
            if (!entry.HasValue())
                applied.push_back(PathOf(entry.GetKey()) + ": none");
            else if (m_metadata.GetValueText(entry.GetKey(), text))
                applied.push_back(PathOf(entry.GetKey()) + " = " + static_cast<const char*>(text));
            else
                applied.push_back(PathOf(entry.GetKey()) + ": no text");
        }
        return applied;
    }

    CKivMetadata m_metadata;
};

std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The texts of a drop-down list's rows, in order.
std::vector<std::string> ListRows(int id)
{
    CComboBox list = FindControl(id);
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i) {
        CStringA text;
        list.GetLBText(i, text);
        rows.push_back(static_cast<const char*>(text));
    }
    return rows;
}

const std::string kClickOk = "click \"OK\"\n";

// Opening and confirming changes nothing: no entry is marked, those the pages do not show
// neither.
TEST_F(EditMetadataDlgTest, ConfirmingWithoutAChangeAppliesNothing)
{
    SetEveryRow();
    Set("/Exif/Photo/ExposureTime", "1/250");
    CEditMetadataPropertyDlg dialog(&m_metadata);
    Script script("expect-checked \"Exif General\" yes\ntab \"Exif GPS\"\ntab \"IPTC General\"");
    // The three pages, each on its tab; the IPTC Image page is never made.
    script.Then(
        [] {
            HWND tab = FindControl(IDC_EDITMETA_TAB);
            EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 3);
            int pages = 0;
            for (HWND child = GetWindow(GetActiveWindow(), GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT))
                pages += (GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
            EXPECT_EQ(pages, 3);
        },
        kClickOk);
    EXPECT_EQ(RunScript(dialog, script), IDOK);
    EXPECT_EQ(Applied(), std::vector<std::string>{});
    EXPECT_EQ(m_reports, Reports{});
}

// What each row shows of its tag, and what a cleared row or the empty row of a list stores: an
// entry without a value, which removes the tag from the files.
TEST_F(EditMetadataDlgTest, EachRowShowsItsTagAndAnEmptiedRowRemovesIt)
{
    const struct
    {
        const char* tab;
        int control;
        const char* shown;
        std::string empty; // the lines that empty the row
        const char* path;
        const char* emptied = ""; // what it shows then
    } rows[] = {
        {"Exif General", IDC_GENERAL_MODEL, "Camera Model 5", "type 1018 \"\"\nkey Delete", "/Exif/Image/Model"},
        {"Exif General", IDC_GENERAL_COMMENT, "a comment", "type 1024 \"\"\nkey Delete", "/Exif/Photo/UserComment"},
        {"Exif General", IDC_GENERAL_DATETIME, "2021-03-04 05:06:07", "", "/Exif/Image/DateTime"},
        {"Exif GPS", IDC_GPS_LATITUDE_REF, "North latitude", "select 1055 \"\"", "/Exif/Gps/LatitudeRef"},
        // "None" in the coordinate dialog.
        {"Exif GPS", IDC_GPS_LATITUDE, "41\xC2\xB0 24' 12.200000\"", "click 1066\nclick \"None\"\nclick \"OK\"",
         "/Exif/Gps/Latitude"},
        {"Exif GPS", IDC_GPS_LONGITUDE, "2\xC2\xB0 10' 26.500000\"", "click 1065\nclick \"None\"\nclick \"OK\"",
         "/Exif/Gps/Longitude"},
        {"Exif GPS", IDC_GPS_LONGITUDE_REF, "East longitude", "select 1056 \"\"", "/Exif/Gps/LongitudeRef"},
        {"Exif GPS", IDC_GPS_ALTITUDE_REF, "Above sea level", "select 1057 \"\"", "/Exif/Gps/AltitudeRef"},
        {"Exif GPS", IDC_GPS_ALTITUDE, "12.50 m", "type 1062 \"\"\nkey Delete", "/Exif/Gps/Altitude"},
        // A picker without a time shows its last time greyed.
        {"Exif GPS", IDC_GPS_TIMESTAMP, "14:05:30", "check 1063 off", "/Exif/Gps/TimeStamp", "14:05:30"},
        {"IPTC General", IDC_IPTC_HEADLINE, "Boats", "type 1081 \"\"\nkey Delete", "/Iptc/Application/Headline"},
        {"IPTC General", IDC_IPTC_CAPTION, "Boats in the harbour\r\nat dusk", "type 1088 \"\"\nkey Delete",
         "/Iptc/Application/Caption"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        m_metadata.RemoveAll();
        SetEveryRow();
        CEditMetadataPropertyDlg dialog(&m_metadata);
        const std::string control = std::to_string(row.control);
        std::string script = "tab " + Quoted(row.tab) + "\nexpect " + control + " " + Quoted(row.shown) + "\n";
        if (!row.empty.empty())
            script += row.empty + "\nexpect " + control + " " + Quoted(row.emptied) + "\n" + kClickOk;
        else
            script += "click \"Cancel\"\n";
        EXPECT_EQ(RunScript(dialog, script), row.empty.empty() ? IDCANCEL : IDOK);
        if (!row.empty.empty()) {
            EXPECT_EQ(Applied(), std::vector<std::string>{std::string(row.path) + ": none"});
        }
    }
}

// Texts of older files in Windows-1252 show their characters, as the page shows them, and stay
// as they were when their rows are left alone.
TEST_F(EditMetadataDlgTest, Windows1252TextsShowTheirCharacters)
{
    Set("/Exif/Image/Artist", "Jos\xE9 M\xFCller");
    Set("/Iptc/Application/Caption", "Dateigr\xF6\xDF"
                                     "e: 668 KB");
    CEditMetadataPropertyDlg dialog(&m_metadata);
    const std::string script = Lines({"expect 1021 \"Jos\xC3\xA9 M\xC3\xBCller\"", "tab \"IPTC General\"",
                                      "expect 1088 \"Dateigr\xC3\xB6\xC3\x9F"
                                      "e: 668 KB\""}) +
                               kClickOk;
    EXPECT_EQ(RunScript(dialog, script), IDOK);
    EXPECT_EQ(Applied(), std::vector<std::string>{});
    EXPECT_EQ(m_reports, Reports{});
}

// The lists hold the empty row first, then their enumeration's texts in order; a value that is
// none of them shows the empty row and, untouched, stays as it was.
TEST_F(EditMetadataDlgTest, TheListsOfferTheirEnumerations)
{
    KIVLib::CKivPtr<KIVLib::CKivVar> unlisted;
    ASSERT_NE(KIVLib::CTagsRegNodeTag::FromNode(
                  KIVLib::CTagsRegistry::GetInstance()->FindNodeByKey(KeyOf("/Exif/Gps/LatitudeRef")))
                  ->ParseText(unlisted, "X"),
              0);
    m_metadata.SetValue(KeyOf("/Exif/Gps/LatitudeRef"), unlisted);
    Set("/Exif/Gps/AltitudeRef", "1");
    CEditMetadataPropertyDlg dialog(&m_metadata);
    Script script("tab \"Exif GPS\"\nexpect 1055 \"\"\nexpect 1056 \"\"\nexpect 1057 \"Below sea level\"");
    script.Then(
        [] {
            EXPECT_EQ(ListRows(IDC_GPS_LATITUDE_REF),
                      (std::vector<std::string>{"", "North latitude", "South latitude"}));
            EXPECT_EQ(ListRows(IDC_GPS_LONGITUDE_REF),
                      (std::vector<std::string>{"", "East longitude", "West longitude"}));
            EXPECT_EQ(ListRows(IDC_GPS_ALTITUDE_REF),
                      (std::vector<std::string>{"", "Above sea level", "Below sea level"}));
        },
        kClickOk);
    EXPECT_EQ(RunScript(dialog, script), IDOK);
    EXPECT_EQ(Applied(), std::vector<std::string>{});
    CStringA text;
    EXPECT_TRUE(m_metadata.GetValueText(KeyOf("/Exif/Gps/LatitudeRef"), text));
    EXPECT_STREQ(text, "X");
}

// A choice from a list stores its value, also for a tag that had none.
TEST_F(EditMetadataDlgTest, AListChoiceStoresItsValue)
{
    Set("/Exif/Gps/LatitudeRef", "N");
    CEditMetadataPropertyDlg dialog(&m_metadata);
    const std::string script = Lines({"tab \"Exif GPS\"", "select 1055 \"South latitude\"", "expect-enabled 1071 yes",
                                      "select 1056 \"West longitude\"", "select 1057 \"Below sea level\""}) +
                               kClickOk;
    EXPECT_EQ(RunScript(dialog, script), IDOK);
    EXPECT_EQ(Applied(), (std::vector<std::string>{"/Exif/Gps/LatitudeRef = S", "/Exif/Gps/LongitudeRef = W",
                                                   "/Exif/Gps/AltitudeRef =  1"}));
}

// Texts typed into the rows are stored as the tags parse them; texts of any length and byte.
TEST_F(EditMetadataDlgTest, TypedTextsAreStored)
{
    SetEveryRow();
    std::string longText;
    while (longText.size() < 1000)
        longText += "a long artist's name, ";
    CEditMetadataPropertyDlg dialog(&m_metadata);
    const std::string script =
        Lines({"type 1018 \"Another Model\"", "type 1021 " + Quoted(longText), "type 1024 \"caf\xC3\xA9 \xE5\xB1\xB1\"",
               "tab \"Exif GPS\"", "type 1062 \"100.25\"", "time 1063 08:09:10", "tab \"IPTC General\"",
               "type 1080 \"New name\"", "type 1089 \"first\\nsecond\""}) +
        kClickOk;
    EXPECT_EQ(RunScript(dialog, script), IDOK);
    EXPECT_EQ(Applied(), (std::vector<std::string>{
                             "/Exif/Image/Model = Another Model", "/Exif/Image/Artist = " + longText,
                             "/Exif/Photo/UserComment = caf\xC3\xA9 \xE5\xB1\xB1", "/Exif/Gps/Altitude = 100.25 m",
                             "/Exif/Gps/TimeStamp = 08:09:10", "/Iptc/Application/ObjectName = New name",
                             "/Iptc/Application/SpecialInstructions = first\r\nsecond"}));
    EXPECT_EQ(m_reports, Reports{});
}

// Texts pasted into the rows, of every byte and of any length: a text row stores what its field
// holds then (a one-line field takes the text up to its first line break), the altitude refuses
// what does not read, and the read-only date and coordinate fields take nothing.
TEST_F(EditMetadataDlgTest, PastedTextsOfAnyByteAndLength)
{
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    std::string longText;
    while (longText.size() < 100000)
        longText += "caf\xC3\xA9 \xE5\xB1\xB1 \xF0\x9F\x98\x80 ";
    enum Outcome {
        Stored,   // the field's text, as the tag reads it
        Refused,  // a beep on OK, the field focused
        Unchanged // the field took nothing
    };
    const struct
    {
        const char* tab;
        int control;
        const char* path;
        std::string pasted;
        Outcome outcome;
    } cases[] = {
        {"Exif General", IDC_GENERAL_MODEL, "/Exif/Image/Model", everyByte, Stored},
        {"Exif General", IDC_GENERAL_DESCRIPTION, "/Exif/Image/Description", longText, Stored},
        {"Exif General", IDC_GENERAL_COMMENT, "/Exif/Photo/UserComment", everyByte, Stored},
        {"Exif General", IDC_GENERAL_COMMENT, "/Exif/Photo/UserComment", longText, Stored},
        {"Exif General", IDC_GENERAL_DATETIME, "/Exif/Image/DateTime", "2030-01-01 00:00:00", Unchanged},
        {"Exif GPS", IDC_GPS_LATITUDE, "/Exif/Gps/Latitude", "10 20 30", Unchanged},
        {"Exif GPS", IDC_GPS_ALTITUDE, "/Exif/Gps/Altitude", everyByte, Refused},
        {"Exif GPS", IDC_GPS_ALTITUDE, "/Exif/Gps/Altitude", "1" + std::string(400, '0'), Refused},
        {"IPTC General", IDC_IPTC_OBJECT_NAME, "/Iptc/Application/ObjectName", everyByte, Stored},
        {"IPTC General", IDC_IPTC_CAPTION, "/Iptc/Application/Caption", everyByte, Stored},
        {"IPTC General", IDC_IPTC_SPECIAL_INSTRUCTIONS, "/Iptc/Application/SpecialInstructions", longText, Stored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.pasted.size()));
        m_metadata.RemoveAll();
        SetEveryRow();
        m_reports.clear();
        CEditMetadataPropertyDlg dialog(&m_metadata);
        const std::string control = std::to_string(c.control);
        std::string before;
        std::string held;
        const int id = c.control;
        const std::string pasted = c.pasted;
        Script script("tab " + Quoted(c.tab));
        script.Then(
            [&before, &held, id, pasted] {
                CStringA text;
                CWindow(FindControl(id)).GetWindowText(text);
                before = static_cast<const char*>(text);
                Paste(id, pasted);
                CWindow(FindControl(id)).GetWindowText(text);
                held = static_cast<const char*>(text);
            },
            c.outcome == Refused ? kClickOk + "expect-focus " + control + "\nclick \"Cancel\"" : kClickOk);
        EXPECT_EQ(RunScript(dialog, script), c.outcome == Refused ? IDCANCEL : IDOK);
        switch (c.outcome) {
        case Stored:
            EXPECT_FALSE(held.empty());
            EXPECT_EQ(held, pasted.substr(0, held.size()));
            EXPECT_EQ(Applied(), std::vector<std::string>{std::string(c.path) + " = " + held});
            EXPECT_EQ(m_reports, Reports{});
            break;
        case Refused:
            EXPECT_EQ(Applied(), std::vector<std::string>{});
            EXPECT_EQ(m_reports, Reports{"beep"});
            break;
        case Unchanged:
            EXPECT_EQ(held, before);
            EXPECT_EQ(Applied(), std::vector<std::string>{});
            break;
        }
    }
}

// Texts typed into the altitude: stored as the tag reads them, or refused by OK with a beep and
// the dialog left open; never a value the tag does not read.
TEST_F(EditMetadataDlgTest, AnAltitudeIsStoredOnlyAsTheTagReadsIt)
{
    const struct
    {
        std::string typed;
        const char* stored; // null: refused
    } cases[] = {
        {"12.5", "12.50 m"},
        {"12.5 m", "12.50 m"},
        {"1e3", "1000.00 m"},
        {"-0", "0.00 m"},
        {"12,5", "12.00 m"}, // what follows the number is its unit
        {"nan", nullptr},
        {"inf", nullptr},
        {"1e999", nullptr},
        {"-5", nullptr},
        {"\xF0\x9F\x98\x80", nullptr},
        {std::string(500, '9'), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 20));
        m_metadata.RemoveAll();
        m_reports.clear();
        CEditMetadataPropertyDlg dialog(&m_metadata);
        const std::string script = "tab \"Exif GPS\"\ntype 1062 " + Quoted(c.typed) + "\n" + kClickOk +
                                   (c.stored == nullptr ? "expect-focus 1062\nclick \"Cancel\"\n" : "");
        EXPECT_EQ(RunScript(dialog, script), c.stored != nullptr ? IDOK : IDCANCEL);
        if (c.stored != nullptr) {
            EXPECT_EQ(Applied(), std::vector<std::string>{std::string("/Exif/Gps/Altitude = ") + c.stored});
            EXPECT_EQ(m_reports, Reports{});
        } else {
            EXPECT_EQ(Applied(), std::vector<std::string>{});
            EXPECT_EQ(m_reports, Reports{"beep"});
        }
    }
}

// A changed row whose text does not parse: OK beeps, shows that row's page with the field focused
// and its text selected, and keeps the dialog open; the pages before are applied already. Fixed,
// the next OK applies them all.
TEST_F(EditMetadataDlgTest, ARowThatDoesNotParseKeepsTheDialogOpen)
{
    SetEveryRow();
    CEditMetadataPropertyDlg dialog(&m_metadata);
    const auto selectionIsWhole = [] {
        HWND focus = GetFocus();
        EXPECT_EQ(focus, FindControl(IDC_GPS_ALTITUDE));
        DWORD start = 0;
        DWORD end = 0;
        SendMessageA(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthA(focus)));
    };
    Script script(Lines({"type 1018 \"Changed\"", "tab \"Exif GPS\"", "type 1062 \"high\"", "tab \"IPTC General\"",
                         "click \"OK\"", "expect-checked \"Exif GPS\" yes", "expect-focus 1062"}));
    std::vector<std::string> afterFirstOk;
    script.Then(
        [&] {
            selectionIsWhole();
            afterFirstOk = Applied();
        },
        Lines({"type 1062 \"7\"", "click \"OK\""}));
    EXPECT_EQ(RunScript(dialog, script), IDOK);
    EXPECT_EQ(afterFirstOk, std::vector<std::string>{"/Exif/Image/Model = Changed"});
    EXPECT_EQ(Applied(), (std::vector<std::string>{"/Exif/Image/Model = Changed", "/Exif/Gps/Altitude = 7.00 m"}));
    EXPECT_EQ(m_reports, Reports{"beep"});
}

// A row that does not parse but was not changed is neither reported nor applied.
TEST_F(EditMetadataDlgTest, AnUnchangedRowThatDoesNotParseIsPassedOver)
{
    KIVLib::CKivPtr<KIVLib::CKivVarRational> altitude;
    altitude.CreateInstance();
    const uint8_t infinite[8] = {1, 0, 0, 0, 0, 0, 0, 0}; // 1/0: no number
    ASSERT_TRUE(altitude->ReadRaw(infinite, sizeof infinite, 1, 1));
    ASSERT_TRUE(m_metadata.SetValue(KeyOf("/Exif/Gps/Altitude"), altitude));
    CEditMetadataPropertyDlg dialog(&m_metadata);
    CStringA shown;
    KIVLib::CTagsRegNodeTag::FromNode(KIVLib::CTagsRegistry::GetInstance()->FindNodeByKey(KeyOf("/Exif/Gps/Altitude")))
        ->ValueToText(altitude, shown);
    const std::string script =
        "tab \"Exif GPS\"\nexpect 1062 " + Quoted(static_cast<const char*>(shown)) + "\n" + kClickOk;
    EXPECT_EQ(RunScript(dialog, script), IDOK);
    EXPECT_EQ(Applied(), std::vector<std::string>{});
    EXPECT_EQ(m_reports, Reports{});
}

// The time stamp's picker shows a time of day, or its "none" state for no time stamp and for one
// that is no time of day; untouched, that row is not applied, and a time set stores it.
TEST_F(EditMetadataDlgTest, TheTimeStampPickerHoldsATimeOfDayOrNone)
{
    const struct
    {
        const char* stored; // the time stamp's text, null for none
        std::string lines;
        bool checked;
        std::vector<std::string> applied;
    } cases[] = {
        {nullptr, "", false, {}},
        {"14:05:30", "", true, {}},
        {"25:00:00", "", false, {}},
        {"14:05:30.5", "", false, {}},
        {nullptr, "check 1063 on\ntime 1063 08:09:10\n", false, {"/Exif/Gps/TimeStamp = 08:09:10"}},
        {"25:00:00", "check 1063 on\ntime 1063 23:59:59\n", false, {"/Exif/Gps/TimeStamp = 23:59:59"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "none");
        m_metadata.RemoveAll();
        if (c.stored != nullptr)
            Set("/Exif/Gps/TimeStamp", c.stored);
        CEditMetadataPropertyDlg dialog(&m_metadata);
        const std::string script = "tab \"Exif GPS\"\nexpect-checked 1063 " + std::string(c.checked ? "yes" : "no") +
                                   "\n" + (c.checked ? "expect 1063 " + Quoted(c.stored) + "\n" : "") + c.lines +
                                   kClickOk;
        EXPECT_EQ(RunScript(dialog, script), IDOK);
        EXPECT_EQ(Applied(), c.applied);
        EXPECT_EQ(m_reports, Reports{});
    }
}

// The template's edit and button of no row (hidden) send their notifications into the ranges of
// the page's handlers, which pass them over.
TEST_F(EditMetadataDlgTest, TheControlsOfNoRowDoNothing)
{
    SetEveryRow();
    CEditMetadataPropertyDlg dialog(&m_metadata);
    Script script;
    script.Then(
        [] {
            HWND edit = FindControl(IDC_GENERAL_HIDDEN_EDIT);
            HWND button = FindControl(IDC_GENERAL_HIDDEN_BUTTON);
            SetWindowTextA(edit, "no row");
            SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(IDC_GENERAL_HIDDEN_BUTTON, BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        },
        ExpectEnabled({IDC_GENERAL_REVERT_MODEL, IDC_GENERAL_REVERT_MAKE}, {false, false}) + kClickOk);
    EXPECT_EQ(RunScript(dialog, script), IDOK);
    EXPECT_EQ(Applied(), std::vector<std::string>{});
    EXPECT_EQ(m_reports, Reports{});
}

// A revert button is disabled until its row changes; clicked, it shows the row's first value
// again and is disabled, and the row is not applied.
TEST_F(EditMetadataDlgTest, ARevertButtonBringsBackTheFirstValue)
{
    SetEveryRow();
    const struct
    {
        const char* tab;
        int control;
        int revert;
        std::string change;
        const char* shown;
    } rows[] = {
        {"Exif General", IDC_GENERAL_MAKE, IDC_GENERAL_REVERT_MAKE, "type 1019 \"Other\"", "Maker"},
        {"Exif GPS", IDC_GPS_LATITUDE_REF, IDC_GPS_REVERT_LATITUDE_REF, "select 1055 \"South latitude\"",
         "North latitude"},
        {"Exif GPS", IDC_GPS_ALTITUDE, IDC_GPS_REVERT_ALTITUDE, "type 1062 \"not a number\"", "12.50 m"},
        {"Exif GPS", IDC_GPS_TIMESTAMP, IDC_GPS_REVERT_TIMESTAMP, "time 1063 01:02:03", "14:05:30"},
        {"IPTC General", IDC_IPTC_SOURCE, IDC_IPTC_REVERT_SOURCE, "type 1087 \"\"\nkey Delete", "Archive"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        CEditMetadataPropertyDlg dialog(&m_metadata);
        const std::string revert = std::to_string(row.revert);
        const std::string script = "tab " + Quoted(row.tab) + "\nexpect-enabled " + revert + " no\n" + row.change +
                                   "\nexpect-enabled " + revert + " yes\nclick " + revert + "\nexpect " +
                                   std::to_string(row.control) + " " + Quoted(row.shown) + "\nexpect-enabled " +
                                   revert + " no\n" + kClickOk;
        EXPECT_EQ(RunScript(dialog, script), IDOK);
        EXPECT_EQ(Applied(), std::vector<std::string>{});
    }
    EXPECT_EQ(m_reports, Reports{});
}

// The dates change only through their buttons: the date dialog's new date or shift shows in the
// field and is applied; Cancel there leaves the row. The fields take no typing.
TEST_F(EditMetadataDlgTest, TheDatesChangeThroughTheDateDialog)
{
    SetEveryRow();
    CEditMetadataPropertyDlg dialog(&m_metadata);
    const std::string script =
        Lines({"type 1025 \"typed\"", "expect 1025 \"2021-03-04 05:06:07\"", "expect-enabled 1038 no",
               // a shift of one day forward
               "click 1029", "expect-checked 1029 yes", "click \"Add to current time (days / hh:mm:ss)\"",
               "type 1034 \"1\"", "click \"OK\"", "expect 1026 \"+ 1 / 00:00:00\"", "expect-enabled 1039 yes",
               // a new date, then cancelled
               "click 1030", "date 1032 2024-02-29", "time 1033 23:59:58", "click \"OK\"",
               "expect 1027 \"2024-02-29 23:59:58\"", "click 1028", "click \"Cancel\"",
               "expect 1025 \"2021-03-04 05:06:07\"", "expect-enabled 1038 no"}) +
        kClickOk;
    EXPECT_EQ(RunScript(dialog, script), IDOK);
    EXPECT_EQ(Applied(), (std::vector<std::string>{"/Exif/Photo/DateTimeOriginal = + 1 / 00:00:00",
                                                   "/Exif/Photo/DateTimeDigitized = 2024-02-29 23:59:58"}));
}

// The coordinates change only through their buttons: a form typed in the coordinate dialog
// shows in the field, "None" empties it, and each is applied; Cancel there leaves the row.
TEST_F(EditMetadataDlgTest, TheCoordinatesChangeThroughTheCoordinateDialog)
{
    SetEveryRow();
    CEditMetadataPropertyDlg dialog(&m_metadata);
    const std::string script = Lines({"tab \"Exif GPS\"",
                                      "type 1060 \"typed\"",
                                      "expect 1060 \"41\xC2\xB0 24' 12.200000\\\"\"",
                                      "expect-enabled 1072 no",
                                      "click 1066",
                                      "expect-checked \"Degrees/Minutes/Seconds\" yes",
                                      "expect 1036 \"12.2\"",
                                      "click \"None\"",
                                      "click \"OK\"",
                                      "expect 1060 \"\"",
                                      "expect-enabled 1072 yes",
                                      "click 1065",
                                      "click \"Decimal Degrees\"",
                                      "type 1039 \"2.5\"",
                                      "click \"OK\"",
                                      "expect 1061 \"2\xC2\xB0 30.000000'\"",
                                      "expect-enabled 1074 yes",
                                      "click 1072",
                                      "expect 1060 \"41\xC2\xB0 24' 12.200000\\\"\"",
                                      "click 1066",
                                      "click \"None\"",
                                      "click \"Cancel\"",
                                      "expect 1060 \"41\xC2\xB0 24' 12.200000\\\"\"",
                                      "expect-enabled 1072 no"}) +
                               kClickOk;
    EXPECT_EQ(RunScript(dialog, script), IDOK);
    EXPECT_EQ(Applied(), std::vector<std::string>{"/Exif/Gps/Longitude = 2\xC2\xB0 30.000000'"});
}

// After an OK that failed, changes are not marked until an exchange succeeds again, so they are
// not applied; Cancel ends the dialog at once with what the failed OK applied left in place.
TEST_F(EditMetadataDlgTest, ChangesAfterAFailedOkAreNotMarked)
{
    SetEveryRow();
    CEditMetadataPropertyDlg dialog(&m_metadata);
    const std::string script = Lines({"type 1018 \"Applied\"", "tab \"Exif GPS\"", "type 1062 \"x\"", "click \"OK\"",
                                      "select 1055 \"South latitude\"", "expect-enabled 1071 no", "click \"Cancel\""});
    EXPECT_EQ(RunScript(dialog, script), IDCANCEL);
    EXPECT_EQ(Applied(), std::vector<std::string>{"/Exif/Image/Model = Applied"});
    EXPECT_EQ(m_reports, Reports{"beep"});
}

// The rectangle of a window in the client coordinates of another.
RECT PlaceIn(HWND window, HWND other)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, other, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The static of that text among the window's children.
HWND LabelOf(HWND page, const char* text)
{
    for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char shown[64] = {};
        GetWindowTextA(child, shown, sizeof shown);
        if (GetDlgCtrlID(child) == 0xFFFF && std::string(shown) == text)
            return child;
    }
    ADD_FAILURE() << "no label " << text;
    return nullptr;
}

// Each page's rows in table order, top to bottom: the label at the left, the field, its button and
// the revert button at the right, none overlapping, all within the page; the General page's two
// controls of no row hidden.
TEST_F(EditMetadataDlgTest, ThePagesLayTheirRowsOutInTableOrder)
{
    const struct
    {
        const char* tab;
        std::vector<std::tuple<const char*, int, int, int>> rows; // label, field, button (0 none), revert
    } pages[] = {
        {"Exif General",
         {{"Camera Model", IDC_GENERAL_MODEL, 0, IDC_GENERAL_REVERT_MODEL},
          {"Camera Manufacturer", IDC_GENERAL_MAKE, 0, IDC_GENERAL_REVERT_MAKE},
          {"Artist", IDC_GENERAL_ARTIST, 0, IDC_GENERAL_REVERT_ARTIST},
          {"Copyright", IDC_GENERAL_COPYRIGHT, 0, IDC_GENERAL_REVERT_COPYRIGHT},
          {"Image Description", IDC_GENERAL_DESCRIPTION, 0, IDC_GENERAL_REVERT_DESCRIPTION},
          {"Comment", IDC_GENERAL_COMMENT, 0, IDC_GENERAL_REVERT_COMMENT},
          {"Date Time", IDC_GENERAL_DATETIME, IDC_GENERAL_EDIT_DATETIME, IDC_GENERAL_REVERT_DATETIME},
          {"Date Time Original", IDC_GENERAL_DATETIME_ORIGINAL, IDC_GENERAL_EDIT_DATETIME_ORIGINAL,
           IDC_GENERAL_REVERT_DATETIME_ORIGINAL},
          {"Date Time Digitized", IDC_GENERAL_DATETIME_DIGITIZED, IDC_GENERAL_EDIT_DATETIME_DIGITIZED,
           IDC_GENERAL_REVERT_DATETIME_DIGITIZED}}},
        {"Exif GPS",
         {{"LatitudeRef", IDC_GPS_LATITUDE_REF, 0, IDC_GPS_REVERT_LATITUDE_REF},
          {"Latitude", IDC_GPS_LATITUDE, IDC_GPS_EDIT_LATITUDE, IDC_GPS_REVERT_LATITUDE},
          {"LongitudeRef", IDC_GPS_LONGITUDE_REF, 0, IDC_GPS_REVERT_LONGITUDE_REF},
          {"Longitude", IDC_GPS_LONGITUDE, IDC_GPS_EDIT_LONGITUDE, IDC_GPS_REVERT_LONGITUDE},
          {"AltitudeRef", IDC_GPS_ALTITUDE_REF, 0, IDC_GPS_REVERT_ALTITUDE_REF},
          {"Altitude", IDC_GPS_ALTITUDE, 0, IDC_GPS_REVERT_ALTITUDE},
          {"Time Stamp", IDC_GPS_TIMESTAMP, 0, IDC_GPS_REVERT_TIMESTAMP}}},
        {"IPTC General",
         {{"Object Name", IDC_IPTC_OBJECT_NAME, 0, IDC_IPTC_REVERT_OBJECT_NAME},
          {"Headline", IDC_IPTC_HEADLINE, 0, IDC_IPTC_REVERT_HEADLINE},
          {"Byline", IDC_IPTC_BYLINE, 0, IDC_IPTC_REVERT_BYLINE},
          {"Byline Title", IDC_IPTC_BYLINE_TITLE, 0, IDC_IPTC_REVERT_BYLINE_TITLE},
          {"Credit", IDC_IPTC_CREDIT, 0, IDC_IPTC_REVERT_CREDIT},
          {"Copyright", IDC_IPTC_COPYRIGHT, 0, IDC_IPTC_REVERT_COPYRIGHT},
          {"Writer", IDC_IPTC_WRITER, 0, IDC_IPTC_REVERT_WRITER},
          {"Source", IDC_IPTC_SOURCE, 0, IDC_IPTC_REVERT_SOURCE},
          {"Caption", IDC_IPTC_CAPTION, 0, IDC_IPTC_REVERT_CAPTION},
          {"Special Instructions", IDC_IPTC_SPECIAL_INSTRUCTIONS, 0, IDC_IPTC_REVERT_SPECIAL_INSTRUCTIONS}}},
    };
    CEditMetadataPropertyDlg dialog(&m_metadata);
    Script script("expect-enabled 1033 no");
    for (const auto& page : pages) {
        script.Then(nullptr, "tab " + Quoted(page.tab)).Then([&page] {
            SCOPED_TRACE(page.tab);
            HWND shown = GetParent(FindControl(std::get<1>(page.rows.front())));
            ASSERT_TRUE(IsWindowVisible(shown));
            RECT client{};
            GetClientRect(shown, &client);
            LONG above = 0;
            for (const auto& [label, field, button, revert] : page.rows) {
                SCOPED_TRACE(label);
                const RECT labelRect = PlaceIn(LabelOf(shown, label), shown);
                const RECT fieldRect = PlaceIn(FindControl(field), shown);
                const RECT revertRect = PlaceIn(FindControl(revert), shown);
                EXPECT_GE(labelRect.top, above);
                EXPECT_GE(fieldRect.top, above);
                EXPECT_LE(labelRect.right, fieldRect.left);
                EXPECT_LT(labelRect.top, fieldRect.bottom);
                LONG right = fieldRect.right;
                if (button != 0) {
                    const RECT buttonRect = PlaceIn(FindControl(button), shown);
                    EXPECT_LE(right, buttonRect.left);
                    right = buttonRect.right;
                }
                EXPECT_LE(right, revertRect.left);
                EXPECT_LE(revertRect.right, client.right);
                EXPECT_LE(std::max(fieldRect.bottom, revertRect.bottom), client.bottom);
                above = std::max(fieldRect.bottom, labelRect.bottom);
            }
        });
    }
    script.Then(
        [] {
            EXPECT_FALSE(IsWindowVisible(FindControl(IDC_GENERAL_HIDDEN_EDIT)));
            EXPECT_FALSE(IsWindowVisible(FindControl(IDC_GENERAL_HIDDEN_BUTTON)));
        },
        "click \"Cancel\"");
    EXPECT_EQ(RunScript(dialog, script), IDCANCEL);
}

// The dialog is resizable down to its template's size: the tab control and the shown page grow
// with it, OK and Cancel keep to its bottom right corner, the rows' fields widen and their buttons
// keep to the right.
TEST_F(EditMetadataDlgTest, TheDialogResizesItsTabsAndPages)
{
    CEditMetadataPropertyDlg dialog(&m_metadata);
    Script script;
    script.Then(
        [] {
            HWND window = GetActiveWindow();
            RECT first{};
            GetWindowRect(window, &first);
            HWND tab = FindControl(IDC_EDITMETA_TAB);
            HWND ok = FindControl(IDOK);
            HWND field = FindControl(IDC_GENERAL_MODEL);
            HWND revert = FindControl(IDC_GENERAL_REVERT_MODEL);
            HWND page = GetParent(field);
            const RECT tabBefore = PlaceIn(tab, window);
            const RECT okBefore = PlaceIn(ok, window);
            const RECT fieldBefore = PlaceIn(field, page);
            const RECT revertBefore = PlaceIn(revert, page);
            RECT pageBefore{};
            GetClientRect(page, &pageBefore);

            const int width = first.right - first.left;
            const int height = first.bottom - first.top;
            SetWindowPos(window, nullptr, 0, 0, width + 100, height + 60, SWP_NOMOVE | SWP_NOZORDER);
            const RECT tabAfter = PlaceIn(tab, window);
            const RECT okAfter = PlaceIn(ok, window);
            RECT pageAfter{};
            GetClientRect(page, &pageAfter);
            EXPECT_EQ(tabAfter.right - tabAfter.left, tabBefore.right - tabBefore.left + 100);
            EXPECT_EQ(tabAfter.bottom - tabAfter.top, tabBefore.bottom - tabBefore.top + 60);
            EXPECT_EQ(okAfter.left, okBefore.left + 100);
            EXPECT_EQ(okAfter.top, okBefore.top + 60);
            EXPECT_EQ(pageAfter.right, pageBefore.right + 100);
            EXPECT_EQ(PlaceIn(field, page).right, fieldBefore.right + 100);
            EXPECT_EQ(PlaceIn(revert, page).left, revertBefore.left + 100);

            SetWindowPos(window, nullptr, 0, 0, width - 50, height - 50, SWP_NOMOVE | SWP_NOZORDER);
            RECT least{};
            GetWindowRect(window, &least);
            EXPECT_EQ(least.right - least.left, width);
            EXPECT_EQ(least.bottom - least.top, height);
            EXPECT_EQ(PlaceIn(ok, window).left, okBefore.left);
        },
        "click \"Cancel\"");
    EXPECT_EQ(RunScript(dialog, script), IDCANCEL);
}

TEST_F(EditMetadataDlgTest, Snapshots)
{
    SetEveryRow();
    CEditMetadataPropertyDlg dialog(&m_metadata);
    const std::string script = SnapshotLine("edit-metadata-general") + "tab \"Exif GPS\"\n" +
                               SnapshotLine("edit-metadata-gps") + "tab \"IPTC General\"\n" +
                               SnapshotLine("edit-metadata-iptc") + "click \"Cancel\"\n";
    EXPECT_EQ(RunScript(dialog, script), IDCANCEL);
}

} // namespace
