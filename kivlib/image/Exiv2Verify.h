// The check that a save makes before it puts the rebuilt image in place: the rebuilt image, read
// back, must hold what the save wrote and still hold every Exif, IPTC and XMP datum that the save
// did not mean to change. Exiv2 damages some maker notes when it rebuilds them, and leaves out
// datums that do not fit the file; such a rebuild must never replace a good file.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>

namespace KIVLib {

// What a save means to change.
struct Exiv2SaveChanges
{
    std::set<std::string> exifKeys; // Exif keys whose datums were set, added or erased
    std::set<std::string> iptcKeys; // the same for IPTC
    bool exifCleared = false;       // the Exif container was emptied
    bool iptcCleared = false;       // the IPTC container was emptied
    bool thumbnailChanged = false;  // the Exif thumbnail was replaced or erased
    // The containers as the save left them, which the rebuild was made from: under the keys
    // above, the rebuilt image must hold their datums. Null: those keys are not checked.
    const Exiv2::ExifData* exifWritten = nullptr;
    const Exiv2::IptcData* iptcWritten = nullptr;
    // The file's XMP packet when Exiv2 cannot decode it, which the save writes back as it is: the
    // rebuilt image must hold it unchanged. Null for none.
    const std::string* keptXmpPacket = nullptr;
};

// The three containers of an image as they were before the save applied anything.
struct Exiv2Containers
{
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
};

// The same containers where they are: a copy, or an image's own that the save left as they were.
struct Exiv2ContainersRef
{
    Exiv2ContainersRef(const Exiv2Containers& containers)
        : exif(containers.exif), iptc(containers.iptc), xmp(containers.xmp)
    {
    }
    Exiv2ContainersRef(const Exiv2::ExifData& exifData, const Exiv2::IptcData& iptcData, const Exiv2::XmpData& xmpData)
        : exif(exifData), iptc(iptcData), xmp(xmpData)
    {
    }
    const Exiv2::ExifData& exif;
    const Exiv2::IptcData& iptc;
    const Exiv2::XmpData& xmp;
};

// The key of an Exif datum without its text: its IFD id (high 16 bits) and the tag whose key it
// has (Exiv2 gives a few maker-note tags the name, and so the key, of an earlier tag of their
// group). Two datums have the same Exiv2 key exactly when they have the same id.
uint32_t ExifDatumId(int ifdId, uint16_t tag);

// The same for an IPTC datum: its record (high 16 bits) and dataset.
inline uint32_t IptcDatumId(const Exiv2::Iptcdatum& datum)
{
    return (static_cast<uint32_t>(datum.record()) << 16) | datum.tag();
}

// Compares before with the containers of after (an image whose metadata has been read) and
// appends to problems one line for each key whose datums do not read back equal ("Exif.Image.Make
// would change", "... would be lost", "... would be repeated"). A datum is left out of the
// comparison when changes names its key or its container, when it lies in the Thumbnail group and
// the thumbnail changed, and when Exiv2 rebuilds it with the file: the maker note's raw bytes when
// Exiv2 decoded the maker note into its groups, the maker note's own position datums, the IFD0
// tags that Exiv2 drops from the Exif data of files that are not TIFF-based, the XMP packet tag,
// a TIFF's IPTC-NAA tag (its datasets are compared as IPTC datums), and empty XMP values. The
// offsets and
// pointers of the file's layout may take new values, but must stay, with their type, count and
// data where Exiv2 holds it; only a pointer to a directory that gave no datums, or holds none after
// the save, may go. The Photoshop image resources of IFD0 are compared by what they hold (every
// resource but the IPTC one, whose datasets are compared as IPTC datums), not by their bytes,
// which Exiv2 rebuilds when it writes IPTC. True when nothing differs. Throws what Exiv2 throws.
bool KeepsUnchangedDatums(const Exiv2ContainersRef& before, Exiv2::Image& after, const Exiv2SaveChanges& changes,
                          std::vector<std::string>& problems);

// Compares, under each key that changes names, the datums of after with those of the written
// containers of changes (the offsets and pointers of the file's layout as KeepsUnchangedDatums
// compares them), and appends one line for each key that does not read back as written
// ("Exif.Photo.UserComment could not be written", "... could not be erased"). A lost Exif datum
// of a file that keeps its Exif data in one segment of at most 64 KB (JPEG, PNG, PSD, ...) is
// named with that reason when the written Exif data would not fit it: Exiv2 then leaves its
// largest datums out. Exiv2's own datums of the maker note's position are not compared. True when
// nothing differs. Throws what Exiv2 throws.
bool HoldsWrittenDatums(Exiv2::Image& after, const Exiv2SaveChanges& changes, std::vector<std::string>& problems);

// Whether after holds the XMP packet that changes keeps (Exiv2 could not decode it), byte for
// byte; otherwise appends "the XMP packet would be lost" (or "... would change"). True when the
// save keeps none. Throws what Exiv2 throws.
bool KeepsXmpPacket(Exiv2::Image& after, const Exiv2SaveChanges& changes, std::vector<std::string>& problems);

// Opens size bytes at data as an image, reads its metadata and answers HoldsWrittenDatums,
// KeepsUnchangedDatums and KeepsXmpPacket (their lines in that order). An image that Exiv2
// cannot open or read gives false with the reason in problems. Throws nothing.
bool VerifyRebuiltImage(const Exiv2ContainersRef& before, const Exiv2::byte* data, long size,
                        const Exiv2SaveChanges& changes, std::vector<std::string>& problems);

} // namespace KIVLib
