// The mismatches between the image document and the independent readers on the corpus that are
// understood: each cause with the reason it is no fault of ours, the tags of the file's layout
// that a rewrite moves, and the files whose mismatch is one of a kind. The conformance test
// counts every mismatch under its cause; a mismatch that fits none of these fails it.
#pragma once

#include <cstddef>
#include <iterator>

namespace KIVLib {
namespace Conformance {

enum class Mismatch {
    // Reading: an Exif datum of Exiv2 against our entry of its key.
    TextAfterZero,
    CommentWithoutCharset,
    DateTimeNotADate,
    UnlistedTypeWithoutClass,
    ItemsDoNotFitRow,
    Exiv2CannotRead,
    // Saving: the saved file against the original.
    FormatNotWritable,
    Exiv2CannotRewrite,
    SaveRefused,
    SaveRefusedForDanglingPointer,
    LayoutMoved,
    ThumbnailReencoded,
    MakerNoteRebuilt,
    PointersMovedWithBlock,
    XmpPacketRewritten,
    StripTagsDropped,
    DanglingPointerDropped,
    DataBeyondFile,
    EmptyXmpDropped,
    NewExiv2Error,
    NewExiftoolError,
    Count
};

struct KnownCause
{
    Mismatch cause;
    const char* name;   // as the figures print it
    const char* reason; // why it is no fault of ours
    bool perFile;       // explained only for the files listed in kKnownFiles
};

// clang-format off
constexpr KnownCause kKnownCauses[] = {
    {Mismatch::TextAfterZero, "text after its first zero", "an ASCII datum (or an ASCII user comment) holds other bytes "
     "after its first zero: our text ends at the first zero, as Exif's ASCII type does; an unchanged entry is never "
     "written, so the file keeps the bytes", false},
    {Mismatch::CommentWithoutCharset, "user comment without a known character set", "the user comment's first eight "
     "bytes are not \"ASCII\", \"JIS\" or \"UNICODE\" (most often eight zeros, the undefined set, before blanks or "
     "zeros): the comment value refuses it, so the datum is not read; the file keeps it", false},
    {Mismatch::DateTimeNotADate, "date-time that is no date", "an Exif date-time whose text is not a date in the form "
     "YYYY:MM:DD HH:MM:SS (blanks, zeros, ISO or other layouts): the date-time value refuses it, so the datum is not "
     "read; the file keeps it", false},
    {Mismatch::UnlistedTypeWithoutClass, "unlisted tag of a type without a value class", "a tag the registry does not "
     "list, of an Exiv2 type for which no value class exists (SByte, SShort, Float, Double, IFD, or an id outside "
     "TIFF's): the reader has nothing to read it into", false},
    {Mismatch::ItemsDoNotFitRow, "listed tag whose items do not fit its row", "the datum's type is not the row's, its "
     "items do not fit the row's type (negative SShort items under an unsigned Short row) and its own type has no "
     "value class (SShort, or an id outside TIFF's in a damaged maker note): not read", false},
    {Mismatch::Exiv2CannotRead, "file Exiv2 cannot read", "Exiv2 itself cannot open the file or read its metadata; "
     "the document refuses it the same way", true},
    {Mismatch::FormatNotWritable, "format Exiv2 cannot write", "Exiv2 reads but cannot write the format's Exif data "
     "(raw formats such as MRW, RAF, RW2): Save answers KIV_E_WRITE_NOT_SUPPORTED", false},
    {Mismatch::Exiv2CannotRewrite, "file Exiv2 cannot rewrite", "Exiv2 itself fails to write the file's metadata back "
     "unchanged (a damaged JPEG structure): Save answers KIV_E_WRITE_FAILED and writes nothing", false},
    {Mismatch::SaveRefused, "save refused by the read-back check", "Exiv2 would rebuild the file with datums lost or "
     "changed that the save did not mean to change: Save answers KIV_E_WRITE_FAILED and writes nothing", true},
    {Mismatch::SaveRefusedForDanglingPointer, "save refused for a pointer to an unread directory", "the read-back "
     "check refuses a rebuild that drops a pointer whose directory Exiv2 could not read in the original (it holds no "
     "datum): Save answers KIV_E_WRITE_FAILED and writes nothing", false},
    {Mismatch::LayoutMoved, "place in the file moved", "the value is an offset or a pointer into the file: a rewrite "
     "lays the file out anew", false},
    {Mismatch::ThumbnailReencoded, "thumbnail encoded again", "every save encodes the JPEG thumbnail again at quality "
     "50, so its length changes, and Exiv2 adds the thumbnail's Compression (6) when it was missing", false},
    {Mismatch::MakerNoteRebuilt, "maker note rebuilt", "Exiv2 decodes the maker note into its tags and writes it anew "
     "from them, so the maker note's raw bytes change (its tags are compared one by one)", false},
    {Mismatch::PointersMovedWithBlock, "maker-note block moved with its pointers", "a maker-note block that Exiv2 "
     "copies as bytes points at its own data by its place in the Exif data (a Ricoh, Sanyo or FLIR note that Exiv2 "
     "does not decode, an older Olympus note's sub-directories): the save moves those pointers with the block, so its "
     "bytes differ in them (what they aim at is compared through exiftool in MakerNotePointersTest)", false},
    {Mismatch::XmpPacketRewritten, "XMP packet serialised anew", "Image.XMLPacket holds the XMP packet, which Exiv2 "
     "serialises anew from the XMP properties (those are compared one by one)", false},
    {Mismatch::StripTagsDropped, "strip tags left out of a JPEG-like file", "Exiv2 leaves the IFD0 tags that describe "
     "TIFF strips (PhotometricInterpretation, RowsPerStrip, StripByteCounts, JPEGInterchangeFormatLength) out of the "
     "Exif data of JPEG, PSD and PNG files", false},
    {Mismatch::DanglingPointerDropped, "pointer to an unread directory dropped", "the pointer leads to a directory that "
     "Exiv2 could not read in the original (it holds no datum), so Exiv2 drops the pointer on rewrite", false},
    {Mismatch::DataBeyondFile, "offsets to data beyond the end of the file dropped", "a cut-down file whose strips "
     "or tiles lie beyond its end: Exiv2 has no data to copy for them and drops their offsets", true},
    {Mismatch::EmptyXmpDropped, "empty XMP value dropped", "Exiv2 does not write an XMP property without a value",
     false},
    {Mismatch::NewExiv2Error, "new exiv2 error", "exiv2 -pa reports an error on the saved file that it did not report "
     "on the original", true},
    {Mismatch::NewExiftoolError, "new exiftool error", "exiftool -validate reports an error on the saved file that it "
     "did not report on the original", true},
};
// clang-format on
static_assert(std::size(kKnownCauses) == static_cast<size_t>(Mismatch::Count), "one row per cause");

constexpr bool CausesInOrder()
{
    for (size_t i = 0; i < std::size(kKnownCauses); ++i) {
        if (static_cast<size_t>(kKnownCauses[i].cause) != i)
            return false;
    }
    return true;
}
static_assert(CausesInOrder(), "the rows in the order of Mismatch");

// The tags whose value is a place in the file; a rewrite gives them new values. A group of "*"
// stands for every group that is not a maker note's.
struct LayoutTag
{
    const char* group; // Exiv2's group name
    const char* tag;   // Exiv2's tag name
};

// clang-format off
constexpr LayoutTag kLayoutTags[] = {
//   group           tag
    {"*",            "StripOffsets"},
    {"*",            "TileOffsets"},
    {"*",            "JPEGInterchangeFormat"},
    {"*",            "SubIFDs"},
    {"*",            "ExifTag"},
    {"*",            "GPSTag"},
    {"*",            "InteroperabilityTag"},
    {"MakerNote",    "Offset"},
    {"Nikon3",       "Preview"},
    {"NikonPreview", "JPEGInterchangeFormat"},
    {"Minolta",      "ThumbnailOffset"},
    {"SonyMinolta",  "ThumbnailOffset"},
    {"Sony1",        "MinoltaMakerNote"},
    {"Sony2",        "MinoltaMakerNote"},
    {"Pentax",       "PreviewOffset"},
    {"OlympusCs",    "PreviewImageStart"},
};
// clang-format on

// The maker-note blocks that Exiv2 copies as bytes and whose pointers to their own data a save
// moves with them; Photo.MakerNote only where Exiv2 does not decode the note.
// clang-format off
constexpr LayoutTag kBlocksWithPointers[] = {
//   group      tag
    {"Photo",   "MakerNote"},
    {"Olympus", "Equipment"},
    {"Olympus", "CameraSettings"},
    {"Olympus", "RawDevelopment"},
    {"Olympus", "RawDevelopment2"},
    {"Olympus", "ImageProcessing"},
    {"Olympus", "FocusInfo"},
};
// clang-format on

// The pointers to directories, with the group that the directory's datums fall in.
struct PointerTag
{
    const char* group;
    const char* tag;
    const char* target;
};

// clang-format off
constexpr PointerTag kPointerTags[] = {
//   group      tag                    target group
    {"Image",  "ExifTag",             "Photo"},
    {"Image",  "GPSTag",              "GPSInfo"},
    {"Photo",  "InteroperabilityTag", "Iop"},
    {"Nikon3", "Preview",             "NikonPreview"},
    {"Sony1",  "MinoltaMakerNote",    "SonyMinolta"},
    {"Sony2",  "MinoltaMakerNote",    "SonyMinolta"},
};
// clang-format on

// Files whose mismatch is one of a kind (the causes marked perFile).
struct KnownFile
{
    const char* file; // the corpus file's name
    Mismatch cause;
    const char* reason;
};

// clang-format off
constexpr KnownFile kKnownFiles[] = {
    {"p-sexift-KyoceraRaw.raw", Mismatch::Exiv2CannotRead, "a Kyocera raw file: no image type that Exiv2 knows"},
    {"x-exiv2-bug841.png", Mismatch::Exiv2CannotRead, "a damaged PNG chunk: Exiv2 fails to read the image data"},
    {"x-h02.psd", Mismatch::Exiv2CannotRead, "damaged Photoshop resources: Exiv2 reports corrupted image metadata"},
    {"p-sexift-Olympus2.jpg", Mismatch::SaveRefused, "Exiv2 loses the Olympus2 maker note's sub-directories "
     "(CameraSettings, Equipment, ...) when it writes the maker note anew"},
    {"p-slibex-olympus_makernote_variant_4.jpg", Mismatch::SaveRefused, "the same Olympus2 maker-note loss"},
    {"p-spiexi-r_olympus.jpg", Mismatch::SaveRefused, "the same Olympus2 maker-note loss"},
    {"x-olympus-m.zuiko-12-45mm-f4-pro.exv", Mismatch::SaveRefused, "the same Olympus2 maker-note loss"},
    {"x-olympus-m.zuiko-17mm-f1.2-pro.exv", Mismatch::SaveRefused, "the same Olympus2 maker-note loss, and "
     "OlympusRd.WhiteBalanceValue"},
    {"x-exiv2-bug937.jpg", Mismatch::SaveRefused, "two XMP namespaces share the prefix MicrosoftPhoto (.../photo/1.0/ "
     "and .../photo/1.0), each with a Rating: Exiv2 writes back only one of them"},
    {"p-sexift-CanonRaw.crw", Mismatch::SaveRefused, "a Canon CRW file: Exiv2 writes only the Exif tags that CRW's "
     "own records hold (Make, Model, DateTimeOriginal, ...), so the derived ApertureValue could not be written; "
     "exiv2 -M leaves it out too"},
    {"x-exiv2-canon-powershot-s40.crw", Mismatch::SaveRefused, "the same CRW file limits"},
    {"x-IMG_1361.dng", Mismatch::SaveRefused, "a cut-down DNG whose SubImage1 tiles lie beyond the end of the file: "
     "Exiv2 would write their offsets as 0 (when the save goes ahead, the two rows below)"},
    {"x-IMG_1361.dng", Mismatch::DataBeyondFile, "a cut-down DNG whose SubImage1 tiles lie beyond the end of the "
     "file (exiv2 warns of each on the original)"},
    {"x-IMG_1361.dng", Mismatch::NewExiv2Error, "a cut-down DNG whose SubImage1 tiles lie beyond the end of the file "
     "(exiv2 warns of each on the original): Exiv2 writes their offsets as 0, which it then reports out of bounds"},
};
// clang-format on

inline const KnownCause& CauseOf(Mismatch cause)
{
    return kKnownCauses[static_cast<size_t>(cause)];
}

} // namespace Conformance
} // namespace KIVLib
