// The camera makers' maker notes of the camera corpus, as the image document reads and saves them:
// every maker-note datum that exiv2 reports is read once under its key, finds its dictionary row
// where there is one, and shows exiv2's text; a save that changes one tag outside the maker note
// keeps every maker-note datum, or is refused with nothing written.
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"
#include "kivlib/image/KivImage.h"
#include "kivlib/io/KivResults.h"
#include "kivlib/registry/Exiv2Bridge.h"
#include "kivlib/registry/TagsRegNodeEnum.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivVarType.h"
#include "kivlib/values/ValueFactories.h"
#include "support/CliReaders.h"
#include "support/Corpus.h"
#include "support/FixtureImages.h"
#include "support/Figures.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace KIVLib {
namespace {

constexpr char kCorpusFolder[] = "camera";

// The dictionary's maker-note groups.
constexpr int kFirstMakerNoteGroup = 12;
constexpr int kLastMakerNoteGroup = 50;

// Maker-note datums whose text differs from exiv2's for a known reason. Most are texts that
// exiv2 makes with the help of other datums of the file: the registry prints a value by itself
// (for every tag it is given no other datum), so for these it shows what Exiv2 prints without
// that help, mostly the bare number.
struct ExplainedText
{
    const char* key;
    const char* cause;
};
// clang-format off
const ExplainedText kTextsFromOtherDatums[] = {
    {"Exif.CanonCs.LensType",        "lens told apart by the focal lengths and the model"},
    {"Exif.CanonFi.FileNumber",      "file number laid out by the camera model"},
    {"Exif.Nikon3.BarometerInfo",    "barometer value read by the model's layout"},
    {"Exif.NikonAf.AFPointsInFocus", "AF points laid out by the AF area mode"},
    {"Exif.NikonLd3.LensIDNumber",   "lens told apart by the whole lens data"},
    {"Exif.NikonLd4.LensIDNumber",   "lens told apart by the whole lens data"},
    {"Exif.Pentax.LensType",         "lens told apart by the lens information"},
    {"Exif.PentaxDng.LensType",      "lens told apart by the lens information"},
    {"Exif.Sony1.LensID",            "lens told apart by the model and the lens data"},
    {"Exif.Sony2.LensID",            "lens told apart by the model and the lens data"},
    // The value as the library holds it: a text value ends at its first zero byte.
    {"Exif.Casio2.FirmwareDate",     "ASCII datum with a zero byte inside: the text value keeps what comes before it"},
};
// clang-format on

// Enumerated rows whose datums come in another class than the row's, with a raw text that the
// row's class reads as other numbers.
const ExplainedText kRawTextsReadOtherwise[] = {
    {"Exif.Nikon3.ShootingMode", "Short datum held as a short, written in decimal; the row's undefined bytes read "
                                 "hexadecimal"},
};

const char* CauseIn(const ExplainedText* begin, const ExplainedText* end, const std::string& key)
{
    for (const ExplainedText* explained = begin; explained != end; ++explained) {
        if (key == explained->key)
            return explained->cause;
    }
    return nullptr;
}

const char* TextCause(const std::string& key)
{
    return CauseIn(std::begin(kTextsFromOtherDatums), std::end(kTextsFromOtherDatums), key);
}

// The files whose maker notes Exiv2 0.27.6 cannot write back as it read them, so that a save is
// refused (nothing is written), and why.
struct UnfaithfulFile
{
    const char* file;
    const char* cause;
};
// Exiv2 writes an Olympus2 maker note that it has to move (as a save does when the Exif IFD
// changes: there, by the derived ApertureValue that a file's first save writes; in
// p-sexift-Olympus2.jpg already by the Artist in IFD0) under an "OM SYSTEM" header, which it does
// not read again: every Olympus2 datum would be lost, with the datums of its sub-IFDs.
constexpr char kOlympus2Header[] = "Olympus2 maker note written back under an \"OM SYSTEM\" header that Exiv2 does "
                                   "not read: every Olympus2 datum would be lost";
constexpr char kCrwRecords[] = "Exiv2 writes only the Exif tags that CRW's own records hold: the Artist that the "
                               "save sets could not be written";
// clang-format off
const UnfaithfulFile kUnfaithfulRewrites[] = {
    {"p-sexift-CanonRaw.crw",                    kCrwRecords},
    {"p-sexift-FujiFilm.raf",                    "Exiv2 cannot write RAF images"},
    {"p-sexift-Olympus2.jpg",                    kOlympus2Header},
    {"p-sexift-Panasonic.rw2",                   "Exiv2 cannot write RW2 images"},
    {"p-slibex-olympus_makernote_variant_4.jpg", kOlympus2Header},
    {"p-spiexi-r_olympus.jpg",                   kOlympus2Header},
    {"x-IMGP0006-min.jpg",                       "the JPEG segments are damaged: Exiv2 reads the Exif data but refuses "
                                                 "to write the file (JPEG format error)"},
    {"x-exiv2-canon-powershot-s40.crw",          kCrwRecords},
    {"x-olympus-m.zuiko-12-45mm-f4-pro.exv",     kOlympus2Header},
    {"x-olympus-m.zuiko-17mm-f1.2-pro.exv",      kOlympus2Header},
};
// clang-format on

// Pointers into a damaged directory that Exiv2 could not read, so that no datum of it was read: a
// save drops the pointer, and the read-back allows it, since nothing readable is lost.
struct DroppedPointer
{
    const char* file;
    const char* key;
};
const DroppedPointer kDroppedPointers[] = {
    // The NikonPreview IFD is damaged (8224 entries); exiftool reports it as bad too.
    {"es-Nikon_COOLPIX_P1.jpg", "Exif.Nikon3.Preview"},
};

bool IsDroppedPointer(const std::string& file, const std::string& line)
{
    for (const DroppedPointer& dropped : kDroppedPointers) {
        if (file == dropped.file && line.compare(0, std::strlen(dropped.key), dropped.key) == 0)
            return true;
    }
    return false;
}

const char* RewriteCause(const std::string& file)
{
    for (const UnfaithfulFile& unfaithful : kUnfaithfulRewrites) {
        if (file == unfaithful.file)
            return unfaithful.cause;
    }
    return nullptr;
}

// Maker-note datums that hold a position in the file: a save moves the data, so their value may
// change (their type and count may not).
const std::set<std::string> kPositionDatums = {
    "Exif.Minolta.ThumbnailOffset",     "Exif.Nikon3.Preview",       "Exif.NikonPreview.JPEGInterchangeFormat",
    "Exif.OlympusCs.PreviewImageStart", "Exif.Pentax.PreviewOffset", "Exif.PentaxDng.PreviewOffset",
};

// Exiv2's group of a key text ("Exif.Nikon3.ShootingMode" gives "Nikon3").
std::string GroupOf(const std::string& key)
{
    const size_t first = key.find('.');
    const size_t second = first == std::string::npos ? first : key.find('.', first + 1);
    return second == std::string::npos ? std::string() : key.substr(first + 1, second - first - 1);
}

// Our group id of a camera maker's group (the MakerNote group itself is not one); 0 for others.
int MakerNoteGroupId(const std::string& group)
{
    int id = 0;
    if (!Exiv2GroupIdFromName(group.c_str(), id) || id < kFirstMakerNoteGroup || !Exiv2::ExifTags::isMakerGroup(group))
        return 0;
    return id;
}

// The maker-note records of an exiv2 listing.
std::vector<KivTest::ExifRecord> MakerNoteRecords(const std::vector<KivTest::ExifRecord>& records)
{
    std::vector<KivTest::ExifRecord> out;
    for (const KivTest::ExifRecord& record : records) {
        if (MakerNoteGroupId(GroupOf(record.key)) != 0)
            out.push_back(record);
    }
    return out;
}

// One maker-note datum as exiv2 lists it, and our key for it.
struct MakerNoteDatum
{
    KivTest::ExifRecord record;
    TagKey key = 0;
};

// `exiv2 -u -PExkyct`: what `exiv2 -pa` shows of the Exif data (key, type, count and the
// interpreted text), the tags that Exiv2 has no name for included, each line led by its tag
// number (a key text does not tell it: Nikon3 has two tags named Saturation).
std::vector<MakerNoteDatum> InterpretedMakerNote(const std::string& path, std::string& error)
{
    const std::vector<std::string> argv = {"exiv2", "-u", "-PExkyct", path[0] == '-' ? "./" + path : path};
    const KivTest::CommandResult run = KivTest::RunCommand(argv, 60);
    if (!run.started || !run.exited || run.timedOut)
        error = run.Describe(argv);
    // "0x0094 Exif.Nikon3.Saturation ...": the tag, then a line that the listing parser reads.
    std::vector<unsigned> tags;
    std::string listing;
    size_t start = 0;
    while (start < run.out.size()) {
        size_t end = run.out.find('\n', start);
        if (end == std::string::npos)
            end = run.out.size();
        std::string line = run.out.substr(start, end - start);
        unsigned tag = 0;
        char blank = 0;
        if (line.size() > 12 && std::sscanf(line.c_str(), "0x%4x%c", &tag, &blank) == 2 && blank == ' ' &&
            line.compare(7, 5, "Exif.") == 0) {
            tags.push_back(tag);
            line.erase(0, 7);
        }
        listing += line + "\n";
        start = end + 1;
    }
    const std::vector<KivTest::ExifRecord> records = KivTest::Exiv2Cli::ParseExifRecords(listing);
    if (records.size() != tags.size()) {
        error = "the listing of " + path + " does not read";
        return {};
    }
    std::vector<MakerNoteDatum> datums;
    for (size_t i = 0; i < records.size(); ++i) {
        const int group = MakerNoteGroupId(GroupOf(records[i].key));
        if (group != 0)
            datums.push_back({records[i], tags[i] | (static_cast<TagKey>(group | 0x200) << 16)});
    }
    return datums;
}

// The dictionary's row for a maker-note group and tag id: the later of two rows with one id.
const TagRow* DictionaryRow(int group, int tag)
{
    for (const TagGroupTable* table : kExifMakerNoteGroups) {
        if (table->id != group)
            continue;
        const TagRow* found = nullptr;
        for (size_t i = 0; i < table->rowCount; ++i) {
            if (table->rows[i].id == tag)
                found = &table->rows[i];
        }
        return found;
    }
    return nullptr;
}

// The values that the document read for each key of the maker-note groups, in the order read.
std::map<TagKey, std::vector<CKivPtr<CKivVar>>> MakerNoteEntries(const CKivMetadata& metadata)
{
    std::map<TagKey, std::vector<CKivPtr<CKivVar>>> entries;
    for (POSITION pos = metadata.FirstOfFamily(TagFamilyExif); pos != nullptr;
         metadata.NextOfFamily(pos, TagFamilyExif)) {
        const CKivMetadataEntry& entry = metadata.GetAt(pos);
        const char* group = Exiv2GroupNameFromId(TagKeyGroup(entry.GetKey()));
        if (group != nullptr && MakerNoteGroupId(group) != 0)
            entries[entry.GetKey()].push_back(entry.GetValue());
    }
    return entries;
}

// Whether the library has a value class for an Exiv2 type name ("Short" yes, "SShort" no).
bool HasValueClass(const std::string& typeName)
{
    KivTypeCode code = KivTypeInvalid;
    const Exiv2::TypeId id = Exiv2::TypeInfo::typeId(typeName);
    return CKivVarType::FromExivTypeId(static_cast<uint32_t>(id), code) && CreateValueForType(code);
}

// Whether both values hold the same numbers.
bool SameNumbers(const CKivVar& a, const CKivVar& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (int i = 0; i < a.GetCount(); ++i) {
        int32_t x = 0, y = 0;
        if (!a.GetLong(&x, i) || !b.GetLong(&y, i) || x != y)
            return false;
    }
    return true;
}

// Whether text is one of the texts that the row's own list gives.
bool IsOwnText(const CTagsRegNode* node, const CStringA& text)
{
    if (node == nullptr || !node->IsKindOf(KIV_RUNTIME_CLASS(CTagsRegNodeEnum)))
        return false;
    const auto* row = static_cast<const CTagsRegNodeEnum*>(node);
    for (POSITION pos = row->GetFirstValuePosition(); pos != nullptr;) {
        if (row->GetNextValue(pos).text == text)
            return true;
    }
    return false;
}

class MakerNoteCorpus : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); }

    CTagsRegistry m_registry;
};

TEST_F(MakerNoteCorpus, EveryMakerNoteDatumIsReadOnceFindsItsRowAndShowsExiv2sText)
{
    KIV_SKIP_WITHOUT_CORPUS(kCorpusFolder);
    KivTest::Figures figures;
    for (const std::string& path : KivTest::CorpusFiles(kCorpusFolder)) {
        const std::string file = KivTest::BaseName(path);
        SCOPED_TRACE(file);
        std::string error;
        const std::vector<MakerNoteDatum> datums = InterpretedMakerNote(path, error);
        ASSERT_TRUE(error.empty()) << error;
        if (datums.empty())
            continue;
        const CKivPtr<CKivImage> image = OpenImageFile(path.c_str());
        ASSERT_TRUE(image) << "exiv2 reads the file";
        ASSERT_EQ(image->ReadMetadata(), S_OK);
        figures.Add("files with maker notes");
        const CKivPtr<CKivMetadata> metadata = image->GetMetadata();
        ASSERT_TRUE(metadata);
        std::map<TagKey, std::vector<CKivPtr<CKivVar>>> entries = MakerNoteEntries(*metadata);
        std::map<TagKey, size_t> used;

        for (const MakerNoteDatum& datum : datums) {
            const KivTest::ExifRecord& record = datum.record;
            const TagKey key = datum.key;
            SCOPED_TRACE(record.key);
            figures.Add("maker-note datums");
            const int group = TagKeyGroup(key);
            CTagsRegNode* node = m_registry.FindNodeByKey(key);
            if (group >= kFirstMakerNoteGroup && group <= kLastMakerNoteGroup) {
                const TagRow* row = DictionaryRow(group, TagKeyTag(key));
                if (row != nullptr) {
                    ASSERT_NE(CTagsRegNodeTag::FromNode(node), nullptr);
                    EXPECT_STREQ(node->GetName(), row->name);
                    figures.Add("datums of dictionary rows");
                } else {
                    EXPECT_EQ(node, nullptr);
                }
            } else {
                EXPECT_EQ(node, nullptr) << "groups from 51 up have no rows";
            }

            // A datum of no bytes is not read, nor one of a type without a value class (signed
            // bytes and shorts) unless its row's class holds its numbers.
            std::vector<CKivPtr<CKivVar>>& values = entries[key];
            if (record.count == 0) {
                figures.Add("empty datums, not read");
                continue;
            }
            if (used[key] >= values.size() && !HasValueClass(record.typeName)) {
                figures.Add("datums of a type without value class, not read");
                continue;
            }
            ASSERT_LT(used[key], values.size()) << "the document read the datum";
            const CKivPtr<CKivVar> value = values[used[key]++];

            CStringA text;
            m_registry.FormatTagValue(text, key, value);
            const bool enumerated = node != nullptr && node->IsKindOf(KIV_RUNTIME_CLASS(CTagsRegNodeEnum));
            if (node != nullptr && !enumerated) {
                // A plain row shows its value's own text.
                figures.Add(record.value == text.GetString() ? "plain rows showing exiv2's text"
                                                             : "plain rows showing their own text");
                continue;
            }
            if (enumerated) {
                // What an export writes for the value reads back into the row as the same
                // numbers, or is refused (Pentax ModelID, a ushort row, holds camera numbers above
                // 65535 in long datums); never as other numbers.
                CTagsRegNodeTag* row = CTagsRegNodeTag::FromNode(node);
                CStringA raw;
                CKivPtr<CKivVar> parsed;
                if (row->ValueToText(value, raw) == 0 || row->ParseText(parsed, raw) == 0)
                    figures.Add("enumerated raw texts refused");
                else if (SameNumbers(*parsed, *value))
                    figures.Add("enumerated raw texts read back");
                else if (const char* cause =
                             CauseIn(std::begin(kRawTextsReadOtherwise), std::end(kRawTextsReadOtherwise), record.key))
                    figures.AddMismatch(cause);
                else
                    ADD_FAILURE() << "the raw text \"" << raw.GetString() << "\" reads back as other numbers";
            }
            if (record.value == text.GetString()) {
                figures.Add(enumerated ? "enumerated rows showing exiv2's text" : "unlisted tags showing exiv2's text");
            } else if (IsOwnText(node, text)) {
                figures.Add("own texts of the six rows");
            } else if (const char* cause = TextCause(record.key)) {
                figures.AddMismatch(cause);
            } else if (node == nullptr && record.value.empty()) {
                // Exiv2 prints the value as nothing; an unlisted tag then shows the value's text.
                figures.AddMismatch("exiv2 prints nothing, an unlisted tag shows its value's text");
            } else {
                ADD_FAILURE() << "shows \"" << text.GetString() << "\", exiv2 \"" << record.value << "\"";
                figures.AddMismatch("unexplained");
            }
        }
        // Nothing read twice, nothing that exiv2 does not report.
        for (const auto& [key, values] : entries)
            EXPECT_EQ(values.size(), used[key]) << std::hex << "key " << key << " read more often than exiv2 lists it";
    }
    figures.Report("maker-note texts");
}

// Sub-directories of an older Olympus maker note, which Exiv2 keeps as bytes: they point at their
// own data by its place in the Exif data, and a save that moves them moves those pointers with
// them (what the pointers aim at is compared through exiftool in MakerNotePointersTest).
const std::set<std::string> kBlocksWithPointers = {
    "Exif.Olympus.Equipment",       "Exif.Olympus.CameraSettings",  "Exif.Olympus.RawDevelopment",
    "Exif.Olympus.RawDevelopment2", "Exif.Olympus.ImageProcessing", "Exif.Olympus.FocusInfo",
};

// One datum line of `exiv2 -u -PEkycv`, compared: a position, and a block whose pointers move with
// it, keeps its type and count only.
std::string Comparable(const KivTest::ExifRecord& record)
{
    std::string text = record.key + " " + record.typeName + " " + std::to_string(record.count);
    if (kPositionDatums.count(record.key) == 0 && kBlocksWithPointers.count(record.key) == 0)
        text += " " + record.value;
    return text;
}

std::vector<std::string> ComparableMakerNote(const std::string& path, std::string& error)
{
    const KivTest::Exiv2Report report = KivTest::Exiv2Cli::ReadExif(path);
    if (!report.Ran())
        error = "exiv2 did not run on " + path;
    std::vector<std::string> lines;
    for (const KivTest::ExifRecord& record : MakerNoteRecords(report.records))
        lines.push_back(Comparable(record));
    return lines;
}

// Lines of a that b does not hold, in a's order (each line of b matches one of a).
std::vector<std::string> Missing(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::multiset<std::string> rest(b.begin(), b.end());
    std::vector<std::string> missing;
    for (const std::string& line : a) {
        const auto found = rest.find(line);
        if (found == rest.end())
            missing.push_back(line);
        else
            rest.erase(found);
    }
    return missing;
}

TEST_F(MakerNoteCorpus, ASaveOfAnotherTagKeepsEveryMakerNoteDatumOrWritesNothing)
{
    KIV_SKIP_WITHOUT_CORPUS(kCorpusFolder);
    KivTest::TempDir dir;
    KivTest::Figures figures;
    std::set<std::string> refused;
    const TagKey artist = GetTagsRegistry()->TagKeyFromPath("/Exif/Image/Artist");
    ASSERT_NE(artist, 0u);
    for (const std::string& path : KivTest::CorpusFiles(kCorpusFolder)) {
        const std::string file = KivTest::BaseName(path);
        SCOPED_TRACE(file);
        std::string error;
        const std::vector<std::string> before = ComparableMakerNote(path, error);
        ASSERT_TRUE(error.empty()) << error;
        if (before.empty())
            continue;
        const KivTest::Bytes original = KivTest::ReadFileBytes(path);
        const std::string saved = dir.Path("saved-" + file);
        HRESULT hr = E_FAIL;
        bool verified = false; // the save's read-back refused it
        {
            const CKivPtr<CKivImage> image = OpenImageFile(path.c_str());
            ASSERT_TRUE(image);
            ASSERT_EQ(image->ReadMetadata(), S_OK);
            ASSERT_TRUE(image->GetMetadata()->SetValueFromText(artist, "Maker-note corpus check"));
            hr = image->Save(saved.c_str());
            const std::vector<std::string>& problems = image->GetSaveProblems();
            verified = !problems.empty();
            if (verified) {
                std::printf("%s: save refused, %zu datums would not read back, first %s\n", file.c_str(),
                            problems.size(), problems.front().c_str());
            }
        }
        EXPECT_EQ(KivTest::ReadFileBytes(path), original) << "the file itself stays as it was";
        figures.Add("files with maker notes saved");
        if (hr != S_OK) {
            EXPECT_TRUE(hr == KIV_E_WRITE_FAILED || hr == KIV_E_WRITE_NOT_SUPPORTED) << std::hex << hr;
            std::FILE* written = std::fopen(saved.c_str(), "rb");
            EXPECT_EQ(written, nullptr) << "a refused save writes nothing";
            if (written != nullptr)
                std::fclose(written);
            EXPECT_NE(RewriteCause(file), nullptr) << "refused (" << std::hex << hr << ") but not listed";
            refused.insert(file);
            figures.AddMismatch(hr == KIV_E_WRITE_NOT_SUPPORTED ? "refused: format not writable"
                                : verified                      ? "refused by the read-back: rewrite not faithful"
                                                                : "refused: Exiv2 failed to write");
            continue;
        }
        const std::vector<std::string> after = ComparableMakerNote(saved, error);
        ASSERT_TRUE(error.empty()) << error;
        std::vector<std::string> lost = Missing(before, after);
        lost.erase(std::remove_if(lost.begin(), lost.end(),
                                  [&](const std::string& line) { return IsDroppedPointer(file, line); }),
                   lost.end());
        const std::vector<std::string> gained = Missing(after, before);
        for (const std::string& line : lost)
            ADD_FAILURE() << "lost or changed: " << line.substr(0, 200);
        for (const std::string& line : gained)
            ADD_FAILURE() << "gained: " << line.substr(0, 200);
        if (lost.empty() && gained.empty()) {
            figures.Add("maker notes kept whole");
            figures.Add("maker-note datums kept", static_cast<long>(before.size()));
        } else {
            figures.AddMismatch("saved with maker-note datums lost or changed");
        }
    }
    for (const UnfaithfulFile& unfaithful : kUnfaithfulRewrites)
        EXPECT_EQ(refused.count(unfaithful.file), 1u) << unfaithful.file << " is listed but was saved";
    figures.Report("maker-note saves");
}

} // namespace
} // namespace KIVLib
