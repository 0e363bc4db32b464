// The image document on the corpus's real files, against readers that share no code with ours:
// Exiv2's API for the Exif datums, the exiv2 and exiftool programs for what they report on a
// saved file, and the imaging kit for the pictures. Each test loops over one corpus folder and
// prints its figures; a mismatch counts under its cause, and one whose cause KnownMismatches.h
// does not explain fails the test.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include "kivlib/image/KivImage.h"
#include "kivlib/io/KivResults.h"
#include "kivlib/registry/Exiv2Bridge.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/values/KivVarType.h"
#include "support/ApiReader.h"
#include "support/CliReaders.h"
#include "support/Corpus.h"
#include "support/Figures.h"
#include "support/FixtureImages.h"
#include "support/RunCommand.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"
#include "KnownMismatches.h"

namespace KIVLib {
namespace {

using Conformance::Mismatch;
using KivTest::Bytes;

// The sanitizer build leaves out the exiv2 and exiftool runs: the programs are not built with the
// sanitizers, so they would find nothing that the plain build does not, and they cost half the
// saving test's time there.
#if KIV_ASAN
constexpr bool kRunPrograms = false;
#else
constexpr bool kRunPrograms = true;
#endif

// ---- Values compared by number and by bytes

// One item as a fraction; integers have denominator 1.
struct Fraction
{
    int64_t numerator;
    int64_t denominator;
};

bool SameNumber(const Fraction& a, const Fraction& b)
{
    if (a.denominator == 0 || b.denominator == 0)
        return a.numerator == b.numerator && a.denominator == b.denominator;
    return static_cast<__int128>(a.numerator) * b.denominator == static_cast<__int128>(b.numerator) * a.denominator;
}

uint32_t Little(const uint8_t* p, int width)
{
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// The items of little-endian bytes of an Exiv2 numeric type; false for another type.
bool NumbersOf(uint32_t typeId, const Bytes& raw, std::vector<Fraction>& items)
{
    struct NumericType
    {
        uint32_t typeId;
        int width;
        bool isSigned;
        bool isRational;
    };
    // clang-format off
    static constexpr NumericType kTypes[] = {
    //   Exiv2 type        width  signed  rational
        {Exiv2::unsignedByte,     1, false, false},
        {Exiv2::unsignedShort,    2, false, false},
        {Exiv2::unsignedLong,     4, false, false},
        {Exiv2::unsignedRational, 8, false, true},
        {Exiv2::signedByte,       1, true,  false},
        {Exiv2::signedShort,      2, true,  false},
        {Exiv2::signedLong,       4, true,  false},
        {Exiv2::signedRational,   8, true,  true},
        {Exiv2::tiffIfd,          4, false, false},
    };
    // clang-format on
    for (const NumericType& type : kTypes) {
        if (type.typeId != typeId)
            continue;
        const int width = type.isRational ? 4 : type.width;
        items.clear();
        for (size_t at = 0; at + size_t(type.width) <= raw.size(); at += size_t(type.width)) {
            int64_t parts[2] = {0, 1};
            for (int i = 0; i < (type.isRational ? 2 : 1); ++i) {
                const uint32_t u = Little(raw.data() + at + size_t(i * width), width);
                const int shift = 64 - 8 * width;
                parts[i] = type.isSigned ? (static_cast<int64_t>(uint64_t(u) << shift) >> shift) : int64_t(u);
            }
            items.push_back({parts[0], parts[1]});
        }
        return true;
    }
    return false;
}

bool SameNumbers(const std::vector<Fraction>& a, const std::vector<Fraction>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameNumber);
}

// A value's raw bytes (little-endian) and the Exiv2 type id of its code (0 for none).
struct OurRaw
{
    uint32_t typeId = 0;
    Bytes bytes;
};

OurRaw RawOf(const CKivVar& value)
{
    OurRaw raw;
    CKivVarType::ToExivTypeId(value.GetType(), raw.typeId);
    raw.bytes.resize(size_t(std::max(0, value.GetSize())));
    if (!value.WriteRaw(raw.bytes.data(), int(raw.bytes.size()), 1))
        raw.bytes.clear();
    return raw;
}

// The bytes up to the first zero, and whether anything but zeros follows it.
Bytes UpToZero(const Bytes& bytes, size_t from, bool& moreAfterZero)
{
    const auto begin = bytes.begin() + std::ptrdiff_t(std::min(from, bytes.size()));
    const auto zero = std::find(begin, bytes.end(), uint8_t(0));
    moreAfterZero = std::any_of(zero, bytes.end(), [](uint8_t b) { return b != 0; });
    return Bytes(begin, zero);
}

// The types of one-byte items, compared as texts that end at their first zero.
bool IsTextType(uint32_t typeId)
{
    return typeId == Exiv2::asciiString || typeId == Exiv2::undefined || typeId == Exiv2::unsignedByte;
}

// An Exiv2 type that has a value class of ours (SByte and SShort have codes, but no class).
bool HasValueClass(uint32_t typeId)
{
    KivTypeCode code = KivTypeInvalid;
    return CKivVarType::FromExivTypeId(typeId, code) && CKivVarType::IsValid(code);
}

std::string Hex(const Bytes& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < 32; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return bytes.size() > 32 ? out + "..." : out;
}

// ---- Keys

TagKey ExifTagKey(int group, uint16_t tag)
{
    return tag | (static_cast<TagKey>((group & 0xFF) | 0x200) << 16);
}

// The Exiv2 group and tag names of an Exif key; the group's first name for an id of two.
struct Exiv2Names
{
    std::string group;
    std::string tag;
    bool makerGroup = false;
    std::string Key() const { return "Exif." + group + "." + tag; }
};

Exiv2Names NamesOf(TagKey key)
{
    Exiv2Names names;
    const char* group = Exiv2GroupNameFromId(TagKeyGroup(key));
    if (group == nullptr)
        return names;
    names.group = group;
    names.makerGroup = Exiv2::ExifTags::isMakerGroup(names.group);
    try {
        names.tag = Exiv2::ExifKey(uint16_t(TagKeyTag(key)), names.group).tagName();
    }
    catch (const Exiv2::AnyError&) {
        names.tag.clear();
    }
    return names;
}

bool IsLayoutTag(const Exiv2Names& names)
{
    for (const Conformance::LayoutTag& row : Conformance::kLayoutTags) {
        const bool group = std::string(row.group) == "*" ? !names.makerGroup : names.group == row.group;
        if (group && names.tag == row.tag)
            return true;
    }
    return false;
}

bool IsBlockWithPointers(const Exiv2Names& names, bool makerNoteDecoded)
{
    for (const Conformance::LayoutTag& row : Conformance::kBlocksWithPointers) {
        if (names.group == row.group && names.tag == row.tag)
            return names.group != "Photo" || !makerNoteDecoded;
    }
    return false;
}

// The group of the directory that the tag points at; empty when it is no pointer.
std::string PointerTarget(const Exiv2Names& names)
{
    for (const Conformance::PointerTag& row : Conformance::kPointerTags) {
        if (names.group == row.group && names.tag == row.tag)
            return row.target;
    }
    return {};
}

// A problem of the save's read-back check, "Exif.Nikon3.Preview would be lost", that is the loss of a
// pointer to a directory of which the original has no datum (groups: the original's groups).
bool IsDanglingPointerLoss(const std::string& problem, const std::set<std::string>& groups)
{
    static const std::string kLost = " would be lost";
    if (problem.size() <= kLost.size() || problem.compare(problem.size() - kLost.size(), kLost.size(), kLost) != 0)
        return false;
    Exiv2Names names;
    try {
        const Exiv2::ExifKey key(problem.substr(0, problem.size() - kLost.size()));
        names.group = key.groupName();
        names.tag = key.tagName();
    }
    catch (const Exiv2::AnyError&) {
        return false;
    }
    const std::string target = PointerTarget(names);
    return !target.empty() && groups.count(target) == 0;
}

// An Exif date-time text: "YYYY:MM:DD HH:MM:SS" of a real date and time.
bool IsDateTimeText(const Bytes& bytes)
{
    bool more = false;
    const Bytes text = UpToZero(bytes, 0, more);
    static const char kForm[] = "dddd:dd:dd dd:dd:dd";
    if (text.size() != sizeof kForm - 1)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (kForm[i] == 'd' ? !std::isdigit(text[i]) : text[i] != uint8_t(kForm[i]))
            return false;
    }
    const auto field = [&](size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    return field(5) >= 1 && field(5) <= 12 && field(8) >= 1 && field(8) <= 31 && field(11) < 24 && field(14) < 60 &&
           field(17) < 60;
}

bool HasKnownCommentCharset(const Bytes& bytes)
{
    // The 3 bytes after "ASCII" are not looked at.
    struct Header
    {
        const char* text;
        size_t length;
    };
    static constexpr Header kHeaders[] = {{"ASCII", 5}, {"JIS\0\0\0\0\0", 8}, {"UNICODE\0", 8}, {"Unicode\0", 8}};
    if (bytes.size() < 8)
        return false;
    return std::any_of(std::begin(kHeaders), std::end(kHeaders), [&](const Header& header) {
        return std::equal(bytes.begin(), bytes.begin() + std::ptrdiff_t(header.length), header.text);
    });
}

// ---- Figures and causes

// Counts mismatches under their causes; a mismatch that no row explains fails the test, with
// what differs.
class Tally
{
public:
    void Count(const std::string& name, long n = 1) { m_figures.Add(name, n); }

    void Record(Mismatch cause, const std::string& file, const std::string& what)
    {
        const Conformance::KnownCause& known = Conformance::CauseOf(cause);
        if (!known.perFile || IsListed(file, cause)) {
            m_figures.AddMismatch(known.name);
            return;
        }
        Unexplained(std::string("not listed for the file: ") + known.name, file, what);
    }

    void Unexplained(const std::string& cause, const std::string& file, const std::string& what)
    {
        m_figures.AddMismatch("unexplained: " + cause);
        ADD_FAILURE() << file << ": " << cause << ": " << what;
    }

    void Report(const std::string& title) const { m_figures.Report(title); }

private:
    static bool IsListed(const std::string& file, Mismatch cause)
    {
        for (const Conformance::KnownFile& row : Conformance::kKnownFiles) {
            if (file == row.file && row.cause == cause)
                return true;
        }
        return false;
    }

    KivTest::Figures m_figures;
};

// Runs work(i) for i in [0, count) on as many threads as the machine has.
void ParallelFor(size_t count, const std::function<void(size_t)>& work)
{
    std::atomic<size_t> next{0};
    const size_t threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < count;)
                work(i);
        });
    }
    for (std::thread& thread : pool)
        thread.join();
}

// A message with its numbers blanked, so that "Directory Iop with 5233 entries" meets the same
// complaint with another count.
std::string Shape(const std::string& message)
{
    std::string out;
    for (size_t i = 0; i < message.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(message[i]))) {
            out += '#';
            while (i + 1 < message.size() && std::isdigit(static_cast<unsigned char>(message[i + 1])))
                ++i;
        } else {
            out += message[i];
        }
    }
    return out;
}

// The messages of after whose shape none of before has.
std::vector<std::string> NewMessages(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::set<std::string> known;
    for (const std::string& message : before)
        known.insert(Shape(message));
    std::vector<std::string> added;
    for (const std::string& message : after) {
        if (known.count(Shape(message)) == 0)
            added.push_back(message);
    }
    return added;
}

// `exiftool -validate` over many files in one run: the report of each file, by path.
std::map<std::string, KivTest::ExiftoolReport> ExiftoolValidateAll(const std::vector<std::string>& paths,
                                                                   std::string& failure)
{
    std::vector<std::string> argv = {"exiftool", "-validate", "-warning", "-error", "-a"};
    argv.insert(argv.end(), paths.begin(), paths.end());
    const KivTest::CommandResult run = KivTest::RunCommand(argv, 900);
    std::map<std::string, KivTest::ExiftoolReport> reports;
    if (!run.started || run.timedOut || !run.exited) {
        failure = run.Describe({"exiftool", "-validate", "..."});
        return reports;
    }
    // Each file's lines follow a line "======== path".
    std::istringstream lines(run.out);
    std::string line, current, section;
    const auto flush = [&] {
        if (!current.empty())
            reports[current] = KivTest::ParseExiftoolValidate(section);
        section.clear();
    };
    while (std::getline(lines, line)) {
        if (line.compare(0, 9, "======== ") == 0) {
            flush();
            current = line.substr(9);
        } else {
            section += line + "\n";
        }
    }
    flush();
    return reports;
}

// Exiv2 can write the Exif data of the file's format.
bool Exiv2WritesExif(const std::string& path)
{
    try {
        const int type = Exiv2::ImageFactory::getType(path);
        return (Exiv2::ImageFactory::checkMode(type, Exiv2::mdExif) & Exiv2::amWrite) != 0;
    }
    catch (const Exiv2::AnyError&) {
        return false;
    }
}

// The file is of a format that carries its Exif data as one block (JPEG, PNG, PSD and the like),
// not as a TIFF structure.
bool HoldsExifBlock(const std::string& path)
{
    static constexpr int kBlockTypes[] = {Exiv2::ImageType::jpeg, Exiv2::ImageType::exv, Exiv2::ImageType::png,
                                          Exiv2::ImageType::psd,  Exiv2::ImageType::jp2, Exiv2::ImageType::pgf};
    try {
        const int type = Exiv2::ImageFactory::getType(path);
        return std::find(std::begin(kBlockTypes), std::end(kBlockTypes), type) != std::end(kBlockTypes);
    }
    catch (const Exiv2::AnyError&) {
        return false;
    }
}

// Exiv2 itself fails to write the file's metadata back unchanged (in memory).
bool Exiv2RewriteFails(const std::string& path)
{
    try {
        const Bytes bytes = KivTest::ReadFileBytes(path);
        auto image = Exiv2::ImageFactory::open(bytes.data(), long(bytes.size()));
        image->readMetadata();
        image->writeMetadata();
        return false;
    }
    catch (const Exiv2::AnyError&) {
        return true;
    }
}

// The entries of one family by key, each key's in collection order.
using EntriesByKey = std::map<TagKey, std::vector<CKivPtr<CKivVar>>>;

EntriesByKey EntriesOf(const CKivMetadata& metadata, TagGroupSelector family)
{
    EntriesByKey entries;
    for (POSITION pos = metadata.FirstOfFamily(family); pos != nullptr; metadata.NextOfFamily(pos, family))
        entries[metadata.GetAt(pos).GetKey()].push_back(metadata.GetAt(pos).GetValue());
    return entries;
}

bool SameValue(const CKivPtr<CKivVar>& a, const CKivPtr<CKivVar>& b)
{
    if (!a || !b)
        return !a && !b;
    const OurRaw x = RawOf(*a);
    const OurRaw y = RawOf(*b);
    return a->GetType() == b->GetType() && x.bytes == y.bytes;
}

std::string TextOf(const CKivPtr<CKivVar>& value)
{
    if (!value)
        return "<no value>";
    CStringA text;
    value->ToText(text, 8);
    return std::string(text.GetString(), size_t(text.GetLength()));
}

// The XMP entries as "key name text" lines, sorted: a rewrite may order them anew.
std::multiset<std::string> XmpLinesOf(const CKivMetadata& metadata)
{
    std::multiset<std::string> lines;
    for (POSITION pos = metadata.FirstOfFamily(TagFamilyXmp); pos != nullptr;
         metadata.NextOfFamily(pos, TagFamilyXmp)) {
        const CKivMetadataEntry& entry = metadata.GetAt(pos);
        CStringA text;
        if (entry.GetValue())
            entry.GetValue()->ToText(text, 0);
        std::ostringstream line;
        line << std::hex << entry.GetKey() << " " << entry.GetName().GetString() << " = " << text.GetString();
        lines.insert(line.str());
    }
    return lines;
}

// ---- The tests

class ImageConformance : public ::testing::TestWithParam<const char*>
{
protected:
    CKivPtr<CKivImage> OpenAndRead(const std::string& path, HRESULT& hr)
    {
        CKivPtr<CKivImage> image = OpenImageFile(path.c_str());
        hr = image ? image->ReadMetadata() : KIV_E_IMAGE_NOT_OPEN;
        return image;
    }

    CTagsRegistry m_registry;
};

// One Exif datum of Exiv2 against the entry of its key that our reader made (null: none).
void CompareDatum(const KivTest::ExifDatumInfo& datum, const CKivVar* value, bool listed, const std::string& file,
                  Tally& tally)
{
    const std::string what =
        datum.key + " (" + datum.typeName + " " + std::to_string(datum.count) + ": " + Hex(datum.raw) + ")";
    const bool isComment = datum.key == "Exif.Photo.UserComment";
    if (value == nullptr) {
        if (isComment && !HasKnownCommentCharset(datum.raw))
            tally.Record(Mismatch::CommentWithoutCharset, file, what);
        else if ((datum.key == "Exif.Image.DateTime" || datum.key == "Exif.Photo.DateTimeOriginal" ||
                  datum.key == "Exif.Photo.DateTimeDigitized") &&
                 !IsDateTimeText(datum.raw))
            tally.Record(Mismatch::DateTimeNotADate, file, what);
        else if (!HasValueClass(datum.typeId))
            tally.Record(listed ? Mismatch::ItemsDoNotFitRow : Mismatch::UnlistedTypeWithoutClass, file, what);
        else
            tally.Unexplained("datum not read", file, what);
        return;
    }
    const OurRaw ours = RawOf(*value);
    if (ours.bytes == datum.raw) {
        tally.Count("datums matched");
        return;
    }
    std::vector<Fraction> theirNumbers, ourNumbers;
    if (NumbersOf(datum.typeId, datum.raw, theirNumbers) && NumbersOf(ours.typeId, ours.bytes, ourNumbers)) {
        if (SameNumbers(theirNumbers, ourNumbers)) {
            tally.Count("datums matched");
            tally.Count("of them by number");
        } else {
            tally.Unexplained("other numbers", file, what + ", ours " + Hex(ours.bytes));
        }
        return;
    }
    if (IsTextType(datum.typeId) && IsTextType(ours.typeId)) {
        // A text ends at its first zero; a comment's text starts after its 8-byte header.
        const size_t from = isComment && HasKnownCommentCharset(datum.raw) && datum.raw[0] == 'A' ? 8 : 0;
        bool theirsMore = false, oursMore = false;
        const Bytes theirText = UpToZero(datum.raw, from, theirsMore);
        const Bytes ourText = UpToZero(ours.bytes, from, oursMore);
        const bool sameHeader =
            ours.bytes.size() >= from && datum.raw.size() >= from &&
            std::equal(datum.raw.begin(), datum.raw.begin() + std::ptrdiff_t(from), ours.bytes.begin());
        if (sameHeader && theirText == ourText && !oursMore) {
            if (theirsMore)
                tally.Record(Mismatch::TextAfterZero, file, what);
            else
                tally.Count("datums matched");
            return;
        }
    }
    tally.Unexplained("other value", file, what + ", ours " + Hex(ours.bytes));
}

// Every file opens and reads (or Exiv2 cannot read it either), and each Exif datum of size
// above 0 that Exiv2 reads is in the collection under its key with the same values; the only
// entries beyond them are the derived aperture values.
TEST_P(ImageConformance, ReadsEveryExifDatumThatExiv2Reads)
{
    const std::string folder = GetParam();
    KIV_SKIP_WITHOUT_CORPUS(folder);
    Tally tally;
    for (const std::string& path : KivTest::CorpusFiles(folder)) {
        const std::string file = KivTest::BaseName(path);
        tally.Count("files");
        const KivTest::ExifDatums exiv2 = KivTest::ReadExifDatums(path);
        HRESULT hr = S_OK;
        CKivPtr<CKivImage> image = OpenAndRead(path, hr);
        if (!exiv2.ok) {
            EXPECT_TRUE(FAILED(hr)) << file << ": read although Exiv2 cannot (" << exiv2.error << ")";
            tally.Record(Mismatch::Exiv2CannotRead, file, exiv2.error);
            continue;
        }
        if (hr != S_OK) {
            tally.Unexplained("not read", file, "answer " + std::to_string(uint32_t(hr)));
            continue;
        }
        tally.Count("files read");
        const CKivPtr<CKivMetadata> metadata = image->GetMetadata();
        EntriesByKey entries = EntriesOf(*metadata, TagFamilyExif);
        std::map<TagKey, size_t> used;
        std::set<std::string> exiv2Keys;
        for (const KivTest::ExifDatumInfo& datum : exiv2.datums) {
            exiv2Keys.insert(datum.key);
            if (datum.size == 0) {
                tally.Count("datums of size 0 left out");
                continue;
            }
            tally.Count("datums");
            int group = 0;
            if (!Exiv2GroupIdFromName(datum.groupName.c_str(), group)) {
                tally.Unexplained("group without an id", file, datum.key);
                continue;
            }
            const TagKey key = ExifTagKey(group, datum.tag);
            const std::vector<CKivPtr<CKivVar>>& ours = entries[key];
            size_t& next = used[key];
            // The n-th datum of a key meets the n-th entry of the key, as long as each is read.
            const CKivVar* value = nullptr;
            if (next < ours.size() && ours[next]) {
                value = ours[next].Get();
                ++next;
            }
            CompareDatum(datum, value, m_registry.GetTagType(key) != KivTypeInvalid, file, tally);
        }
        const TagKey aperture = ExifTagKey(2, 0x9202);
        for (const auto& [key, values] : entries) {
            for (size_t extra = used[key]; extra < values.size(); ++extra) {
                const bool derived = key == aperture && exiv2Keys.count("Exif.Photo.ApertureValue") == 0 &&
                                     exiv2Keys.count("Exif.Photo.FNumber") != 0 && values.size() == 1;
                if (derived)
                    tally.Count("derived apertures added");
                else
                    tally.Unexplained("entry without a datum", file,
                                      NamesOf(key).Key() + " = " + TextOf(values[extra]));
            }
        }
    }
    tally.Report(folder + " read");
}

// A file saved to a new path without changes reads back with the same entries (the GPS defaults
// and the derived aperture included), its thumbnail and the same picture; exiv2 -pa and exiftool
// -validate report no error on it that they did not report on the original.
TEST_P(ImageConformance, SavedFilesReadBackTheSame)
{
    const std::string folder = GetParam();
    KIV_SKIP_WITHOUT_CORPUS(folder);
    KivTest::TempDir dir;
    Tally tally;
    struct SavedFile
    {
        std::string original;
        std::string saved;
        std::string file;
    };
    std::vector<SavedFile> saved;
    for (const std::string& path : KivTest::CorpusFiles(folder)) {
        const std::string file = KivTest::BaseName(path);
        HRESULT hr = S_OK;
        CKivPtr<CKivImage> image = OpenAndRead(path, hr);
        if (hr != S_OK)
            continue; // counted by the reading test
        std::set<std::string> groupsBefore;
        for (const auto& entry : EntriesOf(*image->GetMetadata(), TagFamilyExif))
            groupsBefore.insert(NamesOf(entry.first).group);
        const std::string out = dir.Path(std::to_string(saved.size()) + "-" + file);
        hr = image->Save(out.c_str());
        if (hr == KIV_E_WRITE_NOT_SUPPORTED && !Exiv2WritesExif(path)) {
            tally.Record(Mismatch::FormatNotWritable, file, "");
            continue;
        }
        if (hr == KIV_E_WRITE_FAILED && image->GetSaveProblems().empty() && Exiv2RewriteFails(path)) {
            tally.Record(Mismatch::Exiv2CannotRewrite, file, "");
            continue;
        }
        if (hr == KIV_E_WRITE_FAILED && !image->GetSaveProblems().empty()) {
            const std::vector<std::string>& problems = image->GetSaveProblems();
            const bool dangling = std::all_of(problems.begin(), problems.end(), [&](const std::string& problem) {
                return IsDanglingPointerLoss(problem, groupsBefore);
            });
            tally.Record(dangling ? Mismatch::SaveRefusedForDanglingPointer : Mismatch::SaveRefused, file,
                         problems.front());
            continue;
        }
        if (hr != S_OK) {
            tally.Unexplained("not saved", file, "answer " + std::to_string(uint32_t(hr)));
            continue;
        }
        tally.Count("files saved");
        CKivPtr<CKivImage> again = OpenAndRead(out, hr);
        if (hr != S_OK) {
            tally.Unexplained("saved file not read", file, "answer " + std::to_string(uint32_t(hr)));
            continue;
        }
        saved.push_back({path, out, file});

        const CKivPtr<CKivMetadata> before = image->GetMetadata();
        const CKivPtr<CKivMetadata> after = again->GetMetadata();
        const bool makerNoteDecoded = std::any_of(groupsBefore.begin(), groupsBefore.end(), [](const std::string& g) {
            return Exiv2::ExifTags::isMakerGroup(g);
        });
        const bool jpegLike = HoldsExifBlock(path);
        for (TagGroupSelector family : {TagGroupSelector(TagFamilyExif), TagGroupSelector(TagFamilyIptc)}) {
            EntriesByKey a = EntriesOf(*before, family);
            EntriesByKey b = EntriesOf(*after, family);
            std::set<TagKey> keys;
            for (const auto& entry : a)
                keys.insert(entry.first);
            for (const auto& entry : b)
                keys.insert(entry.first);
            for (TagKey key : keys) {
                const std::vector<CKivPtr<CKivVar>>& x = a[key];
                const std::vector<CKivPtr<CKivVar>>& y = b[key];
                tally.Count("entries compared", long(std::max(x.size(), y.size())));
                if (x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), SameValue))
                    continue;
                const Exiv2Names names = NamesOf(key);
                const std::string what = (family == TagFamilyExif ? names.Key() : std::to_string(key)) + ": " +
                                         std::to_string(x.size()) + " before (" + (x.empty() ? "" : TextOf(x[0])) +
                                         "), " + std::to_string(y.size()) + " after (" +
                                         (y.empty() ? "" : TextOf(y[0])) + ")";
                const std::string target = PointerTarget(names);
                if (family != TagFamilyExif)
                    tally.Unexplained("IPTC entry changed", file, what);
                else if (y.empty() && !target.empty() && groupsBefore.count(target) == 0)
                    tally.Record(Mismatch::DanglingPointerDropped, file, what);
                else if (IsLayoutTag(names) && x.size() == y.size())
                    tally.Record(Mismatch::LayoutMoved, file, what);
                else if (IsLayoutTag(names) && y.empty())
                    tally.Record(Mismatch::DataBeyondFile, file, what);
                else if (names.group == "Thumbnail" &&
                         (names.tag == "JPEGInterchangeFormatLength" || (names.tag == "Compression" && x.empty())))
                    tally.Record(Mismatch::ThumbnailReencoded, file, what);
                else if (names.Key() == "Exif.Photo.MakerNote" && makerNoteDecoded && x.size() == y.size())
                    tally.Record(Mismatch::MakerNoteRebuilt, file, what);
                else if (IsBlockWithPointers(names, makerNoteDecoded) && x.size() == 1 && y.size() == 1 &&
                         x[0]->GetSize() == y[0]->GetSize())
                    tally.Record(Mismatch::PointersMovedWithBlock, file, what);
                else if (names.Key() == "Exif.Image.XMLPacket" && x.size() == y.size())
                    tally.Record(Mismatch::XmpPacketRewritten, file, what);
                else if (names.group == "Image" && y.empty() && jpegLike &&
                         (names.tag == "PhotometricInterpretation" || names.tag == "RowsPerStrip" ||
                          names.tag == "StripByteCounts" || names.tag == "JPEGInterchangeFormatLength"))
                    tally.Record(Mismatch::StripTagsDropped, file, what);
                else
                    tally.Unexplained("entry changed", file, what);
            }
        }
        const std::multiset<std::string> xmpBefore = XmpLinesOf(*before);
        const std::multiset<std::string> xmpAfter = XmpLinesOf(*after);
        tally.Count("entries compared", long(xmpBefore.size()));
        std::vector<std::string> lost, gained;
        std::set_difference(xmpBefore.begin(), xmpBefore.end(), xmpAfter.begin(), xmpAfter.end(),
                            std::back_inserter(lost));
        std::set_difference(xmpAfter.begin(), xmpAfter.end(), xmpBefore.begin(), xmpBefore.end(),
                            std::back_inserter(gained));
        // An empty value: no text, or a language alternative of one empty text.
        const auto isEmpty = [](const std::string& line) {
            const size_t at = line.find(" = ");
            const std::string text = at == std::string::npos ? "?" : line.substr(at + 3);
            return text.empty() ||
                   (text.rfind("lang=\"", 0) == 0 && text.size() >= 8 && text.compare(text.size() - 2, 2, "\" ") == 0 &&
                    text.find('"', 6) == text.size() - 2);
        };
        for (const std::string& line : lost) {
            if (isEmpty(line))
                tally.Record(Mismatch::EmptyXmpDropped, file, line);
            else
                tally.Unexplained("XMP entry lost", file, line);
        }
        for (const std::string& line : gained)
            tally.Unexplained("XMP entry gained", file, line);

        const CKivPtr<CKivThumbnail> thumbBefore = image->GetThumbnail();
        const CKivPtr<CKivThumbnail> thumbAfter = again->GetThumbnail();
        if (thumbBefore) {
            if (thumbAfter && thumbAfter->GetWidth() == thumbBefore->GetWidth() &&
                thumbAfter->GetHeight() == thumbBefore->GetHeight())
                tally.Count("thumbnails kept");
            else
                tally.Unexplained("thumbnail lost", file, "");
        }
    }

    // The pictures and the two programs, on many files at once.
    struct Check
    {
        std::string picture;
        bool originalDecodes = true;
        std::vector<std::string> newErrors;
    };
    std::vector<Check> checks(saved.size());
    std::map<std::string, KivTest::ExiftoolReport> exiftool;
    std::string exiftoolFailure;
    std::thread exiftoolRun([&] {
        if (!kRunPrograms)
            return;
        std::vector<std::string> paths;
        for (const SavedFile& s : saved) {
            paths.push_back(s.original);
            paths.push_back(s.saved);
        }
        exiftool = ExiftoolValidateAll(paths, exiftoolFailure);
    });
    ParallelFor(saved.size(), [&](size_t i) {
        Check& check = checks[i];
        check.picture = KivTest::ComparePictures(saved[i].original, saved[i].saved);
        check.originalDecodes = check.picture != saved[i].original + " does not decode";
        if (!kRunPrograms)
            return;
        const KivTest::Exiv2Report a = KivTest::Exiv2Cli::PrintAll(saved[i].original);
        const KivTest::Exiv2Report b = KivTest::Exiv2Cli::PrintAll(saved[i].saved);
        check.newErrors = NewMessages(a.errors, b.errors);
        if (!b.Ran())
            check.newErrors.push_back(b.run.Describe({"exiv2", "-pa", saved[i].saved}));
    });
    exiftoolRun.join();
    EXPECT_TRUE(exiftoolFailure.empty()) << exiftoolFailure;

    for (size_t i = 0; i < saved.size(); ++i) {
        const std::string& file = saved[i].file;
        if (!checks[i].originalDecodes)
            tally.Count("pictures the kit cannot decode");
        else if (checks[i].picture.empty())
            tally.Count("pictures equal");
        else
            tally.Unexplained("picture changed", file, checks[i].picture);
        for (const std::string& error : checks[i].newErrors)
            tally.Record(Mismatch::NewExiv2Error, file, error);
        if (!kRunPrograms)
            continue;
        const auto original = exiftool.find(saved[i].original);
        const auto rewritten = exiftool.find(saved[i].saved);
        if (original == exiftool.end() || rewritten == exiftool.end()) {
            if (exiftoolFailure.empty())
                tally.Unexplained("no exiftool report", file, saved[i].saved);
            continue;
        }
        for (const std::string& error : NewMessages(original->second.errors, rewritten->second.errors))
            tally.Record(Mismatch::NewExiftoolError, file, error);
        const long newWarnings = long(NewMessages(original->second.warnings, rewritten->second.warnings).size());
        if (newWarnings > 0)
            tally.Count("new exiftool warnings", newWarnings);
    }
    if (!kRunPrograms)
        std::cout << "exiv2 -pa and exiftool -validate left out in the sanitizer build" << std::endl;
    tally.Report(folder + " save");
}

INSTANTIATE_TEST_SUITE_P(Corpus, ImageConformance, ::testing::Values("camera", "formats"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace KIVLib
