// The page of every camera photo of the corpus: its Exif tab shows, group by group in the order
// the file holds them, every Exif tag the document read that the registry or Exiv2 knows and
// that is not internal, each with the text the registry formats for its value.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "kivlib/dictionary/TagTable.h"
#include "kivlib/image/KivImage.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/values/Conversions.h"
#include "support/Corpus.h"

namespace {

using KIVLib::CKivImage;
using KIVLib::CKivMetadata;
using KIVLib::CKivPtr;
using KIVLib::TagGroupSelector;
using Strings = std::vector<std::string>;

// A text the page shows unchanged: well-formed UTF-8 without controls, not cut.
bool ShownAsItIs(const CStringA& text)
{
    if (!KIVLib::IsUtf8(text.GetString(), static_cast<size_t>(text.GetLength())) ||
        CStringA(text).GetLength() > static_cast<int>(CMainDlg::kMaxValueCharacters))
        return false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F ||
            (c == 0xC2 && i + 1 < text.GetLength() && static_cast<unsigned char>(text[i + 1]) < 0xA0))
            return false;
    }
    return true;
}

// The Exif rows of the document, as the page is to show them; a value the page changes (cut,
// controls) is left out after its title's ": ".
Strings ExpectedExifRows(const CKivMetadata& metadata, const KIVLib::CTagsRegistry& registry)
{
    std::vector<TagGroupSelector> groups;
    for (POSITION pos = metadata.FirstOfFamily(KIVLib::TagFamilyExif); pos != nullptr;
         metadata.NextOfFamily(pos, KIVLib::TagFamilyExif)) {
        const TagGroupSelector group = metadata.GetAt(pos).GetGroupSelector();
        if (std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
    Strings rows;
    for (const TagGroupSelector group : groups) {
        CStringA title;
        registry.GetTagTitle(title, group);
        rows.push_back("[" + std::string(title) + "]");
        for (POSITION pos = metadata.FirstOfFamily(group); pos != nullptr; metadata.NextOfFamily(pos, group)) {
            const KIVLib::TagKey key = metadata.GetAt(pos).GetKey();
            if (!registry.IsKnownTag(key) || (registry.GetTagFlags(key) & KIVLib::TagFlagInternal) != 0)
                continue;
            CStringA name;
            CStringA value;
            registry.GetTagTitle(name, key);
            registry.FormatTagValue(value, key, metadata.GetAt(pos).GetValue());
            rows.push_back(std::string(name) + ": " + (ShownAsItIs(value) ? std::string(value) : std::string()));
        }
    }
    return rows;
}

TEST(PageCorpusTest, TheExifTabOfEveryCameraPhotoShowsItsKnownTagsWithTheirTexts)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    KIVLib::CTagsRegistry registry;
    int shown = 0;
    for (const std::string& file : KivTest::CorpusFiles("camera")) {
        SCOPED_TRACE(KivTest::BaseName(file));
        CKivPtr<CKivImage> document = KIVLib::OpenImageFile(file.c_str());
        const bool read = document && SUCCEEDED(document->ReadMetadata()) && document->GetMetadata();
        const bool hasExif = read && document->GetMetadata()->GetCount(KIVLib::TagFamilyExif) > 0;

        PageTest::CShownContent page({file});
        if (!read) {
            EXPECT_EQ(PageTest::Tabs(page), "");
            continue;
        }
        if (!hasExif)
            continue;
        page.Script("tab \"Exif\"\n");
        Strings rows = PageTest::Rows(page);
        const Strings expected = ExpectedExifRows(*document->GetMetadata(), registry);
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            if (expected[i].back() == ' ')
                rows[i] = rows[i].substr(0, std::min(rows[i].size(), expected[i].size()));
            EXPECT_EQ(rows[i], expected[i]) << "row " << i;
        }
        ++shown;
    }
    EXPECT_GT(shown, 0);
}

} // namespace
