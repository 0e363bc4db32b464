// Shared pieces of the XML and text format tests: the fixture image, documents opened and read
// through the library, and the Exif and IPTC values of a file as Exiv2 reads them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kivlib/image/KivImage.h"
#include "kivlib/registry/TagsRegistry.h"
#include "support/TempDir.h"

namespace ExchangeTest {

// A 16 x 16 JPEG with Exif (texts with markup characters and a code-page letter, numbers,
// rationals, dates, GPS, a tag outside the dictionary, a GPS coordinate that cannot be shown),
// IPTC (repeated keywords, date and time) and XMP, all set through Exiv2.
void MakeFixtureImage(const std::string& path);

// The document of the image at path, opened and read; null, with a test failure, when that fails.
KIVLib::CKivPtr<KIVLib::CKivImage> OpenAndRead(const std::string& path);

// The file facts of the fixture image after opening depend on its folder and its times: this sets
// them to fixed values (a path below "C:\Photos", dates in 2024), so that exports compare byte
// for byte.
void FixFileFacts(KIVLib::CKivMetadata& metadata);

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// The path of an expected output file of these tests.
std::string ExpectedPath(const std::string& name);

// The bytes of the expected output file name, for the output at path. With KIV_REWRITE_EXPECTED=1
// the output is first copied over the expected file: after an intended change of an export, run
// the tests so and review the rewritten files with git diff.
std::string ExpectedOutput(const std::string& path, const std::string& name);

// The Exif and IPTC data of a file as Exiv2 reads them, each datum as key and value text
// (Exiv2::Value::toString; rationals with each item reduced), in Exiv2's order. ok is false
// when Exiv2 cannot read the file.
struct Exiv2Data
{
    bool ok = false;
    std::vector<std::pair<std::string, std::string>> exif;
    std::vector<std::pair<std::string, std::string>> iptc;
};
Exiv2Data ReadExiv2Data(const std::string& path);

// Keys whose Exif values are offsets and lengths within the file (IFD pointers, the places of
// strips, tiles, sub-IFDs, the maker note and the thumbnail, the thumbnail's size): a save lays
// the file out anew, so they are not compared.
bool IsLayoutKey(const std::string& key);

// The differences between two readings, one line each ("Exif.Image.Make: "A" != "B""), layout
// keys left out; empty when they hold the same datums with the same values in the same order
// per key.
std::vector<std::string> CompareExiv2Data(const Exiv2Data& a, const Exiv2Data& b);

// The key and the value text of every entry of a collection, in its order (the registry's text
// of the value, or "<none>").
std::vector<std::pair<KIVLib::TagKey, std::string>> EntryTexts(const KIVLib::CKivMetadata& metadata,
                                                               KIVLib::TagGroupSelector selector = 0);

// The key of a registry path.
KIVLib::TagKey KeyOf(const char* path);

// One entry of a collection as the import tests compare it.
struct EntryState
{
    KIVLib::TagKey key;
    std::string text; // the registry's text of the value, or "<none>"
    bool modified;
    bool operator==(const EntryState& o) const { return key == o.key && text == o.text && modified == o.modified; }
};
void PrintTo(const EntryState& state, std::ostream* os);
std::vector<EntryState> EntryStates(const KIVLib::CKivMetadata& metadata);

// What an import should do to one tag: the entry of path numbered occurrence (0 is the first
// entry of its key) holds text afterwards and is marked modified; an occurrence beyond the
// entries of the key is appended.
struct Change
{
    const char* path;
    int occurrence;
    std::string text;
};
// The entries that differ between two lists, one line each, for failure messages.
std::string StateDifferences(const std::vector<EntryState>& actual, const std::vector<EntryState>& expected);

// Compares two lists of entries and names every difference.
#define EXPECT_STATES(actual, expected)                                                                        \
    do {                                                                                                       \
        const std::vector<::ExchangeTest::EntryState> kivActual_ = (actual);                                   \
        const std::vector<::ExchangeTest::EntryState> kivExpected_ = (expected);                               \
        EXPECT_TRUE(kivActual_ == kivExpected_) << ::ExchangeTest::StateDifferences(kivActual_, kivExpected_); \
    } while (false)

// states with the changes made, in order.
std::vector<EntryState> WithChanges(std::vector<EntryState> states, const std::vector<Change>& changes);

// A test with a live registry and a temporary folder.
// Writes bytes to the file of that name in dir; answers its path.
std::string WrittenFile(const KivTest::TempDir& dir, const char* name, const std::string& bytes);

class ExchangeTestBase : public ::testing::Test
{
protected:
    KIVLib::CTagsRegistry m_registry;
    KivTest::TempDir m_dir;
};

// The fixture image, opened and read, with its collection.
class FixtureImageTest : public ExchangeTestBase
{
protected:
    void SetUp() override
    {
        m_imagePath = m_dir.Path("fixture.jpg");
        MakeFixtureImage(m_imagePath);
        m_image = OpenAndRead(m_imagePath);
        ASSERT_TRUE(m_image);
        m_metadata = m_image->GetMetadata();
    }

    // Writes the bytes of a file to import into the test's folder; answers its path.
    std::string ImportFile(const char* name, const std::string& bytes) { return WrittenFile(m_dir, name, bytes); }

    std::string m_imagePath;
    KIVLib::CKivPtr<KIVLib::CKivImage> m_image;
    KIVLib::CKivPtr<KIVLib::CKivMetadata> m_metadata;
};

// A file that an import is given and must import nothing from: its name in test listings, how
// to make it (answers the path to import) and what the import answers for it.
struct HostileFile
{
    const char* name;
    std::function<std::string(const KivTest::TempDir&)> make;
    HRESULT result;
};
void PrintTo(const HostileFile& c, std::ostream* os);

// Pseudo-random bytes, the same for the same seed, without "/Exif/", "/Iptc/" or "/Xmp/" in them
// (no byte is a slash).
std::string Garbage(size_t size, uint32_t seed);

} // namespace ExchangeTest
