/*
 * Builds a JPEG rich in metadata for the export and import tests and turns results into plain
 * lists and strings that are easy to compare and print. Metadata is read in two ways: by the
 * library, through OpenAndRead and EntryTexts, and by Exiv2, through ReadExiv2Data. EntryStates
 * adds the modified flags to the library's texts; WithChanges derives the expected list from an
 * earlier one, and StateDifferences names the mismatches. Keys and texts come from the tags
 * registry, so one has to be alive before KeyOf, EntryTexts or FixFileFacts is called.
 */
#include "ExchangeFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <exiv2/exiv2.hpp>

#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivVarDates.h"
#include "kivlib/values/KivVarTexts.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

namespace ExchangeTest {

using namespace KIVLib;

// The bare JPEG has to be on disk first, because applyTo works on the file at path. The three
// Keywords datums share one key, which gives tests several occurrences to address. The tag 0xabcd
// names its type explicitly, as no dictionary entry supplies one.
void MakeFixtureImage(const std::string& path)
{
    KivTest::WriteFileBytes(path, KivTest::MakeJpeg(16, 16));
    KivTest::FixtureMetadata()
        .exif("Exif.Image.Make", "Fixture Optics & <Sons>")
        .exif("Exif.Image.Model", "K\"1' Caf\xE9")
        .exif("Exif.Image.Orientation", "6")
        .exif("Exif.Image.XResolution", "72/1")
        .exif("Exif.Image.Artist", "a  b,  c")
        .exif("Exif.Image.Software", "ctrl\x01\x1F\tend")
        .exif("Exif.Image.ImageDescription", "line one\nline two")
        .exif("Exif.Image.0xabcd", "outside the dictionary", Exiv2::asciiString)
        .exif("Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07")
        .exif("Exif.Photo.ExposureTime", "1/250")
        .exif("Exif.Photo.FNumber", "28/10")
        .exif("Exif.Photo.ExposureBiasValue", "-2/3")
        .exif("Exif.Photo.ComponentsConfiguration", "1 2 3 0")
        .exif("Exif.Photo.UserComment", "charset=Ascii fixture comment")
        .exif("Exif.GPSInfo.GPSLatitudeRef", "N")
        .exif("Exif.GPSInfo.GPSLatitude", "41/1 54/1 30/1")
        .exif("Exif.GPSInfo.GPSLongitude", "1/0 2/1 3/1")
        .iptc("Iptc.Application2.ObjectName", "Fixture")
        .iptc("Iptc.Application2.Keywords", "alpha")
        .iptc("Iptc.Application2.Keywords", "beta")
        .iptc("Iptc.Application2.Keywords", "gamma")
        .iptc("Iptc.Application2.DateCreated", "2021-03-04")
        .iptc("Iptc.Application2.TimeCreated", "05:06:07+01:00")
        .iptc("Iptc.Application2.Caption", " lead and trail  ")
        .xmp("Xmp.dc.title", "Fixture title")
        .xmp("Xmp.dc.subject", "alpha")
        .xmp("Xmp.dc.source", "Fixture source")
        .applyTo(path);
}

// ADD_FAILURE does not stop the test, so a caller must check the pointer before using it, as
// FixtureImageTest::SetUp does. An image that opens but fails in ReadMetadata is dropped too: a
// non-null result has had its metadata read.
CKivPtr<CKivImage> OpenAndRead(const std::string& path)
{
    CKivPtr<CKivImage> image = OpenImageFile(path.c_str());
    if (!image) {
        ADD_FAILURE() << "cannot open " << path;
        return image;
    }
    const HRESULT hr = image->ReadMetadata();
    if (FAILED(hr)) {
        ADD_FAILURE() << "cannot read " << path << ": 0x" << std::hex << static_cast<uint32_t>(hr);
        return nullptr;
    }
    return image;
}

void FixFileFacts(CKivMetadata& metadata)
{
    const struct
    {
        const char* path;
        const char* text;
    } facts[] = {
        {"/File/Main/FilePath", "C:\\Photos\\fixture.jpg"},
        {"/File/Main/FileName", "fixture.jpg"},
        {"/File/Main/FileLocation", "C:\\Photos\\"},
        {"/File/Main/FileExtension", "jpg"},
    };
    for (const auto& fact : facts)
        EXPECT_TRUE(metadata.SetValue(KeyOf(fact.path), new CKivVarAscii(fact.text, 0))) << fact.path;
    const char* const dates[] = {"/File/Main/DateCreation", "/File/Main/DateLastAccess", "/File/Main/DateLastWrite"};
    // The dates become 10:20:30, 11:20:30 and 12:20:30 of the same day, so an export that mixes up
    // two of them no longer matches.
    int hour = 10;
    for (const char* date : dates) {
        CKivPtr<CKivVarSysDateTime> value = new CKivVarSysDateTime;
        value->SetDateTime(COleDateTime(2024, 5, 6, hour++, 20, 30));
        EXPECT_TRUE(metadata.SetValue(KeyOf(date), value)) << date;
    }
}

// Binary mode keeps line ends as they are, which byte-for-byte comparison needs. A stream that did
// not open is at its end at once, hence the empty result.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Without KIV_SOURCE_DIR the path is relative to the current directory, so the tests then have to
// run from the source root.
std::string ExpectedPath(const std::string& name)
{
    const char* source = std::getenv("KIV_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/tests/exchange/formats/expected/" + name;
}

std::string ExpectedOutput(const std::string& path, const std::string& name)
{
    const char* rewrite = std::getenv("KIV_REWRITE_EXPECTED");
    // Only the exact text "1" rewrites. The expected file is then read back after the copy, so the
    // comparison in that run says nothing about whether the output is right.
    if (rewrite != nullptr && std::string(rewrite) == "1")
        WriteFile(ExpectedPath(name), ReadFile(path));
    return ReadFile(ExpectedPath(name));
}

namespace {

// Euclid's algorithm: 28 and 10 go through (10, 8), (8, 2) and (2, 0) to 2. With b nonzero the
// result is nonzero, even for a = 0, so ValueText can divide by it.
uint32_t Gcd(uint32_t a, uint32_t b)
{
    while (b != 0) {
        const uint32_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The datum's value text; rationals with every item reduced, since the library writes a rational
// reduced ("28/10" comes back as "14/5", the same number).
std::string ValueText(const Exiv2::Value& value)
{
    const Exiv2::TypeId type = value.typeId();
    if (type != Exiv2::unsignedRational && type != Exiv2::signedRational)
        return value.toString();
    std::string text;
    for (long i = 0; i < value.count(); ++i) {
        const Exiv2::Rational item = value.toRational(i);
        int64_t n = item.first;
        int64_t d = item.second;
        // Exiv2::Rational holds signed 32-bit parts, so an unsigned part of 4294967295 arrives as
        // -1; the cast restores it before widening to 64 bits.
        if (type == Exiv2::unsignedRational) {
            n = static_cast<uint32_t>(item.first);
            d = static_cast<uint32_t>(item.second);
        }
        // A zero denominator skips the reduction, so "1/0" stays "1/0". The divisor is taken from
        // the absolute values and the sign stays with its part: "-2/3" is unchanged.
        const uint32_t g =
            d == 0 ? 1 : Gcd(static_cast<uint32_t>(n < 0 ? -n : n), static_cast<uint32_t>(d < 0 ? -d : d));
        text += (i > 0 ? " " : "") + std::to_string(n / g) + "/" + std::to_string(d / g);
    }
    return text;
}

} // namespace

Exiv2Data ReadExiv2Data(const std::string& path)
{
    Exiv2Data data;
    try {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        for (const Exiv2::Exifdatum& datum : image->exifData())
            data.exif.emplace_back(datum.key(), ValueText(datum.value()));
        for (const Exiv2::Iptcdatum& datum : image->iptcData())
            data.iptc.emplace_back(datum.key(), ValueText(datum.value()));
        // Set last: an exception midway leaves the datums gathered so far with ok false, so look
        // at ok before using the lists.
        data.ok = true;
    }
    catch (const Exiv2::AnyError&) {
        data.ok = false;
    }
    return data;
}

bool IsLayoutKey(const std::string& key)
{
    // By the tag name after the group, in whichever IFD.
    static const char* const layoutTags[] = {
        "ExifTag",
        "GPSTag",
        "InteroperabilityTag",
        "JPEGInterchangeFormat",
        "JPEGInterchangeFormatLength",
        "StripOffsets",
        "TileOffsets",
        "SubIFDs",
    };
    // For a key without a dot, rfind gives npos and adding 1 wraps to 0, so the whole key is
    // compared.
    const std::string tag = key.substr(key.rfind('.') + 1);
    for (const char* layoutTag : layoutTags) {
        if (tag == layoutTag)
            return true;
    }
    // Matched as a whole key, since "Offset" alone could be an ordinary tag of another group.
    return key == "Exif.MakerNote.Offset";
}

namespace {

// Per key, the values in the order of their datums.
std::map<std::string, std::vector<std::string>> ByKey(const std::vector<std::pair<std::string, std::string>>& datums)
{
    std::map<std::string, std::vector<std::string>> byKey;
    for (const auto& [key, value] : datums) {
        if (!IsLayoutKey(key))
            byKey[key].push_back(value);
    }
    return byKey;
}

void CompareFamily(const std::vector<std::pair<std::string, std::string>>& a,
                   const std::vector<std::pair<std::string, std::string>>& b, std::vector<std::string>& out)
{
    const auto left = ByKey(a);
    const auto right = ByKey(b);
    for (const auto& [key, values] : left) {
        const auto found = right.find(key);
        if (found == right.end()) {
            out.push_back(key + ": missing");
            continue;
        }
        for (size_t i = 0; i < std::max(values.size(), found->second.size()); ++i) {
            const std::string l = i < values.size() ? values[i] : "<none>";
            const std::string r = i < found->second.size() ? found->second[i] : "<none>";
            if (l != r)
                out.push_back(key + ": \"" + l + "\" != \"" + r + "\"");
        }
    }
    for (const auto& [key, values] : right) {
        if (left.count(key) == 0)
            out.push_back(key + ": added");
    }
}

} // namespace

std::vector<std::string> CompareExiv2Data(const Exiv2Data& a, const Exiv2Data& b)
{
    std::vector<std::string> out;
    // An unreadable file yields a line, so two failed readings do not pass as equal.
    if (!a.ok || !b.ok) {
        out.push_back("Exiv2 cannot read a file");
        return out;
    }
    CompareFamily(a.exif, b.exif, out);
    CompareFamily(a.iptc, b.iptc, out);
    return out;
}

std::vector<std::pair<TagKey, std::string>> EntryTexts(const CKivMetadata& metadata, TagGroupSelector selector)
{
    std::vector<std::pair<TagKey, std::string>> texts;
    for (POSITION pos = metadata.FirstOfFamily(selector); pos != nullptr; metadata.NextOfFamily(pos, selector)) {
        const CKivMetadataEntry& entry = metadata.GetAt(pos);
        CStringA text;
        CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(CTagsRegistry::GetInstance()->FindNodeByKey(entry.GetKey()));
        // The order of the tests matters: ValueToText is reached only with a value and a registry
        // node at hand.
        if (!entry.GetValue() || tag == nullptr || tag->ValueToText(entry.GetValue(), text) == 0)
            text = "<none>";
        texts.emplace_back(entry.GetKey(), std::string(text.GetString(), static_cast<size_t>(text.GetLength())));
    }
    return texts;
}

TagKey KeyOf(const char* path)
{
    return GetTagsRegistry()->TagKeyFromPath(path);
}

void PrintTo(const EntryState& state, std::ostream* os)
{
    *os << std::hex << state.key << std::dec << " \"" << state.text << "\"" << (state.modified ? " modified" : "");
}

std::vector<EntryState> EntryStates(const CKivMetadata& metadata)
{
    std::vector<EntryState> states;
    const auto texts = EntryTexts(metadata);
    // This second walk must use the same selector as EntryTexts, 0, so that pos stays on the entry
    // whose text is being handled.
    POSITION pos = metadata.FirstOfFamily(0);
    for (const auto& [key, text] : texts) {
        states.push_back({key, text, metadata.GetAt(pos).IsModified() != 0});
        metadata.NextOfFamily(pos, 0);
    }
    return states;
}

// Entries are compared by index, so one missing entry shifts those after it and they are usually
// reported as well.
std::string StateDifferences(const std::vector<EntryState>& actual, const std::vector<EntryState>& expected)
{
    std::ostringstream out;
    for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        if (i < actual.size() && i < expected.size() && actual[i] == expected[i])
            continue;
        out << "entry " << i << ": actual ";
        if (i < actual.size())
            PrintTo(actual[i], &out);
        else
            out << "none";
        out << ", expected ";
        if (i < expected.size())
            PrintTo(expected[i], &out);
        else
            out << "none";
        out << "\n";
    }
    return out.str();
}

std::vector<EntryState> WithChanges(std::vector<EntryState> states, const std::vector<Change>& changes)
{
    for (const Change& change : changes) {
        const TagKey key = KeyOf(change.path);
        EXPECT_NE(key, 0u) << change.path;
        int seen = 0;
        auto found = states.end();
        for (auto it = states.begin(); it != states.end(); ++it) {
            // seen grows only on entries of the same key. For occurrence 1, the first match
            // compares 0 and moves on, the second compares 1 and is taken.
            if (it->key == key && seen++ == change.occurrence) {
                found = it;
                break;
            }
        }
        if (found != states.end())
            *found = {key, change.text, true};
        else
            states.push_back({key, change.text, true});
    }
    return states;
}

void PrintTo(const HostileFile& c, std::ostream* os)
{
    *os << c.name;
}

std::string WrittenFile(const KivTest::TempDir& dir, const char* name, const std::string& bytes)
{
    const std::string path = dir.Path(name);
    WriteFile(path, bytes);
    return path;
}

// A linear congruential generator modulo 2^32. The top byte is used because the low bits repeat
// quickly; the lowest one merely alternates. Seed 0 steps to 1013904223, whose top byte is 60, so
// the first byte is '<'.
std::string Garbage(size_t size, uint32_t seed)
{
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
        if (c == '/')
            c = '\\';
    }
    return bytes;
}

} // namespace ExchangeTest
