// The image document: one image file, mapped into memory for the document's whole life, the
// Exiv2 image built over those bytes, the metadata collection read from it and its Exif thumbnail.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>

#include "kivlib/image/Exiv2Verify.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/image/KivMetadataEntry.h"
#include "kivlib/image/KivThumbnail.h"
#include "kivlib/io/KivMemFileIo.h"
#include "kivlib/io/KivResults.h"
#include "kivlib/object/KivPtr.h"
#include "kivlib/object/KivRefCounted.h"
#include "kivlib/registry/TagKey.h"
#include "kivlib/registry/TagsRegistry.h"
#include "platform/atl/CSimpleArray.h"
#include "platform/atl/CStringA.h"
#include "platform/imaging/CxImage.h"
#include "platform/imaging/CxMemFile.h"
#include "platform/win32/WinTypes.h"

namespace KIVLib {

// Made by OpenImageFile, then read with ReadMetadata; callers go on only when it answers a code
// that is not a failure, and reach the entries through GetMetadata. The bytes are handed to Exiv2
// and the imaging kit in place, never copied; the mapping closes with Close or the destructor.
// No exception (Exiv2's or the run-time's) leaves any operation: each becomes the result code
// given below. Needs a live registry (CTagsRegistry) to read and save. Used by one thread at a
// time.
class CKivImage : public CKivRefCounted
{
    KIV_DECLARE_RUNTIME_CLASS(CKivImage)

    CKivImage();
    // Closes the file IO when it is open, then releases the Exiv2 image, the thumbnail and the
    // metadata.
    ~CKivImage() override;
    CKivImage(const CKivImage&) = delete;
    CKivImage& operator=(const CKivImage&) = delete;

    // ---- Opening and reading

    // Maps the file at path read-only (a name without "/" is joined to the current directory) and
    // builds the Exiv2 image over its bytes. The file IO's failure is answered unchanged;
    // KIV_E_IMAGE_NOT_OPEN when Exiv2 cannot open the bytes as an image (the file stays mapped
    // until the document dies); KIV_E_NO_IMAGE when Exiv2 gives no image object;
    // KIV_E_ALREADY_OPEN, nothing changed, when the file is open (Close it first).
    HRESULT Open(const char* path);
    // Deletes the Exiv2 image and closes the file IO; ReadMetadata, DecodePicture and Save then
    // answer KIV_E_IMAGE_NOT_OPEN.
    void Close();

    // Replaces the metadata by a new collection: the eight file facts, the Exif datums, the
    // derived aperture, the IPTC datasets that the registry lists and the XMP properties (keyed by
    // XmpTagKey, a schema outside the dictionary in group 0, and named by their property names;
    // one that the dictionary does not list with its schema's prefix, "exif:NativeDigest"); the
    // Exif thumbnail replaces the document's when it decodes, which it does when the thumbnail
    // is first asked for (GetThumbnail, Save), from the bytes taken now. The entries taken from
    // the file are clean; the file facts and the derived aperture are marked modified.
    //   KIV_E_IMAGE_NOT_OPEN  the file is not open (nothing changes)
    //   KIV_E_MEMORY_FILE     the imaging kit's memory file over the bytes is in error (metadata null)
    //   KIV_E_READ_FAILED     Exiv2 failed while reading; the metadata keeps the entries made
    //                         before the failure (at least the file facts)
    HRESULT ReadMetadata();

    // Decodes the whole image file into picture (the kit finds the format). KIV_E_IMAGE_NOT_OPEN
    // when the file is not open, E_POINTER for a null picture, KIV_E_DECODE_FAILED when the kit
    // cannot decode the bytes.
    HRESULT DecodePicture(CxImage* picture);

    // The property id of the XMP properties that the dictionary does not list: no row has it, so
    // such a property never takes the title of a listed one.
    static constexpr uint16_t kXmpUnlistedProperty = 0xFFFF;

    // The key of an XMP property: the schema index (the group: 1 to 16 for the dictionary's
    // schemas, 0 for any other) and the property's index in that schema's property map, or
    // kXmpUnlistedProperty for a name that the map does not hold and for any other index.
    static TagKey XmpTagKey(uint8_t schemaIndex, const CStringA& propertyName);

    // The path of the file the document opened (a name without "/" joined to the current
    // directory).
    const CStringA& GetPath() const { return m_fileIo.GetPath(); }
    // Exiv2's type of the open image (an Exiv2::ImageType: 1 JPEG, 4 TIFF, ...); 0 when none is
    // open.
    int GetImageType() const { return m_pImage ? static_cast<int>(m_pImage->imageType()) : 0; }

    // New references to the metadata and the thumbnail; null until read or set.
    CKivPtr<CKivMetadata> GetMetadata() const { return m_pMetadata; }
    void SetMetadata(CKivPtr<CKivMetadata> metadata) { m_pMetadata = metadata; }
    CKivPtr<CKivThumbnail> GetThumbnail() const;
    // The next save stores thumbnail as the Exif thumbnail; a null one removes the file's
    // thumbnail, once the document has held one. It replaces a thumbnail read and not decoded yet.
    void SetThumbnail(CKivPtr<CKivThumbnail> thumbnail);

    // ---- Saving and clearing

    // Writes the image, with the metadata applied, to path. Applies each modified Exif and IPTC
    // entry whose value differs from the file's datum of its key (the n-th entry of a key stands
    // for the n-th datum of that key), erases the datums of modified entries without a value, adds
    // the GPS defaults, and stores the thumbnail. A family without entries removes the datums that
    // the document read, and empties its container when that was every datum. Without a metadata
    // collection the containers are written as they stand (the clear command's road); a document
    // that was never read reads the file's metadata into them first, so that it is kept. Every
    // save applies the metadata to the file's datums: a document saved again starts from the file,
    // not from what the last save applied.
    // The rebuilt image goes to a temporary file beside path (the file that path links to), which
    // is then read back, mapped: every datum that the save wrote must read back as written, every
    // one it erased must be gone, and every one it did not mean to change must read back equal
    // (Exiv2 leaves out, with only a warning, a datum that does not fit the file). Only then is it renamed over path in one step, with the permission bits of the file
    // it replaces (a new file gets those of any file made now). On every failure nothing is left
    // at path but what was there, and no temporary file.
    //   KIV_E_IMAGE_NOT_OPEN       the document has no Exiv2 image
    //   KIV_E_WRITE_NOT_SUPPORTED  Exiv2 cannot write this format
    //   KIV_E_WRITE_FAILED         Exiv2 failed, or the rebuilt image would not hold what the
    //                              save wrote, or lose or change what it did not mean to change
    //   the platform's failures    what opening path for writing answers (a missing folder:
    //                              ERROR_PATH_NOT_FOUND; a folder or a read-only file:
    //                              ERROR_ACCESS_DENIED; the document's own file:
    //                              ERROR_SHARING_VIOLATION); path exists but is no regular file
    //                              (ERROR_FILE_INVALID); no temporary file in the folder; writing,
    //                              closing or renaming it (ERROR_DISK_FULL, ...)
    HRESULT Save(const char* path);
    // Save into path, the caller's own temporary file (made for this save, empty, beside the file
    // it will replace): the rebuilt image is written straight into it and checked there, with no
    // temporary file of the save's own and no rename; path keeps its permission bits. On every
    // failure path is left empty, for the caller to remove. path must be a regular file, not a
    // link (ERROR_FILE_INVALID); the other answers are Save's.
    HRESULT SaveIntoTempFile(const char* path);
    // Empties the Exiv2 image's Exif, IPTC and XMP containers when the document has a metadata
    // collection; the collection is not changed. The clear command then sets the metadata to
    // null and saves.
    void ClearMetadata();
    // Adds "/Exif/Gps/VersionID" 2.2.0.0 and "/Exif/Gps/MapDatum" "WGS-84", marked modified,
    // when the metadata holds an Exif GPS entry with a value but no entry of theirs. Called by Save.
    void AddGpsDefaults();
    // The Exiv2 key of an Exif entry: its tag and the Exiv2 name of its group (for a group of two
    // names, the one that the file's maker note uses). Throws Exiv2::Error for a null entry or a
    // group without an Exiv2 name; Save never asks for such a key.
    Exiv2::ExifKey MakeExifKey(const CKivMetadataEntry* entry) const;

    // Rebuild one container of the Exiv2 image from another with Exiv2's conversion; the target's
    // old content is dropped, the metadata collection is not changed. On an Exiv2 failure the
    // containers stay as they were.
    void CopyExifToXmp();
    void CopyXmpToExif();
    void CopyIptcToXmp();
    void CopyXmpToIptc();

    // Sets "/Exif/Photo/FocalLengthIn35mmFilm" to the focal length times factor, truncated, marked
    // modified. False, nothing changed, without metadata, for a factor not above 0.00001, without
    // a rational focal length, or when the product is not a number that the tag holds.
    bool SetFocalLengthIn35mm(double factor);

    // Why the last Save answered KIV_E_WRITE_FAILED after reading the rebuilt image back: one
    // line per key that would not read back as the save wrote it ("Exif.Photo.UserComment could
    // not be written: the Exif data would exceed 64 KB"), then one per key that would not read
    // back equal ("Exif.Olympus2.Quality would change"); empty after a save that wrote.
    const std::vector<std::string>& GetSaveProblems() const { return m_saveProblems; }
    // Why the last Save answered KIV_E_WRITE_FAILED or KIV_E_WRITE_NOT_SUPPORTED, in one line for
    // the user: the first datum that could not be written or would change or be lost
    // ("Exif.Olympus2.CameraSettings would be lost"), the format that cannot be written ("RAF
    // images cannot be written") or Exiv2's error. Empty after any other answer.
    const std::string& GetSaveFailure() const { return m_saveFailure; }

    // ---- Exchange formats (XML, text, Excel), defined with the formats in exchange/.
    //
    // An export writes its file whole or not at all: S_OK, or why it was not written (a file at
    // path then stays as it was). An import answers S_OK when it read a document of its format,
    // whatever it applied, and a failure (KIV_E_SOURCE_UNREADABLE, KIV_E_NOT_XML_DOCUMENT, ...,
    // exchange/ExchangeReport.h) with nothing changed when it did not. report, when given, gets
    // the failure's own words where the result has none, and the rows the import applied and
    // skipped; a caller saves the image only when the import applied a row. The forms without
    // a report are the same operations.

    HRESULT ExportXml(const char* path);
    HRESULT ExportXml(const char* path, ExchangeReport* report);
    HRESULT ExportXmlSelected(const char* path, CSimpleArray<TagKey> keys);
    HRESULT ImportXml(const char* path);
    HRESULT ImportXml(const char* path, ExchangeReport* report);
    HRESULT ExportText(const char* path);
    HRESULT ExportText(const char* path, ExchangeReport* report);
    HRESULT ExportTextSelected(const char* path, CSimpleArray<TagKey> keys);
    HRESULT ImportText(const char* path);
    HRESULT ImportText(const char* path, ExchangeReport* report);
    HRESULT ExportExcel(const char* path);
    HRESULT ExportExcel(const char* path, ExchangeReport* report);
    HRESULT ExportExcelSelected(const char* path, CSimpleArray<TagKey> keys);
    HRESULT ImportExcel(const char* path);
    HRESULT ImportExcel(const char* path, ExchangeReport* report);

private:
    // Which datums of a container the last read took into the metadata: IFD id and tag of an
    // Exif datum, record and dataset of an IPTC one, in container order.
    struct ReadState
    {
        std::vector<uint32_t> read;
        std::vector<uint32_t> skipped;
        bool complete = false; // every datum was read
        void Reset()
        {
            read.clear();
            skipped.clear();
            complete = false;
        }
    };

    // The key that the registry gives for path; 0 without a registry.
    static TagKey KeyOfPath(const char* path);

    void AddFileFacts();
    void ReadExif();
    // bytes: room for the datum's raw bytes, kept from datum to datum.
    bool ReadExifDatum(const Exiv2::Exifdatum& datum, std::vector<uint8_t>& bytes);
    void ReadThumbnail();
    // Decodes the thumbnail that the last read took, when it has not been; it replaces the
    // document's when it decodes.
    void DecodeReadThumbnail() const;
    void AddDerivedAperture();
    void ReadIptc();
    // The key and value of the entry that the reader makes of datum; null for a datum it skips
    // (one without bytes, one whose bytes its tag refuses), which is no entry's place.
    static CKivPtr<CKivVar> IptcDatumValue(const Exiv2::Iptcdatum& datum, std::vector<uint8_t>& bytes, TagKey& key);
    void ReadXmp();

    // The steps of Save: apply the metadata and let Exiv2 rebuild the image (changes: what the
    // save means to change); write the rebuilt image to the temporary file; read that file back
    // and check it against the containers as they were (before). Of a JPEG, Exiv2 rebuilds only
    // the segments before the scan (head, over the bytes before offset scan, with copies of the
    // containers), and the scan is written from the document's mapping; the Exiv2 image's own
    // containers are checked against and then take the head's (KeepAppliedContainers). Of any
    // other format, Exiv2 rebuilds the whole image from its own containers (head null), whose
    // copies are taken first (copies, copied).
    HRESULT SaveTo(const char* path, bool intoTempFile);
    HRESULT RebuildImage(Exiv2Containers& copies, bool& copied, Exiv2SaveChanges& changes,
                         std::unique_ptr<Exiv2::Image>& head, size_t& scan);
    // Exiv2 copies some maker-note blocks as bytes whose directories point into them by their
    // position in the Exif data (Exiv2MakerNoteOffsets.h): where the rebuild of a JPEG (its head, or
    // the whole file) moved one, its pointers are moved with it, the JPEG is rebuilt once more, and
    // changes names its key.
    void MovePositionedBlocks(Exiv2::Image& rebuilt, Exiv2SaveChanges& changes);
    // What Exiv2 does not write back of a maker note, set in a rebuilt JPEG as the file had it: an
    // older Olympus note's header version (RestoreOlympusNoteVersion) and, where the rebuild is the
    // head before the scan at scan (0: the whole file was rebuilt), a Sony note's pointer to its
    // preview after the scan (RestoreSonyPreviewPointer).
    void RestoreNoteFields(Exiv2::Image& rebuilt, size_t scan);
    HRESULT WriteRebuiltImage(const char* tempPath, Exiv2::Image* head, size_t scan);
    HRESULT CheckSavedImage(const char* tempPath, const Exiv2ContainersRef& before, const Exiv2SaveChanges& changes);
    void KeepAppliedContainers(Exiv2::Image* head);
    // Apply the metadata to the containers of image, the Exiv2 image or the JPEG's head.
    void ApplyExif(Exiv2::Image& image, Exiv2SaveChanges& changes);
    void ApplyThumbnail(Exiv2::ExifData& exif, Exiv2SaveChanges& changes);
    void ApplyIptc(Exiv2::Image& image, Exiv2SaveChanges& changes);
    bool IsWritableEntry(const CKivMetadataEntry& entry, int family) const;
    const char* ExifGroupName(int groupId) const;

    CKivMemFileIo m_fileIo;
    CKivPtr<CKivMetadata> m_pMetadata;
    mutable CKivPtr<CKivThumbnail> m_pThumbnail;
    // The bytes of the Exif thumbnail that the last read took and that are not decoded yet, and
    // the kind of thumbnail they make.
    mutable std::vector<uint8_t> m_thumbnailBytes;
    mutable CKivPtr<CKivThumbnail> m_pReadThumbnail;
    std::unique_ptr<Exiv2::Image> m_pImage;
    CxMemFile m_memFile;

    bool m_bContainersRead = false;        // the Exiv2 image's containers hold the file's metadata
    bool m_bContainersApplied = false;     // a save applied the metadata to them
    mutable bool m_bThumbnailHeld = false; // the document has held a thumbnail
    bool m_bThumbnailSet = false;          // SetThumbnail gave it one since the file was read
    ReadState m_exifRead;
    ReadState m_iptcRead;
    std::map<int, std::string> m_exifGroupNames; // the Exiv2 group name the file uses per group id
    std::vector<std::string> m_saveProblems;
    std::string m_saveFailure;
};

// Creates a document and opens the file at path; null when the file does not exist (nothing is
// created) or the document cannot open it (its destructor closes what it opened). Also reached
// through a registry handle (CTagsRegistry::OpenImageFile).
CKivPtr<CKivImage> OpenImageFile(const char* path);
// The same, for a caller that needs the reason: failure (when not null) gets S_OK with a
// document; else E_INVALIDARG for no path, the platform's error for a path without attributes,
// Open's failure, or E_OUTOFMEMORY.
CKivPtr<CKivImage> OpenImageFile(const char* path, HRESULT* failure);

} // namespace KIVLib
