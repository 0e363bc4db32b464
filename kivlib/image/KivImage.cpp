#include "kivlib/image/KivImage.h"

#include <climits>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "kivlib/dictionary/XmpPropertyMaps.h"
#include "kivlib/image/Exiv2Values.h"
#include "kivlib/image/Exiv2Verify.h"
#include "kivlib/io/KivResults.h"
#include "kivlib/registry/Exiv2Bridge.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/Conversions.h"
#include "kivlib/values/KivVarDates.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"
#include "kivlib/values/KivVarTexts.h"
#include "kivlib/values/ValueFactories.h"
#include "platform/atl/COleDateTime.h"
#include "platform/win32/FileApi.h"
#include "platform/win32/FileTime.h"

namespace KIVLib {
namespace {

// The file's time as local time, held as a date-time; 1899-12-30 when it does not convert.
COleDateTime LocalDateOf(const FILETIME& time)
{
    FILETIME local{};
    SYSTEMTIME fields{};
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &fields))
        return COleDateTime();
    return COleDateTime(fields);
}

// Exiv2's video containers are no images, and Exiv2 0.27.6 can loop for ever reading a broken one
// from memory (a RIFF header on an icon file does it).
// The values of Exiv2::ImageType (their headers do not stand alone in 0.27.6).
constexpr int kVideoTypes[] = {
    20, // riff
    21, // mkv
    22, // qtime
    24, // asf
};

// An unrecognised type also answers false, which leaves it to Exiv2 in Open to accept or refuse
// the bytes.
bool IsVideoType(int imageType)
{
    for (const int type : kVideoTypes) {
        if (type == imageType)
            return true;
    }
    return false;
}

CStringA ToCString(const std::string& text)
{
    // The length is passed along, so a zero byte inside the text does not cut it short.
    return CStringA(text.data(), static_cast<int>(text.size()));
}

// value, read for key from a datum: of the tag's class; when the datum's type is not the tag's
// and cannot be carried over, of the datum's own type. A tag that the registry does not list
// gets the datum's own type only when unlistedToo. Null when the datum yields no value.
CKivPtr<CKivVar> ValueOfDatum(TagKey key, const Exiv2RawValue& raw, bool unlistedToo)
{
    CKivPtr<CKivVar> value = CreateValueForTag(key);
    if (!value)
        return unlistedToo ? ReadRawValueOwnType(raw) : nullptr;
    if (ReadRawValue(*value, raw))
        return value;
    KivTypeCode code = KivTypeInvalid;
    if (KivTypeOfExiv2Type(raw.typeId, code) && code == value->GetType())
        return nullptr; // the tag's own type, and the value refuses the bytes
    return ReadRawValueOwnType(raw);
}

} // namespace

KIV_IMPLEMENT_RUNTIME_CLASS(CKivImage, CKivRefCounted)

CKivImage::CKivImage() : m_fileIo("") {}

CKivImage::~CKivImage()
{
    if (m_fileIo.IsOpen())
        m_fileIo.Close();
}

// Callers take 0 as "no such tag" and leave the entry out, so a missing registry drops the file
// facts and the aperture without an error.
TagKey CKivImage::KeyOfPath(const char* path)
{
    CTagsRegistryServer* registry = GetTagsRegistry();
    return registry != nullptr ? registry->TagKeyFromPath(path) : 0;
}

HRESULT CKivImage::Open(const char* path)
{
    // Checked before the path is set: the open file's path names the bytes it maps.
    if (m_fileIo.IsOpen())
        return KIV_E_ALREADY_OPEN;
    m_fileIo.SetPath(path);
    const HRESULT hr = m_fileIo.Open(1);
    if (FAILED(hr))
        return hr;
    try {
        const Exiv2::byte* data = m_fileIo.GetData();
        const long size = static_cast<long>(m_fileIo.GetSize());
        if (IsVideoType(Exiv2::ImageFactory::getType(data, size)))
            return KIV_E_IMAGE_NOT_OPEN;
        m_pImage.reset(Exiv2::ImageFactory::open(data, size).release());
    }
    catch (...) {
        return KIV_E_IMAGE_NOT_OPEN;
    }
    return m_pImage.get() != nullptr ? S_OK : KIV_E_NO_IMAGE;
}

void CKivImage::Close()
{
    m_pImage.reset();
    if (m_fileIo.IsOpen())
        m_fileIo.Close();
    // What the last read learnt of the Exiv2 image goes with it: an image opened again has read
    // nothing.
    m_bContainersRead = false;
    m_bContainersApplied = false;
    m_exifRead.Reset();
    m_iptcRead.Reset();
    m_exifGroupNames.clear();
}

HRESULT CKivImage::ReadMetadata()
{
    if (!m_fileIo.IsOpen() || m_pImage.get() == nullptr)
        return KIV_E_IMAGE_NOT_OPEN;
    m_pMetadata = nullptr;
    m_memFile = CxMemFile(m_fileIo.GetData(), m_fileIo.GetSize());
    if (m_memFile.Error())
        return KIV_E_MEMORY_FILE;
    m_exifRead.Reset();
    m_iptcRead.Reset();
    m_exifGroupNames.clear();
    m_bThumbnailSet = false;
    try {
        m_pMetadata.CreateInstance();
        AddFileFacts();
        m_bContainersRead = false;
        {
            const auto xmpLock = LockExiv2Xmp();
            m_pImage->readMetadata();
        }
        m_bContainersRead = true;
        if (!m_pImage->exifData().empty()) {
            ReadExif();
            ReadThumbnail();
            AddDerivedAperture();
        } else {
            m_exifRead.complete = true;
        }
        if (!m_pImage->iptcData().empty())
            ReadIptc();
        else
            m_iptcRead.complete = true;
        if (!m_pImage->xmpData().empty())
            ReadXmp();
    }
    catch (...) {
        return KIV_E_READ_FAILED;
    }
    return S_OK;
}

void CKivImage::AddFileFacts()
{
    CStringA name;
    CStringA extension;
    m_fileIo.GetFileName(name);
    m_fileIo.GetExtension(extension);
    const CStringA& path = m_fileIo.GetPath();
    // The path without the file name: the folder with its last "/".
    const CStringA location = path.Left(path.GetLength() - name.GetLength());

    struct TextFact
    {
        const char* path;
        const CStringA& text;
    };
    const TextFact texts[] = {
        {"/File/Main/FilePath", path},
        {"/File/Main/FileName", name},
        {"/File/Main/FileLocation", location},
        {"/File/Main/FileExtension", extension},
    };
    for (const TextFact& fact : texts) {
        const TagKey key = KeyOfPath(fact.path);
        if (key != 0)
            m_pMetadata->AddValueCopy(key, new CKivVarAscii(fact.text.GetString(), fact.text.GetLength()));
    }
    if (const TagKey key = KeyOfPath("/File/Main/FileSize"))
        m_pMetadata->AddValueCopy(key, new CKivVarLong(1, m_fileIo.GetSize()));

    struct TimeFact
    {
        const char* path;
        FILETIME time;
    };
    const TimeFact times[] = {
        {"/File/Main/DateCreation", m_fileIo.GetCreationTime()},
        {"/File/Main/DateLastAccess", m_fileIo.GetLastAccessTime()},
        {"/File/Main/DateLastWrite", m_fileIo.GetLastWriteTime()},
    };
    for (const TimeFact& fact : times) {
        const TagKey key = KeyOfPath(fact.path);
        if (key != 0)
            m_pMetadata->AddValueCopy(key, new CKivVarSysDateTime(LocalDateOf(fact.time)));
    }
}

void CKivImage::ReadExif()
{
    bool complete = true;
    std::vector<uint8_t> bytes;
    for (const Exiv2::Exifdatum& datum : m_pImage->exifData()) {
        const uint32_t id = (static_cast<uint32_t>(static_cast<uint16_t>(datum.ifdId())) << 16) | datum.tag();
        if (ReadExifDatum(datum, bytes)) {
            m_exifRead.read.push_back(id);
        } else {
            m_exifRead.skipped.push_back(id);
            complete = false;
        }
    }
    m_exifRead.complete = complete;
}

bool CKivImage::ReadExifDatum(const Exiv2::Exifdatum& datum, std::vector<uint8_t>& bytes)
{
    if (datum.size() <= 0)
        return false;
    int groupId = 0;
    const char* groupName = nullptr;
    if (!Exiv2GroupOfIfdId(datum.ifdId(), groupId, groupName))
        return false;
    m_exifGroupNames.try_emplace(groupId, groupName);
    Exiv2ValueBytes(datum.value(), bytes);
    const Exiv2RawValue raw{static_cast<uint32_t>(datum.typeId()), bytes.data(), bytes.size(), datum.count()};
    const TagKey key = datum.tag() | (static_cast<TagKey>((groupId & 0xFF) | 0x200) << 16);
    CKivPtr<CKivVar> value = ValueOfDatum(key, raw, true);
    if (!value)
        return false;
    m_pMetadata->AddEntry(key, value).SetModified(0);
    return true;
}

void CKivImage::ReadThumbnail()
{
    // A thumbnail of an earlier read that was never asked for would have replaced the
    // document's before this one.
    DecodeReadThumbnail();
    // The thumbnail that Exiv2's ExifThumbC gives, found in one pass: by the first Compression of
    // IFD1 (6 a JPEG, any other a TIFF, none when it holds no item), else a JPEG when IFD1 has a
    // JPEGInterchangeFormat. A JPEG's bytes are that datum's data area.
    static const int kThumbnailIfd = Exiv2::ExifKey("Exif.Thumbnail.Compression").ifdId();
    constexpr uint16_t kCompression = 0x0103;
    constexpr uint16_t kJpegFormat = 0x0201;
    const Exiv2::ExifData& exif = m_pImage->exifData();
    const Exiv2::Exifdatum* compression = nullptr;
    const Exiv2::Exifdatum* jpegFormat = nullptr;
    for (const Exiv2::Exifdatum& datum : exif) {
        if (datum.ifdId() != kThumbnailIfd)
            continue;
        if (compression == nullptr && datum.tag() == kCompression)
            compression = &datum;
        else if (jpegFormat == nullptr && datum.tag() == kJpegFormat)
            jpegFormat = &datum;
    }
    if (compression != nullptr ? compression->count() == 0 : jpegFormat == nullptr)
        return;
    CKivPtr<CKivThumbnail> thumbnail;
    Exiv2::DataBuf bytes;
    if (compression == nullptr || compression->toLong() == 6) {
        thumbnail = new CKivThumbnailCompressed();
        if (jpegFormat != nullptr)
            bytes = jpegFormat->dataArea();
    } else {
        thumbnail = new CKivThumbnailUncompressed();
        bytes = Exiv2::ExifThumbC(exif).copy();
    }
    if (bytes.pData_ == nullptr || bytes.size_ <= 0)
        return;
    m_thumbnailBytes.assign(bytes.pData_, bytes.pData_ + bytes.size_);
    m_pReadThumbnail = thumbnail;
}

void CKivImage::DecodeReadThumbnail() const
{
    if (!m_pReadThumbnail)
        return;
    const CKivPtr<CKivThumbnail> thumbnail = m_pReadThumbnail;
    const std::vector<uint8_t> bytes = std::move(m_thumbnailBytes);
    m_pReadThumbnail = nullptr;
    m_thumbnailBytes.clear();
    bool decoded = false;
    try {
        decoded = thumbnail->Decode(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    catch (...) {
    }
    if (decoded) {
        m_pThumbnail = thumbnail;
        m_bThumbnailHeld = true;
    }
}

CKivPtr<CKivThumbnail> CKivImage::GetThumbnail() const
{
    DecodeReadThumbnail();
    return m_pThumbnail;
}

// Computes the APEX aperture as 2 * log2(f-number): f/4 gives 2 * 2 = 4, and f/1 gives 0. An
// existing Aperture entry always wins.
void CKivImage::AddDerivedAperture()
{
    const TagKey apertureKey = KeyOfPath("/Exif/Photo/Aperture");
    const TagKey fNumberKey = KeyOfPath("/Exif/Photo/FNumber");
    if (apertureKey == 0 || fNumberKey == 0 || m_pMetadata->Find(apertureKey) != nullptr)
        return;
    const POSITION pos = m_pMetadata->Find(fNumberKey);
    if (pos == nullptr || !m_pMetadata->GetAt(pos).HasValue())
        return;
    const CKivPtr<CKivVar> value = m_pMetadata->GetAt(pos).GetValue();
    // The exact class is what makes the static_cast below valid; an FNumber stored with another
    // type may have come in as a different value class.
    if (!value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarRational)) || value->GetCount() == 0)
        return;
    const CKivURational item = static_cast<const CKivVarRational&>(*value).GetAt(0);
    // A zero denominator has no quotient and a zero numerator has no logarithm.
    if (item.numerator == 0 || item.denominator == 0)
        return;
    // Below f/1 the APEX value is negative, which the unsigned rational cannot hold.
    const double fNumber = item.ToDouble();
    if (!std::isfinite(fNumber) || fNumber < 1.0)
        return;
    const CKivURational aperture = DoubleToRational(2.0 * LogBase(2.0, fNumber), 1);
    m_pMetadata->AddValueCopy(apertureKey, new CKivVarRational(1, aperture));
}

void CKivImage::ReadIptc()
{
    bool complete = true;
    std::vector<uint8_t> bytes;
    for (const Exiv2::Iptcdatum& datum : m_pImage->iptcData()) {
        const uint32_t id = IptcDatumId(datum);
        TagKey key = 0;
        if (const CKivPtr<CKivVar> value = IptcDatumValue(datum, bytes, key)) {
            m_pMetadata->AddEntry(key, value).SetModified(0);
            m_iptcRead.read.push_back(id);
        } else {
            m_iptcRead.skipped.push_back(id);
            complete = false;
        }
    }
    m_iptcRead.complete = complete;
}

CKivPtr<CKivVar> CKivImage::IptcDatumValue(const Exiv2::Iptcdatum& datum, std::vector<uint8_t>& bytes, TagKey& key)
{
    if (datum.size() <= 0)
        return nullptr;
    Exiv2ValueBytes(datum.value(), bytes);
    const Exiv2RawValue raw{static_cast<uint32_t>(datum.typeId()), bytes.data(), bytes.size(), datum.count()};
    key = datum.tag() | (static_cast<TagKey>((datum.record() & 0xFF) | 0x300) << 16);
    return ValueOfDatum(key, raw, false);
}

TagKey CKivImage::XmpTagKey(uint8_t schemaIndex, const CStringA& propertyName)
{
    uint16_t id = kXmpUnlistedProperty;
    if (schemaIndex >= 1 && schemaIndex <= 16)
        LookupXmpPropertyIndex(
            schemaIndex, std::string_view(propertyName.GetString(), static_cast<size_t>(propertyName.GetLength())), id);
    return id | (static_cast<TagKey>((schemaIndex & 0xFF) | 0x400) << 16);
}

void CKivImage::ReadXmp()
{
    for (const Exiv2::Xmpdatum& datum : m_pImage->xmpData()) {
        // A property that the dictionary does not list (a schema outside it goes in group 0) is
        // named with its schema's prefix, "exif:NativeDigest", as the exports name it.
        int schemaIndex = 0;
        const std::string prefix = datum.groupName();
        LookupXmpSchemaIndex(prefix, schemaIndex);
        CStringA name = ToCString(datum.tagName());
        const TagKey key = XmpTagKey(static_cast<uint8_t>(schemaIndex), name);
        if (TagKeyTag(key) == kXmpUnlistedProperty)
            name = ToCString(prefix + ":" + datum.tagName());
        CKivPtr<CKivVar> value = CreateValueForTag(key);
        if (!value)
            value = new CKivVarXmpText();
        const Exiv2::Value& exivValue = datum.value();
        const std::string text = exivValue.toString();
        if (text.size() > static_cast<size_t>(INT_MAX))
            continue;
        const int length = static_cast<int>(text.size());
        if (value->GetType() == KivTypeXmpArray) {
            // The array reads its items from the Exiv2 value itself; it is kept even when empty.
            value->ReadRaw(reinterpret_cast<const uint8_t*>(&exivValue), length, static_cast<int>(datum.count()), 1);
        } else if (!value->ReadRaw(reinterpret_cast<const uint8_t*>(text.data()), length, length, 1)) {
            continue;
        }
        CKivMetadataEntry& entry = m_pMetadata->AddEntry(key, value);
        entry.SetName(name);
        entry.SetModified(0);
    }
}

// Needs only the mapping, so it can decode a file for which Exiv2 gave no image.
HRESULT CKivImage::DecodePicture(CxImage* picture)
{
    if (!m_fileIo.IsOpen())
        return KIV_E_IMAGE_NOT_OPEN;
    if (picture == nullptr)
        return E_POINTER;
    try {
        return picture->Decode(m_fileIo.GetData(), m_fileIo.GetSize(), CXIMAGE_FORMAT_UNKNOWN) ? S_OK
                                                                                               : KIV_E_DECODE_FAILED;
    }
    catch (...) {
        return KIV_E_DECODE_FAILED;
    }
}

void CKivImage::SetThumbnail(CKivPtr<CKivThumbnail> thumbnail)
{
    // A thumbnail read and not decoded yet would have been replaced by this one; only whether
    // the document held one counts.
    if (m_pReadThumbnail)
        DecodeReadThumbnail();
    m_pThumbnail = thumbnail;
    m_bThumbnailSet = static_cast<bool>(m_pThumbnail);
    if (m_pThumbnail)
        m_bThumbnailHeld = true;
}

CKivPtr<CKivImage> OpenImageFile(const char* path)
{
    return OpenImageFile(path, nullptr);
}

CKivPtr<CKivImage> CTagsRegistry::OpenImageFile(const char* path) const
{
    return KIVLib::OpenImageFile(path, nullptr);
}

CKivPtr<CKivImage> OpenImageFile(const char* path, HRESULT* failure)
{
    HRESULT unasked = S_OK;
    HRESULT& hr = failure != nullptr ? *failure : unasked;
    if (path == nullptr) {
        hr = E_INVALIDARG;
        return nullptr;
    }
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
        hr = HRESULT_FROM_WIN32(GetLastError());
        return nullptr;
    }
    try {
        CKivPtr<CKivImage> image;
        image.CreateInstance();
        hr = image->Open(path);
        if (FAILED(hr))
            return nullptr;
        return image;
    }
    catch (const std::bad_alloc&) {
        hr = E_OUTOFMEMORY;
    }
    catch (...) {
        hr = E_UNEXPECTED;
    }
    return nullptr;
}

} // namespace KIVLib
