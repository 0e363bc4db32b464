// The imports' rule for an unchanged text: the text that the exports write for an entry's value
// leaves that value whole, also where the text would not parse back to the same items, in each
// of the three formats; an edited text of a value of another class than its row's keeps the
// value's type.
#include <algorithm>
#include <vector>

#include "ExcelTestSupport.h"
#include "ExchangeFixture.h"
#include "exchange/ExchangeTag.h"
#include "exchange/TextExchange.h"
#include "exchange/XmlExchange.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"
#include "kivlib/values/KivVarTexts.h"
#include "platform/ui/MessageBox.h"

namespace ExchangeTest {
namespace {

using namespace KIVLib;

struct ValueCase
{
    const char* name;
    const char* path;
    CKivPtr<CKivVar> (*make)();
    const char* otherText; // another text that the tag parses
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

template <class Value, class Item>
CKivPtr<CKivVar> ArrayOf(std::initializer_list<Item> items)
{
    CKivPtr<Value> value(new Value(static_cast<int>(items.size()), Item{}));
    int i = 0;
    for (const Item& item : items)
        value->SetAt(item, i++);
    return CKivPtr<CKivVar>(value.Get());
}

// Values whose text the tag's parse does not give back as they are, or did not: a fresh value
// of an undefined row holds no bytes to read into, a value of another type than the row's is
// parsed as the row's type, a rational with a zero denominator shows "<infinite>", the time
// stamp's formatter rounds the seconds, the IPTC row's minimum is a byte length.
const ValueCase kCases[] = {
    {"UndefinedComponents", "/Exif/Photo/ComponentsConfiguration",
     [] {
         return ArrayOf<CKivVarUndefined, uint8_t>({1, 2, 3, 0});
     },
     " 4  5  6  0"},
    {"ShortUnderLongRow", "/Exif/Photo/PixelXDimension", [] { return ArrayOf<CKivVarShort, uint16_t>({640}); }, "800"},
    {"ZeroDenominator", "/Exif/Photo/SubjectDistance",
     [] { return ArrayOf<CKivVarRational, CKivURational>({CKivURational(7, 0)}); }, "3/2"},
    {"ZeroByZero", "/Exif/Photo/Brightness",
     [] { return ArrayOf<CKivVarSRational, CKivRational>({CKivRational(0, 0)}); }, "-1/2"},
    {"GpsTimeWithHundredths", "/Exif/Gps/TimeStamp",
     [] {
         return ArrayOf<CKivVarRational, CKivURational>(
             {CKivURational(12, 1), CKivURational(34, 1), CKivURational(4903, 100)});
     },
     "10:20:30.5"},
    {"IptcRecordVersion", "/Iptc/Application/RecordVersion", [] { return ArrayOf<CKivVarShort, uint16_t>({2}); }, "4"},
    {"UserComment", "/Exif/Photo/UserComment",
     [] {
         CKivPtr<CKivVarExifComment> comment(new CKivVarExifComment);
         comment->SetText("  two blanks before, one after ");
         return CKivPtr<CKivVar>(comment.Get());
     },
     "another comment"},
};

CTagsRegNodeTag* TagOf(const char* path)
{
    return CTagsRegNodeTag::FromNode(CTagsRegistry::GetInstance()->FindNodeByKey(KeyOf(path)));
}

// A value as the file would get it: its type code and its raw bytes.
struct RawValue
{
    KivTypeCode type = KivTypeInvalid;
    std::vector<uint8_t> bytes;
    bool operator==(const RawValue& o) const { return type == o.type && bytes == o.bytes; }
};

void PrintTo(const RawValue& value, std::ostream* os)
{
    *os << "type " << static_cast<unsigned>(value.type) << ":";
    for (uint8_t b : value.bytes)
        *os << ' ' << static_cast<int>(b);
}

RawValue RawOf(const CKivPtr<CKivVar>& value)
{
    RawValue raw;
    if (!value)
        return raw;
    raw.type = value->GetType();
    raw.bytes.resize(static_cast<size_t>(value->GetSize()));
    if (!raw.bytes.empty())
        value->WriteRaw(raw.bytes.data(), value->GetSize(), 1);
    return raw;
}

class ImportRule : public ExchangeTestBase, public ::testing::WithParamInterface<ValueCase>
{};

TEST_P(ImportRule, ExportedTextKeepsTheValueAnotherTextIsParsed)
{
    const ValueCase& c = GetParam();
    CTagsRegNodeTag* tag = TagOf(c.path);
    ASSERT_NE(tag, nullptr) << c.path;
    const CKivPtr<CKivVar> value = c.make();
    CStringA text;
    ASSERT_NE(tag->ValueToText(value, text), 0);

    CKivPtr<CKivVar> parsed;
    EXPECT_EQ(ParseImportedText(tag, value, text, parsed), ImportedText::Unchanged) << text.GetString();
    EXPECT_FALSE(parsed);

    // Without a value to compare with, or with another text, the tag parses.
    CKivPtr<CKivVar> fresh;
    EXPECT_NE(ParseImportedText(tag, CKivPtr<CKivVar>(), text, fresh), ImportedText::Unchanged);
    CKivPtr<CKivVar> changed;
    ASSERT_EQ(ParseImportedText(tag, value, c.otherText, changed), ImportedText::Parsed);
    CStringA changedText;
    EXPECT_NE(tag->ValueToText(changed, changedText), 0);
    EXPECT_EQ(changedText, CStringA(c.otherText));
    EXPECT_EQ(ParseImportedText(nullptr, value, text, changed), ImportedText::Refused);
}

class WrittenForm : public ExchangeTestBase
{};

// What a format's file carries of an exported text counts as that text: the text file writes
// line breaks as blanks, the XML document control characters other than tab, LF and CR as blanks
// (those three as character references, which read back as they are), and a text of white space
// alone as a CDATA section, whose CR LF and lone CR read as LF.
TEST_F(WrittenForm, TextAsTheFormatCarriesItKeepsTheValue)
{
    const struct
    {
        const char* name;
        void (*asWritten)(CStringA& text);
        const char* valueText;
        const char* fileText;
    } cases[] = {
        {"text file", BlankLineBreaks, "one\r\ntwo\nthree", "one  two three"},
        {"XML document", XmlValueAsRead,
         "a\x01"
         "b\r\nc\rd\te",
         "a b\r\nc\rd\te"},
        {"XML CDATA section", XmlValueAsRead, " \r\n\t\r ", " \n\t\n "},
    };
    CTagsRegNodeTag* tag = TagOf("/Exif/Image/Description");
    ASSERT_NE(tag, nullptr);
    for (const auto& c : cases) {
        CKivPtr<CKivVarAscii> ascii(new CKivVarAscii);
        ASSERT_TRUE(ascii->FromText(c.valueText, 0)) << c.name;
        const CKivPtr<CKivVar> value(ascii.Get());
        CKivPtr<CKivVar> parsed;
        EXPECT_EQ(ParseImportedText(tag, value, c.fileText, parsed, c.asWritten), ImportedText::Unchanged) << c.name;
        // Compared as it stands, the file's text is another text.
        EXPECT_EQ(ParseImportedText(tag, value, c.fileText, parsed), ImportedText::Parsed) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ImportRule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Format
{
    const char* name;
    const char* extension;
    HRESULT (CKivImage::*exportTo)(const char*);
    HRESULT (CKivImage::*importFrom)(const char*);
    bool marksEveryEntry; // the XML import marks only the entries that the file names
};

void PrintTo(const Format& format, std::ostream* os)
{
    *os << format.name;
}

const Format kFormats[] = {
    {"Xml", ".xml", &CKivImage::ExportXml, &CKivImage::ImportXml, false},
    {"Text", ".txt", &CKivImage::ExportText, &CKivImage::ImportText, true},
    {"Excel", ".xls", &CKivImage::ExportExcel, &CKivImage::ImportExcel, true},
};

// An import test that collects the messages shown.
class ImportTest : public ExchangeTestBase
{
protected:
    void SetUp() override
    {
        m_previousHandler = SetMessageBoxHandler([this](HWND, LPCSTR text, LPCSTR, UINT) {
            m_messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(m_previousHandler); }

    std::vector<std::string> m_messages;
    MessageBoxHandler m_previousHandler;
};

class UnchangedImport : public ImportTest, public ::testing::WithParamInterface<Format>
{};

// The fixture with the cases' values (each in place of its key's entries) and a value that its
// tag gives no text for (the XML export writes its Property without "Value", the others no row),
// exported and imported back into itself: every Exif and IPTC entry keeps its type and bytes.
TEST_P(UnchangedImport, EveryValueStaysAsItWas)
{
    const Format& format = GetParam();
    const std::string imagePath = m_dir.Path("fixture.jpg");
    MakeFixtureImage(imagePath);
    CKivPtr<CKivImage> image = OpenAndRead(imagePath);
    ASSERT_TRUE(image);
    CKivPtr<CKivMetadata> metadata = image->GetMetadata();
    for (const ValueCase& c : kCases) {
        metadata->RemoveAfter(KeyOf(c.path), nullptr);
        metadata->AddEntry(KeyOf(c.path), c.make());
    }
    const char kUntold[] = "/Exif/Gps/Altitude";
    metadata->RemoveAfter(KeyOf(kUntold), nullptr);
    metadata->AddEntry(KeyOf(kUntold), CKivPtr<CKivVar>(new CKivVarAscii("35 m", 4)));
    CStringA untoldText;
    ASSERT_EQ(TagOf(kUntold)->ValueToText(metadata->GetValue(KeyOf(kUntold)), untoldText), 0);
    const std::string exported = m_dir.Path(std::string("fixture") + format.extension);
    EXPECT_EQ((image.Get()->*format.exportTo)(exported.c_str()), S_OK);

    std::vector<std::pair<TagKey, RawValue>> before;
    for (POSITION pos = metadata->FirstOfFamily(0); pos != nullptr; metadata->NextOfFamily(pos, 0))
        before.emplace_back(metadata->GetAt(pos).GetKey(), RawOf(metadata->GetAt(pos).GetValue()));
    metadata->SetModifiedAll(0);
    EXPECT_EQ((image.Get()->*format.importFrom)(exported.c_str()), S_OK);
    EXPECT_TRUE(m_messages.empty()) << ::testing::PrintToString(m_messages);

    std::vector<std::pair<TagKey, RawValue>> after;
    for (POSITION pos = metadata->FirstOfFamily(0); pos != nullptr; metadata->NextOfFamily(pos, 0))
        after.emplace_back(metadata->GetAt(pos).GetKey(), RawOf(metadata->GetAt(pos).GetValue()));
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const int family = TagKeyFamily(before[i].first);
        if (family == TagFamilyExif || family == TagFamilyIptc) {
            EXPECT_EQ(after[i], before[i]) << std::hex << before[i].first;
        }
    }
    for (const ValueCase& c : kCases) {
        const POSITION pos = metadata->Find(KeyOf(c.path));
        ASSERT_NE(pos, nullptr) << c.path;
        // The file names every case's entry: each counts as set again.
        EXPECT_NE(metadata->GetAt(pos).IsModified(), 0) << c.path;
    }
    if (!format.marksEveryEntry) {
        EXPECT_EQ(metadata->GetAt(metadata->Find(KeyOf("/File/Main/FileName"))).IsModified(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, UnchangedImport, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// An edited text in a file, for a value of another class than its row's (Exiv2 read the file's
// datum with its own type because it did not fit the row): the new value keeps the type of the
// one it replaces. An undefined row would read "32" as the byte 0x32, a LONG row would make a
// LONG.
struct EditedCase
{
    const char* name;
    const char* path;
    uint16_t before;
    uint16_t after;
};

const EditedCase kEditedCases[] = {
    {"ShortUnderUndefinedRow", "/Exif/Nikon3MN/ShootingMode", 16, 32},
    {"ShortUnderLongRow", "/Exif/Photo/PixelXDimension", 640, 800},
};

// A value text changed in an exported file.
struct Edit
{
    const char* path;
    std::string before;
    std::string after;
};

// The file from with each edit's value text changed, written to to: in the text and XML files
// the value follows the entry's path between two marks, the workbook is read and written anew.
void EditMarked(const std::string& from, const std::string& to, const std::vector<Edit>& edits, const std::string& open,
                const std::string& close)
{
    std::string file = ReadFile(from);
    for (const Edit& edit : edits) {
        const size_t at = file.find(edit.path);
        ASSERT_NE(at, std::string::npos) << edit.path;
        const std::string old = open + edit.before + close;
        const size_t value = file.find(old, at);
        ASSERT_NE(value, std::string::npos) << edit.path;
        file.replace(value, old.size(), open + edit.after + close);
    }
    WriteFile(to, file);
}

void EditXml(const std::string& from, const std::string& to, const std::vector<Edit>& edits)
{
    EditMarked(from, to, edits, "<Value>", "</Value>");
}

void EditText(const std::string& from, const std::string& to, const std::vector<Edit>& edits)
{
    EditMarked(from, to, edits, "\"", "\"");
}

void EditWorkbook(const std::string& from, const std::string& to, const std::vector<Edit>& edits)
{
    std::vector<ExcelTest::Row> rows = ExcelTest::ReadRows(from);
    for (const Edit& edit : edits) {
        auto row = std::find_if(rows.begin(), rows.end(), [&edit](const ExcelTest::Row& r) {
            return r.tag == edit.path && r.value == edit.before;
        });
        ASSERT_NE(row, rows.end()) << edit.path;
        row->value = edit.after;
    }
    ExcelTest::WriteSheet(to, "Tessarel", {"Path", "Text"}, rows);
}

struct EditableFormat
{
    const char* name;
    const char* extension;
    HRESULT (CKivImage::*exportTo)(const char*);
    HRESULT (CKivImage::*importFrom)(const char*);
    void (*edit)(const std::string& from, const std::string& to, const std::vector<Edit>& edits);
};

void PrintTo(const EditableFormat& format, std::ostream* os)
{
    *os << format.name;
}

const EditableFormat kEditableFormats[] = {
    {"Xml", ".xml", &CKivImage::ExportXml, &CKivImage::ImportXml, EditXml},
    {"Text", ".txt", &CKivImage::ExportText, &CKivImage::ImportText, EditText},
    {"Excel", ".xls", &CKivImage::ExportExcel, &CKivImage::ImportExcel, EditWorkbook},
};

class EditedImport : public ImportTest, public ::testing::WithParamInterface<EditableFormat>
{};

TEST_P(EditedImport, ValueOfAnotherClassThanItsRowKeepsItsType)
{
    const EditableFormat& format = GetParam();
    const std::string imagePath = m_dir.Path("fixture.jpg");
    MakeFixtureImage(imagePath);
    CKivPtr<CKivImage> image = OpenAndRead(imagePath);
    ASSERT_TRUE(image);
    CKivPtr<CKivMetadata> metadata = image->GetMetadata();
    for (const EditedCase& c : kEditedCases) {
        metadata->RemoveAfter(KeyOf(c.path), nullptr);
        metadata->AddEntry(KeyOf(c.path), ArrayOf<CKivVarShort, uint16_t>({c.before}));
    }
    const std::string exported = m_dir.Path(std::string("exported") + format.extension);
    ASSERT_EQ((image.Get()->*format.exportTo)(exported.c_str()), S_OK);
    std::vector<Edit> edits;
    for (const EditedCase& c : kEditedCases)
        edits.push_back({c.path, std::to_string(c.before), std::to_string(c.after)});
    const std::string edited = m_dir.Path(std::string("edited") + format.extension);
    ASSERT_NO_FATAL_FAILURE(format.edit(exported, edited, edits));
    EXPECT_EQ((image.Get()->*format.importFrom)(edited.c_str()), S_OK);
    EXPECT_TRUE(m_messages.empty()) << ::testing::PrintToString(m_messages);

    for (const EditedCase& c : kEditedCases) {
        const CKivPtr<CKivVar> value = NthEntryValue(*metadata, KeyOf(c.path), 0);
        ASSERT_TRUE(value) << c.name;
        EXPECT_TRUE(value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarShort))) << c.name;
        EXPECT_EQ(value->GetCount(), 1) << c.name;
        int32_t item = -1;
        EXPECT_TRUE(value->GetLong(&item, 0)) << c.name;
        EXPECT_EQ(item, c.after) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EditedImport, ::testing::ValuesIn(kEditableFormats),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ExchangeTest
