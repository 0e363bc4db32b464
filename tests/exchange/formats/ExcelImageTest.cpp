// The image document's Excel export and import over fixture images, through the Excel driver:
// the rows written, the round trip of the Exif and IPTC values into another image and its file,
// what the import takes and leaves, and the four messages.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "ExcelTestSupport.h"
#include "exchange/ExcelExchange.h"
#include "exchange/ExchangeReport.h"
#include "exchange/db/OdbcDatabase.h"
#include "kivlib/dictionary/TagTable.h"
#include "kivlib/image/KivImage.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivVarTexts.h"
#include "platform/ui/MessageBox.h"
#include "platform/win32/FileApi.h"
#include "platform/win32/HandleApi.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"
#include "support/TempDir.h"

namespace KIVLib {
namespace {

using ExcelTest::Row;

struct Message
{
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// Every entry of md with a value of a listed tag that is not internal, as the tag's path and its
// text of the value, for the families given; entries of one key in the collection's order.
std::multimap<std::string, std::string> TextsOf(const CKivMetadata& md, std::initializer_list<int> families)
{
    std::multimap<std::string, std::string> texts;
    const CTagsRegistry* registry = CTagsRegistry::GetInstance();
    for (int family : families) {
        const auto selector = static_cast<TagGroupSelector>(family);
        for (POSITION pos = md.FirstOfFamily(selector); pos != nullptr; md.NextOfFamily(pos, selector)) {
            const CKivMetadataEntry& entry = md.GetAt(pos);
            CTagsRegNode* node = registry->FindNodeByKey(entry.GetKey());
            CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(node);
            CStringA text;
            if (!entry.HasValue() || tag == nullptr || (tag->GetFlags() & TagFlagInternal) != 0 ||
                tag->ValueToText(entry.GetValue(), text) == 0)
                continue;
            CStringA path;
            GetTagsRegistry()->GetNodePath(path, node);
            texts.emplace(path.GetString(), text.GetString());
        }
    }
    return texts;
}

// The texts of the entries of key at path, in order.
std::vector<std::string> EntryTexts(const CKivMetadata& md, const char* path)
{
    std::vector<std::string> texts;
    const TagKey key = GetTagsRegistry()->TagKeyFromPath(path);
    CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(CTagsRegistry::GetInstance()->FindNodeByKey(key));
    for (POSITION pos = md.Find(key); pos != nullptr; pos = md.Find(key, pos)) {
        CStringA text;
        if (tag == nullptr || tag->ValueToText(md.GetAt(pos).GetValue(), text) == 0)
            text = "(none)";
        texts.push_back(text.GetString());
    }
    return texts;
}

// The names in folder that begin with "KIV" (an export's temporary files) or hold ".~" (the
// driver's).
std::vector<std::string> TemporaryFiles(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, 3, "KIV") == 0 || name.find(".~") != std::string::npos)
            names.push_back(name);
    }
    return names;
}

int CountModified(const CKivMetadata& md)
{
    int count = 0;
    for (POSITION pos = md.FirstOfFamily(0); pos != nullptr; md.NextOfFamily(pos, 0))
        count += md.GetAt(pos).IsModified() != 0 ? 1 : 0;
    return count;
}

class ExcelImage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousHandler = SetMessageBoxHandler([this](HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
            m_messages.push_back({owner, text, caption ? caption : "(null)", type});
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(m_previousHandler); }

    // The document of the file at path, read.
    CKivPtr<CKivImage> Read(const std::string& path)
    {
        CKivPtr<CKivImage> image = OpenImageFile(path.c_str());
        EXPECT_TRUE(image) << path;
        if (image) {
            EXPECT_TRUE(SUCCEEDED(image->ReadMetadata())) << path;
            EXPECT_TRUE(image->GetMetadata()) << path;
        }
        return image;
    }
    // The standard fixture (Exif, IPTC, XMP, thumbnail) written under name and read.
    CKivPtr<CKivImage> Fixture(const std::string& name)
    {
        KivTest::WriteStandardFixture(m_dir.Path(name));
        return Read(m_dir.Path(name));
    }
    // A JPEG without any metadata written under name and read.
    CKivPtr<CKivImage> Blank(const std::string& name)
    {
        KivTest::WriteFileBytes(m_dir.Path(name), KivTest::MakeJpeg(32, 24));
        return Read(m_dir.Path(name));
    }

    TagKey Key(const char* path) const { return GetTagsRegistry()->TagKeyFromPath(path); }

    std::string Text(const CKivMetadata& md, const char* path) const
    {
        CStringA text;
        if (!md.GetValueText(Key(path), text))
            return "(none)";
        return text.GetString();
    }

    void ExpectOneMessage(const std::string& text, UINT type)
    {
        ASSERT_EQ(m_messages.size(), 1u) << text;
        EXPECT_EQ(m_messages[0].owner, nullptr);
        EXPECT_EQ(m_messages[0].text, text);
        EXPECT_EQ(m_messages[0].caption, "Tessarel");
        EXPECT_EQ(m_messages[0].type, type);
        m_messages.clear();
    }

    CTagsRegistry m_registry;
    KivTest::TempDir m_dir;
    std::vector<Message> m_messages;
    MessageBoxHandler m_previousHandler;
};

// The rows come family by family, File, Exif, IPTC, XMP, each in the collection's order, with
// registry paths; internal tags give none.
TEST_F(ExcelImage, ExportWritesTheFamiliesInOrder)
{
    CKivPtr<CKivImage> image = Fixture("source.jpg");
    ASSERT_TRUE(image);
    const std::string workbook = m_dir.Path("source.jpg.xls");
    EXPECT_EQ(image->ExportExcel(workbook.c_str()), S_OK);
    EXPECT_TRUE(m_messages.empty());

    const std::vector<Row> rows = ExcelTest::ReadRows(workbook);
    std::vector<std::string> families;
    for (const Row& row : rows) {
        const std::string family = row.tag.substr(0, row.tag.find('/', 1) + 1);
        if (families.empty() || families.back() != family)
            families.push_back(family);
    }
    EXPECT_EQ(families, (std::vector<std::string>{"/File/", "/Exif/", "/Iptc/", "/Xmp/"}));

    std::vector<std::string> filePaths;
    for (const Row& row : rows) {
        if (row.tag.rfind("/File/", 0) == 0)
            filePaths.push_back(row.tag);
    }
    EXPECT_EQ(filePaths,
              (std::vector<std::string>{"/File/Main/FilePath", "/File/Main/FileName", "/File/Main/FileLocation",
                                        "/File/Main/FileExtension", "/File/Main/FileSize", "/File/Main/DateCreation",
                                        "/File/Main/DateLastAccess", "/File/Main/DateLastWrite"}));
    const std::vector<Row> expectedIptc = {
        {"/Iptc/Application/ObjectName", "Fixture"},
        {"/Iptc/Application/Keywords", "alpha"},
        {"/Iptc/Application/Keywords", "beta"},
    };
    std::vector<Row> iptc;
    for (const Row& row : rows) {
        if (row.tag == "/Iptc/Application/ObjectName" || row.tag == "/Iptc/Application/Keywords")
            iptc.push_back(row);
    }
    EXPECT_EQ(iptc, expectedIptc);
    // The internal pointer tags are in the collection, not in the sheet.
    for (const char* internal : {"/Exif/Image/ExifIFD", "/Exif/Image/GpsIFD"})
        EXPECT_TRUE(image->GetMetadata()->GetValue(GetTagsRegistry()->TagKeyFromPath(internal))) << internal;
    for (const Row& row : rows) {
        EXPECT_NE(row.tag, "/Exif/Image/ExifIFD");
        EXPECT_NE(row.tag, "/Exif/Image/GpsIFD");
        if (row.tag == "/File/Main/FileName") {
            EXPECT_EQ(row.value, "source.jpg");
        }
        if (row.tag == "/Exif/Image/Make") {
            EXPECT_EQ(row.value, "Fixture Optics");
        }
    }
}

// The Exif and IPTC values of the fixture reach another image through the workbook, and its
// file after a save; its File facts stay its own and XMP rows are not taken. The workbook's name
// holds the connection string's separators.
TEST_F(ExcelImage, ExportAndImportRoundTripExifAndIptcValues)
{
    CKivPtr<CKivImage> source = Fixture("source.jpg");
    ASSERT_TRUE(source);
    // Hostile texts too, set in the collection before the export.
    CKivPtr<CKivMetadata> sourceMd = source->GetMetadata();
    ASSERT_TRUE(sourceMd->SetValueFromText(Key("/Exif/Image/Artist"), "O'Neil's 'cam'"));
    ASSERT_TRUE(sourceMd->SetValueFromText(Key("/Exif/Image/Description"), "x'); DROP TABLE Tessarel; --"));
    ASSERT_TRUE(sourceMd->SetValueFromText(Key("/Iptc/Application/Headline"), "'"));

    const std::string workbook = m_dir.Path("a;b{c}}.jpg.xls");
    EXPECT_EQ(source->ExportExcel(workbook.c_str()), S_OK);
    ASSERT_TRUE(std::filesystem::is_regular_file(workbook));

    std::multimap<std::string, std::string> expected;
    for (const Row& row : ExcelTest::ReadRows(workbook)) {
        if (row.tag.rfind("/Exif/", 0) == 0 || row.tag.rfind("/Iptc/", 0) == 0)
            expected.emplace(row.tag, row.value);
    }
    EXPECT_EQ(expected, TextsOf(*sourceMd, {TagFamilyExif, TagFamilyIptc}));
    EXPECT_EQ(expected.find("/Exif/Image/Description")->second, "x'); DROP TABLE Tessarel; --");
    EXPECT_EQ(expected.count("/Iptc/Application/Keywords"), 2u);

    CKivPtr<CKivImage> target = Blank("target.jpg");
    ASSERT_TRUE(target);
    CKivPtr<CKivMetadata> targetMd = target->GetMetadata();
    EXPECT_EQ(target->ImportExcel(workbook.c_str()), S_OK);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(TextsOf(*targetMd, {TagFamilyExif, TagFamilyIptc}), expected);
    EXPECT_EQ(targetMd->GetCount(TagFamilyXmp), 0);
    EXPECT_EQ(Text(*targetMd, "/File/Main/FileName"), "target.jpg");
    EXPECT_EQ(CountModified(*targetMd), targetMd->GetCount(0));

    const std::string saved = m_dir.Path("saved.jpg");
    ASSERT_EQ(target->Save(saved.c_str()), S_OK);
    CKivPtr<CKivImage> reread = Read(saved);
    ASSERT_TRUE(reread);
    std::multimap<std::string, std::string> savedTexts =
        TextsOf(*reread->GetMetadata(), {TagFamilyExif, TagFamilyIptc});
    // The save adds the GPS version and map datum.
    savedTexts.erase("/Exif/Gps/VersionID");
    savedTexts.erase("/Exif/Gps/MapDatum");
    EXPECT_EQ(savedTexts, expected);
}

// An existing workbook is deleted first: a second export makes the table anew.
TEST_F(ExcelImage, ExportingTwiceReplacesTheWorkbook)
{
    CKivPtr<CKivImage> image = Fixture("source.jpg");
    ASSERT_TRUE(image);
    const std::string workbook = m_dir.Path("source.jpg.xls");
    image->ExportExcel(workbook.c_str());
    const std::vector<Row> first = ExcelTest::ReadRows(workbook);
    ASSERT_FALSE(first.empty());
    image->ExportExcel(workbook.c_str());
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(ExcelTest::ReadRows(workbook), first);
}

// A file at the path that cannot be deleted (read-only, held open without delete sharing, a
// folder, one in a folder that may not be written) is kept as it was, and the export tells so;
// the workbook made beside it is gone.
TEST_F(ExcelImage, ExportOverAFileThatCannotBeDeletedShowsTheOpenMessage)
{
    CKivPtr<CKivImage> image = Fixture("source.jpg");
    ASSERT_TRUE(image);
    enum class Kind { ReadOnly, HeldOpen, Folder, LockedFolder };
    const HRESULT results[] = {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION),
                               HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)};
    // The superuser writes into any folder: the export into the locked one runs as an ordinary user.
    ASSERT_EQ(::chmod(m_dir.Root().c_str(), 0755), 0);
    const std::string locked = m_dir.Path("locked");
    ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
    for (Kind kind : {Kind::ReadOnly, Kind::HeldOpen, Kind::Folder, Kind::LockedFolder}) {
        const std::string name = "kept" + std::to_string(static_cast<int>(kind)) + ".xls";
        const std::string path = kind == Kind::LockedFolder ? locked + "/" + name : m_dir.Path(name);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (kind == Kind::Folder) {
            std::filesystem::create_directory(path);
        } else {
            KivTest::WriteFileBytes(path, {'o', 'l', 'd'});
            if (kind == Kind::ReadOnly)
                ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
            else if (kind == Kind::HeldOpen)
                held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        }
        const bool asUser = kind == Kind::LockedFolder && ::geteuid() == 0;
        if (kind == Kind::LockedFolder) {
            ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
        }
        ASSERT_TRUE(!asUser || ::seteuid(65534) == 0);
        const HRESULT result = image->ExportExcel(path.c_str());
        ASSERT_TRUE(!asUser || ::seteuid(0) == 0);
        ::chmod(locked.c_str(), 0755);
        EXPECT_EQ(result, results[static_cast<int>(kind)]);
        ExpectOneMessage("Error! Can not Open MSExel File", MB_ICONINFORMATION);
        EXPECT_EQ(TemporaryFiles(locked), std::vector<std::string>{});
        EXPECT_EQ(TemporaryFiles(m_dir.Root()), std::vector<std::string>{});
        if (kind == Kind::Folder)
            EXPECT_TRUE(std::filesystem::is_directory(path));
        else
            EXPECT_EQ(KivTest::ReadFileBytes(path), (KivTest::Bytes{'o', 'l', 'd'}));
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
    }
}

// A workbook that cannot be written (its folder is missing) is no table that exists: the export
// answers why, without a message, and no file is made.
TEST_F(ExcelImage, ExportToAMissingFolderFailsWithoutTheTableMessage)
{
    CKivPtr<CKivImage> image = Fixture("source.jpg");
    ASSERT_TRUE(image);
    const std::string path = m_dir.Path("missing/source.jpg.xls");
    EXPECT_EQ(image->ExportExcel(path.c_str()), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path("missing")));
}

// The import tells why it read nothing, and leaves the collection as it was. A missing workbook
// connects (the driver may write a new one there) but has no sheet; nothing is made.
TEST_F(ExcelImage, ImportThatCannotReadTheSheetShowsItsMessage)
{
    const std::string missing = m_dir.Path("missing.xls");
    const std::string notAWorkbook = m_dir.Path("text.xls");
    KivTest::WriteFileBytes(notAWorkbook, {'T', 'a', 'g', ',', 'V', 'a', 'l', 'u', 'e', '\n'});
    const std::string otherSheet = m_dir.Path("other.xls");
    ExcelTest::WriteSheet(otherSheet, "Other", {"Tag", "ValueOfTag"}, {{"/Exif/Image/Make", "Other"}});
    struct Case
    {
        std::string path;
        std::string message;
        HRESULT result;
    };
    const Case cases[] = {
        {missing, "Invalid format file " + missing, KIV_E_NOT_EXCEL_SHEET},
        {notAWorkbook, "The file " + notAWorkbook + " cannot be opened.", KIV_E_WORKBOOK_NOT_OPEN},
        {otherSheet, "Invalid format file " + otherSheet, KIV_E_NOT_EXCEL_SHEET},
    };
    CKivPtr<CKivImage> image = Fixture("source.jpg");
    ASSERT_TRUE(image);
    CKivPtr<CKivMetadata> md = image->GetMetadata();
    const auto texts = TextsOf(*md, {TagFamilyFile, TagFamilyExif, TagFamilyIptc, TagFamilyXmp});
    const int modified = CountModified(*md);
    for (const Case& c : cases) {
        EXPECT_EQ(image->ImportExcel(c.path.c_str()), c.result);
        ExpectOneMessage(c.message, MB_OK);
        EXPECT_EQ(TextsOf(*md, {TagFamilyFile, TagFamilyExif, TagFamilyIptc, TagFamilyXmp}), texts);
        EXPECT_EQ(CountModified(*md), modified);
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Rows are taken by position when their path holds "/Exif/" or "/Iptc/", their texts as read;
// read-only and internal tags are set too, and a row that names no tag or does not parse
// changes nothing.
TEST_F(ExcelImage, ImportTakesExifAndIptcRowsAsRead)
{
    const std::string workbook = m_dir.Path("rows.xls");
    ExcelTest::WriteSheet(workbook, "Tessarel", {"Path", "Text"},
                          {
                              {"/Exif/Image/Make", " \"Quoted\" Make "},
                              {"/File/Main/FileName", "renamed.jpg"},
                              {"/Xmp/Dublin Core Schema/title", "XMP title"},
                              {"/exif/Image/Model", "lower-case family"},
                              {"/Exif/Image/Orientation", "sideways"},
                              {"/Exif/Image/NoSuchTag", "x"},
                              {"/Iptc/Application/ObjectName", "it's"},
                              {"/Exif/Image/ExifIFD", "99"},
                              {"/Iptc/Application/Caption", "''"},
                          });
    CKivPtr<CKivImage> image = Fixture("source.jpg");
    ASSERT_TRUE(image);
    CKivPtr<CKivMetadata> md = image->GetMetadata();
    ASSERT_TRUE(md->SetValueFromText(Key("/Exif/Image/Artist"), "Somebody"));
    const std::string orientation = Text(*md, "/Exif/Image/Orientation");
    const auto xmp = TextsOf(*md, {TagFamilyXmp});
    ASSERT_FALSE(xmp.empty());

    EXPECT_EQ(image->ImportExcel(workbook.c_str()), S_OK);
    EXPECT_TRUE(m_messages.empty());
    const struct
    {
        const char* path;
        std::string text;
    } expected[] = {
        {"/Exif/Image/Make", " \"Quoted\" Make "}, {"/File/Main/FileName", "source.jpg"},
        {"/Exif/Image/Model", "FX-100"},           {"/Exif/Image/Orientation", orientation},
        {"/Iptc/Application/ObjectName", "it's"},  {"/Exif/Image/ExifIFD", "99"},
        {"/Exif/Image/Artist", "Somebody"},        {"/Iptc/Application/Caption", "''"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Text(*md, e.path), e.text) << e.path;
    EXPECT_EQ(TextsOf(*md, {TagFamilyXmp}), xmp);
    EXPECT_EQ(CountModified(*md), md->GetCount(0));
}

// An empty cell reads as an empty text, whatever the row before it held: an empty value sets an
// empty text, and a row without a path names nothing.
TEST_F(ExcelImage, EmptyCellsReadAsEmptyTexts)
{
    const std::string workbook = m_dir.Path("empty-cells.xls");
    ExcelTest::WriteSheet(workbook, "Tessarel", {"Tag", "ValueOfTag"},
                          {
                              {"/Exif/Image/Make", "Maker"},
                              {"/Exif/Image/Artist", ""},
                              {"", "orphan value"},
                              {"/Exif/Image/Copyright", "(c)"},
                          });
    CKivPtr<CKivImage> image = Fixture("source.jpg");
    ASSERT_TRUE(image);
    CKivPtr<CKivMetadata> md = image->GetMetadata();
    ASSERT_TRUE(md->SetValueFromText(Key("/Exif/Image/Artist"), "Somebody"));
    EXPECT_EQ(image->ImportExcel(workbook.c_str()), S_OK);
    EXPECT_EQ(Text(*md, "/Exif/Image/Make"), "Maker");
    EXPECT_EQ(Text(*md, "/Exif/Image/Artist"), "");
    EXPECT_EQ(Text(*md, "/Exif/Image/Copyright"), "(c)");
    for (const auto& entry : TextsOf(*md, {TagFamilyFile, TagFamilyExif, TagFamilyIptc, TagFamilyXmp}))
        EXPECT_NE(entry.second, "orphan value") << entry.first;
}

// A sheet whose only row has an empty value: no earlier row filled the value's buffer, and what
// reads the row must stay within what the driver wrote. The workbook is read on the driver's own
// cursors, with no cursor library between.
TEST_F(ExcelImage, LoneRowWithAnEmptyValueIsRead)
{
    const std::string workbook = m_dir.Path("lone.xls");
    ExcelTest::WriteSheet(workbook, "Tessarel", {"Tag", "ValueOfTag"}, {{"/Exif/Image/Artist", ""}});
    CKivPtr<CKivImage> image = Fixture("source.jpg");
    ASSERT_TRUE(image);
    CKivPtr<CKivMetadata> md = image->GetMetadata();
    ASSERT_TRUE(md->SetValueFromText(Key("/Exif/Image/Artist"), "Somebody"));
    EXPECT_EQ(image->ImportExcel(workbook.c_str()), S_OK);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Text(*md, "/Exif/Image/Artist"), "");

    CExcelWorkbook connection;
    ASSERT_TRUE(connection.Open(workbook.c_str()));
    auto* odbc = dynamic_cast<COdbcDatabase*>(connection.GetDatabase());
    ASSERT_NE(odbc, nullptr);
    SQLULEN cursors = 99;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetConnectOption(odbc->GetConnection(), SQL_ODBC_CURSORS, &cursors)));
    EXPECT_EQ(cursors, static_cast<SQLULEN>(SQL_CUR_USE_DRIVER));
}

// A sheet without rows, or of one column, imports nothing; the collection is still merged with
// its own copy, so every entry is then marked modified.
TEST_F(ExcelImage, ImportOfNoUsableRowsMarksEveryEntryModified)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> columns;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"empty.xls", {"Tag", "ValueOfTag"}, {}},
        {"one-column.xls", {"Tag"}, {{"/Exif/Image/Make", ""}, {"/Iptc/Application/ObjectName", ""}}},
        {"other-families.xls", {"Tag", "ValueOfTag"}, {{"/File/Main/FileName", "x.jpg"}, {"Make", "x"}}},
    };
    for (const Case& c : cases) {
        const std::string workbook = m_dir.Path(c.name);
        ExcelTest::WriteSheet(workbook, "Tessarel", c.columns, c.rows);
        CKivPtr<CKivImage> image = Fixture("source.jpg");
        ASSERT_TRUE(image);
        CKivPtr<CKivMetadata> md = image->GetMetadata();
        const auto texts = TextsOf(*md, {TagFamilyFile, TagFamilyExif, TagFamilyIptc, TagFamilyXmp});
        ASSERT_LT(CountModified(*md), md->GetCount(0));
        EXPECT_EQ(image->ImportExcel(workbook.c_str()), S_OK);
        EXPECT_TRUE(m_messages.empty()) << c.name;
        EXPECT_EQ(TextsOf(*md, {TagFamilyFile, TagFamilyExif, TagFamilyIptc, TagFamilyXmp}), texts) << c.name;
        EXPECT_EQ(CountModified(*md), md->GetCount(0)) << c.name;
    }
}

// The rows of a repeatable dataset go into its entries one by one (the fixture has the keywords
// "alpha" and "beta"), and its entries beyond them lose their values; the rows of any other tag
// go into its first entry, the last one winning.
TEST_F(ExcelImage, RepeatedRowsFillTheEntriesOfARepeatableDataset)
{
    const char kKeywords[] = "/Iptc/Application/Keywords";
    const char kObjectName[] = "/Iptc/Application/ObjectName";
    struct Case
    {
        const char* name;
        std::vector<Row> rows;
        std::vector<std::string> keywords;
        std::vector<std::string> objectName;
    };
    const Case cases[] = {
        {"none.xls", {{kObjectName, "x"}}, {"alpha", "beta"}, {"x"}},
        {"fewer.xls", {{kKeywords, "only"}}, {"only", "(none)"}, {"Fixture"}},
        {"more.xls",
         {{kKeywords, "k1"}, {kObjectName, "a"}, {kKeywords, "k2"}, {kObjectName, "b"}, {kKeywords, "k3"}},
         {"k1", "k2", "k3"},
         {"b"}},
    };
    for (const Case& c : cases) {
        const std::string workbook = m_dir.Path(c.name);
        ExcelTest::WriteSheet(workbook, "Tessarel", {"Tag", "ValueOfTag"}, c.rows);
        CKivPtr<CKivImage> image = Fixture("source.jpg");
        ASSERT_TRUE(image);
        image->ImportExcel(workbook.c_str());
        EXPECT_EQ(EntryTexts(*image->GetMetadata(), kKeywords), c.keywords) << c.name;
        EXPECT_EQ(EntryTexts(*image->GetMetadata(), kObjectName), c.objectName) << c.name;
    }
    EXPECT_TRUE(m_messages.empty());
}

// The export over chosen keys goes the same road, with rows in the list's order.
TEST_F(ExcelImage, ExportOfChosenKeysWritesThoseRows)
{
    CKivPtr<CKivImage> image = Fixture("source.jpg");
    ASSERT_TRUE(image);
    CSimpleArray<TagKey> keys;
    keys.Add(Key("/Iptc/Application/ObjectName"));
    keys.Add(Key("/Exif/Image/Model"));
    keys.Add(Key("/Exif/Image/Make"));
    const std::string workbook = m_dir.Path("chosen.xls");
    EXPECT_EQ(image->ExportExcelSelected(workbook.c_str(), keys), S_OK);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(ExcelTest::ReadRows(workbook), (std::vector<Row>{{"/Exif/Image/Model", "FX-100"},
                                                               {"/Exif/Image/Make", "Fixture Optics"},
                                                               {"/Iptc/Application/ObjectName", "Fixture"}}));
}

// Without a collection the export makes the empty table and the import reads the sheet but has
// nothing to apply the rows to.
TEST_F(ExcelImage, DocumentWithoutMetadataExportsTheEmptyTable)
{
    CKivPtr<CKivImage> image = Fixture("source.jpg");
    ASSERT_TRUE(image);
    const std::string workbook = m_dir.Path("source.jpg.xls");
    image->ExportExcel(workbook.c_str());
    image->SetMetadata(CKivPtr<CKivMetadata>());
    const std::string empty = m_dir.Path("empty.xls");
    EXPECT_EQ(image->ExportExcel(empty.c_str()), S_OK);
    EXPECT_EQ(image->ImportExcel(workbook.c_str()), S_OK);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(ExcelTest::ReadRows(empty), std::vector<Row>{});
    EXPECT_FALSE(image->GetMetadata());
}

} // namespace
} // namespace KIVLib
