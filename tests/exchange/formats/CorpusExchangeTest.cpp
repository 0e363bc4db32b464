// The exchange formats over the camera corpus: every file exports a well-formed UTF-8 XML
// document, and its export in each of the three formats imports back whole, every row applied,
// without changing any Exif or IPTC value.
#include <sstream>

#include <exiv2/exiv2.hpp>

#include "ExchangeFixture.h"
#include "exchange/ExchangeReport.h"
#include "support/Corpus.h"
#include "support/Figures.h"
#include "support/RunCommand.h"

namespace ExchangeTest {
namespace {

using namespace KIVLib;

// True when text is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF, no sequence cut short.
bool IsValidUtf8(const std::string& text)
{
    // The header has no step: i advances by the length of the sequence just checked, so it stands
    // on the next lead byte at the start of each round.
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            length = 1;
            code = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // C0 and C1 are outside this range because they could only begin overlong forms of
            // ASCII characters. The mask keeps the five payload bits of the lead byte.
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            // Lead bytes from F5 on would exceed U+10FFFF. F4 still can, which the check of the
            // finished code catches.
            length = 4;
            code = c & 0x07;
        } else {
            // Continuation bytes in the place of a lead byte end up here, as do C0, C1 and F5 to
            // FF.
            return false;
        }
        // This must come before the loop below, which reads up to text[i + length - 1].
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: for C3 A9 the lead gives 3, and 3 << 6 | 0x29
            // is 0xE9.
            code = code << 6 | (next & 0x3F);
        }
        // Indexed by length, this is the smallest code that needs so many bytes. E0 80 AF decodes
        // to 0x2F, which is below 0x800 and therefore an overlong form.
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

TEST(Utf8Check, RefusesWhatIsNotUtf8)
{
    EXPECT_TRUE(IsValidUtf8("Caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80"));
    // In order: a three-byte and a two-byte lead with nothing after them, an overlong slash, the
    // surrogate U+D800, the code 0x110000 just above the limit, and a lone continuation byte.
    for (const char* bad : {"\xE9", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

class CorpusExchange : public ExchangeTestBase
{};

TEST_F(CorpusExchange, EveryFileExportsWellFormedUtf8Xml)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    KivTest::Figures figures;
    std::vector<std::string> documents;
    for (const std::string& file : KivTest::CorpusFiles("camera")) {
        CKivPtr<CKivImage> image = OpenImageFile(file.c_str());
        // A file that cannot be read is counted but is no mismatch, so it does not fail the test.
        if (!image || FAILED(image->ReadMetadata())) {
            figures.Add("files not read");
            continue;
        }
        const std::string document = m_dir.Path(KivTest::BaseName(file) + ".xml");
        EXPECT_EQ(image->ExportXml(document.c_str()), S_OK);
        const std::string bytes = ReadFile(document);
        if (bytes.empty())
            figures.AddMismatch("no document");
        else if (!IsValidUtf8(bytes))
            figures.AddMismatch("not UTF-8: " + KivTest::BaseName(file));
        // The document is added even after a mismatch, so xmllint gives its verdict on it too.
        documents.push_back(document);
        figures.Add("files exported");
    }
    // A single xmllint run checks the documents together; --noout suppresses the parsed output and
    // leaves the errors. The UTF-8 check above does not look at the XML structure, so that part
    // rests on this command.
    std::vector<std::string> lint = {"xmllint", "--noout"};
    lint.insert(lint.end(), documents.begin(), documents.end());
    const KivTest::CommandResult result = KivTest::RunCommand(lint, 300);
    EXPECT_TRUE(result.Succeeded()) << result.err.substr(0, 4000);
    figures.Report("camera XML");
    EXPECT_EQ(figures.TotalMismatches(), 0);
}

struct Format
{
    const char* name;
    const char* extension;
    HRESULT (CKivImage::*exportTo)(const char* path);
    HRESULT (CKivImage::*importFrom)(const char* path, ExchangeReport* report);
};

void PrintTo(const Format& format, std::ostream* os)
{
    *os << format.name;
}

const Format kFormats[] = {
    {"Xml", ".xml", &CKivImage::ExportXml, &CKivImage::ImportXml},
    {"Text", ".txt", &CKivImage::ExportText, &CKivImage::ImportText},
    {"Excel", ".xls", &CKivImage::ExportExcel, &CKivImage::ImportExcel},
};

class CorpusRoundTrip : public CorpusExchange, public ::testing::WithParamInterface<Format>
{
protected:
    // Exiv2 keeps the XMP namespaces that the files bring until XmpParser::terminate. Once the
    // Excel driver was loaded, the process's exit destroys Exiv2's list of them before the leak
    // check runs, which then takes them for lost: they go here.
    void TearDown() override { Exiv2::XmpParser::terminate(); }
};

// Every row of the export applies, and changes no value.
TEST_P(CorpusRoundTrip, EveryExportImportsBackUnchanged)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    const Format& format = GetParam();
    KivTest::Figures figures;
    std::vector<std::string> details; // the first mismatches, for the failure message
    auto mismatch = [&](const std::string& cause, const std::string& detail) {
        figures.AddMismatch(cause);
        if (details.size() < 60)
            details.push_back(detail);
    };
    for (const std::string& file : KivTest::CorpusFiles("camera")) {
        const std::string name = KivTest::BaseName(file);
        CKivPtr<CKivImage> image = OpenImageFile(file.c_str());
        if (!image || FAILED(image->ReadMetadata())) {
            figures.Add("files not read");
            continue;
        }
        const std::string exported = m_dir.Path(name + format.extension);
        if (FAILED((image.Get()->*format.exportTo)(exported.c_str()))) {
            mismatch("export failed", name);
            continue;
        }
        // What the library saves without the import, to compare the saved files with.
        const std::string baseline = m_dir.Path("baseline-" + name);
        const HRESULT baselineSaved = image->Save(baseline.c_str());

        image = OpenAndRead(file);
        if (!image)
            continue;
        const std::vector<EntryState> before = EntryStates(*image->GetMetadata());
        ExchangeReport report;
        EXPECT_EQ((image.Get()->*format.importFrom)(exported.c_str(), &report), S_OK) << name;
        for (const ExchangeSkippedRow& row : report.skipped)
            mismatch("row not applied", name + ": " + std::string(row.path) + ": " + std::string(row.why));
        figures.Add("rows applied", report.applied);
        const std::vector<EntryState> after = EntryStates(*image->GetMetadata());
        if (after.size() != before.size()) {
            mismatch("entries added or removed",
                     name + ": " + std::to_string(before.size()) + " entries became " + std::to_string(after.size()));
            continue;
        }
        for (size_t i = 0; i < before.size(); ++i) {
            const int family = TagKeyFamily(before[i].key);
            if (family != TagFamilyExif && family != TagFamilyIptc)
                continue;
            figures.Add("entries compared");
            // A text that the file carries in another form (line breaks made blanks, control
            // characters made blanks) is still the entry's own: the value stays whole.
            if (after[i].text != before[i].text) {
                std::ostringstream detail;
                detail << name << ": " << std::hex << before[i].key << " \"" << before[i].text << "\" became \""
                       << after[i].text << "\"";
                mismatch(after[i].text == "<none>" ? "entry emptied" : "entry changed", detail.str());
            }
        }
        figures.Add("files imported");

        if (FAILED(baselineSaved)) {
            figures.Add("files the library cannot save");
            continue;
        }
        const std::string restored = m_dir.Path("restored-" + name);
        const HRESULT saved = image->Save(restored.c_str());
        if (FAILED(saved)) {
            std::ostringstream detail;
            detail << name << ": the save after the import answers 0x" << std::hex << static_cast<uint32_t>(saved);
            mismatch("import made the file unsavable", detail.str());
            continue;
        }
        for (const std::string& difference : CompareExiv2Data(ReadExiv2Data(baseline), ReadExiv2Data(restored)))
            mismatch("saved datum changed", name + ": " + difference.substr(0, 300));
        figures.Add("files saved and compared");
    }
    figures.Report(std::string("camera ") + format.name + " round trip");
    EXPECT_EQ(figures.TotalMismatches(), 0) << ::testing::PrintToString(details);
}

INSTANTIATE_TEST_SUITE_P(Formats, CorpusRoundTrip, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ExchangeTest
