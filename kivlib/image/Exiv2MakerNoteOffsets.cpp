#include "kivlib/image/Exiv2MakerNoteOffsets.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace KIVLib {
namespace {

constexpr uint16_t kMakeTag = 0x010F;
constexpr uint16_t kExifIfdPointer = 0x8769;
constexpr uint16_t kMakerNoteTag = 0x927C;
constexpr uint16_t kAsciiType = 2;
constexpr uint16_t kUndefinedType = 7;
// Bytes of a maker note's header, where its directory follows one.
constexpr uint32_t kNoteHeaderSize = 8;

// The maker notes that Exiv2 keeps as bytes and whose directories point by position: told by their
// header or, a note without one, by the make of its camera.
// clang-format off
constexpr struct
{
    const char* make;   // the first letters of the image's Make; null for any
    const char* header;
    size_t size;        // bytes of the header
    uint32_t directory; // where the directory begins in the note
} kPositionedNotes[] = {
//   make     header     size directory
    {nullptr, "Ricoh",    5,   kNoteHeaderSize},
    {nullptr, "RICOH",    5,   kNoteHeaderSize},
    {nullptr, "SANYO\0",  6,   kNoteHeaderSize},
    {"FLIR",  "",         0,   0},
};
// clang-format on
// The older Olympus layout, which Exiv2 decodes, its sub-directories kept as undefined datums.
constexpr char kOlympusHeader[] = "OLYMP\0";
constexpr size_t kOlympusHeaderSize = 6;

// Bytes of each TIFF type; 0 for a type that is none.
uint32_t TypeSize(uint16_t type)
{
    static constexpr uint8_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type < sizeof kSizes ? kSizes[type] : 0;
}

class Reader
{
public:
    Reader(const uint8_t* data, size_t size, bool bigEndian) : m_data(data), m_size(size), m_big(bigEndian) {}

    bool BigEndian() const { return m_big; }
    bool Has(uint64_t at, uint64_t count) const { return at <= m_size && count <= m_size - at; }
    uint16_t U16(size_t at) const
    {
        return m_big ? static_cast<uint16_t>(m_data[at] << 8 | m_data[at + 1])
                     : static_cast<uint16_t>(m_data[at + 1] << 8 | m_data[at]);
    }
    uint32_t U32(size_t at) const
    {
        const uint32_t b0 = m_data[at], b1 = m_data[at + 1], b2 = m_data[at + 2], b3 = m_data[at + 3];
        return m_big ? (b0 << 24 | b1 << 16 | b2 << 8 | b3) : (b3 << 24 | b2 << 16 | b1 << 8 | b0);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    bool m_big;
};

struct Entry
{
    uint16_t type = 0;
    uint64_t size = 0;  // bytes of its value
    uint32_t value = 0; // its value field: the position of a value of more than four bytes
    uint64_t field = 0; // where its value field lies
};

// The entry of tag in the directory at ifd.
std::optional<Entry> FindEntry(const Reader& reader, uint32_t ifd, uint16_t tag)
{
    if (!reader.Has(ifd, 2))
        return std::nullopt;
    const uint16_t count = reader.U16(ifd);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = uint64_t(ifd) + 2 + 12 * uint64_t(i);
        if (!reader.Has(at, 12))
            return std::nullopt;
        if (reader.U16(at) != tag)
            continue;
        Entry entry;
        entry.type = reader.U16(at + 2);
        entry.size = uint64_t(TypeSize(entry.type)) * reader.U32(at + 4);
        entry.value = reader.U32(at + 8);
        entry.field = at + 8;
        return entry;
    }
    return std::nullopt;
}

// The maker note's entry in the Exif directory, its value in exif.
std::optional<Entry> FindMakerNote(const uint8_t* exif, size_t size, bool& bigEndian)
{
    if (size < 8 || (std::memcmp(exif, "II*\0", 4) != 0 && std::memcmp(exif, "MM\0*", 4) != 0))
        return std::nullopt;
    bigEndian = exif[0] == 'M';
    const Reader reader(exif, size, bigEndian);
    const std::optional<Entry> pointer = FindEntry(reader, reader.U32(4), kExifIfdPointer);
    if (!pointer)
        return std::nullopt;
    std::optional<Entry> note = FindEntry(reader, pointer->value, kMakerNoteTag);
    if (!note || note->type != kUndefinedType || note->size <= 4 || !reader.Has(note->value, note->size))
        return std::nullopt;
    return note;
}

// Whether the Make in IFD0 of exif begins with prefix.
bool MakeBeginsWith(const uint8_t* exif, size_t size, bool bigEndian, const char* prefix)
{
    const Reader reader(exif, size, bigEndian);
    const std::optional<Entry> make = FindEntry(reader, reader.U32(4), kMakeTag);
    const size_t length = std::strlen(prefix);
    if (!make || make->type != kAsciiType || make->size < length)
        return false;
    const uint64_t at = make->size <= 4 ? make->field : make->value;
    return reader.Has(at, length) && std::memcmp(exif + at, prefix, length) == 0;
}

// Directories that a maker note's directory holds in the value of a tag, after a header of their own.
// clang-format off
constexpr struct
{
    const char* header;
    uint32_t size;      // bytes of the header
    uint32_t directory; // where the directory begins in the value
    bool bigEndian;     // its byte order, whatever the note's
} kNestedDirectories[] = {
    {"[Ricoh Camera Info]", 19, 20, true},
};
// clang-format on

// A pointer of a block's directory: its place in the block and its byte order.
struct Pointer
{
    uint32_t at;
    bool bigEndian;
};

// Appends the pointers of the directory at directory (within bytes, the block's, read by reader)
// and of the directories it holds (nested: whether it may hold any), when every one of them points
// into the block past the directory's entries.
bool AddDirectoryPointers(const Reader& reader, const uint8_t* bytes, const PositionedBlock& block, uint32_t directory,
                          bool nested, std::vector<Pointer>& pointers)
{
    if (!reader.Has(directory, 2))
        return false;
    const uint32_t count = reader.U16(directory);
    const uint64_t entriesEnd = uint64_t(directory) + 2 + 12 * uint64_t(count);
    if (count == 0 || !reader.Has(directory, entriesEnd - directory))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = directory + 2 + 12 * i;
        const uint16_t type = reader.U16(at + 2);
        if (TypeSize(type) == 0)
            return false; // a value of unknown size may or may not be a pointer
        const uint64_t size = uint64_t(TypeSize(type)) * reader.U32(at + 4);
        if (size <= 4)
            continue;
        const uint64_t target = reader.U32(at + 8);
        if (target < block.offset + entriesEnd || target - block.offset > block.length ||
            size > block.length - (target - block.offset))
            return false;
        pointers.push_back({at + 8, reader.BigEndian()});
        if (!nested)
            continue;
        const uint32_t value = static_cast<uint32_t>(target - block.offset);
        for (const auto& known : kNestedDirectories) {
            const Reader inner(bytes, block.length, known.bigEndian);
            if (size >= known.directory + 2 && std::memcmp(bytes + value, known.header, known.size) == 0 &&
                !AddDirectoryPointers(inner, bytes, block, value + known.directory, false, pointers))
                return false;
        }
    }
    return true;
}

// The pointers of the block's directories (their places relative to the block), when every one of
// them points into the block past the entries of its directory and there is at least one.
std::optional<std::vector<Pointer>> BlockPointers(const uint8_t* bytes, const PositionedBlock& block)
{
    const Reader reader(bytes, block.length, block.bigEndian);
    std::vector<Pointer> pointers;
    if (!AddDirectoryPointers(reader, bytes, block, block.directory, block.tag == 0, pointers) || pointers.empty())
        return std::nullopt;
    return pointers;
}

// Whether datum holds exactly the length bytes at bytes.
bool DatumHolds(const Exiv2::Exifdatum& datum, const uint8_t* bytes, uint32_t length)
{
    if (datum.typeId() != Exiv2::undefined || datum.size() != static_cast<long>(length))
        return false;
    std::vector<uint8_t> held(length);
    datum.copy(held.data(), Exiv2::littleEndian);
    return std::memcmp(held.data(), bytes, length) == 0;
}

void AddIfPositioned(const uint8_t* exif, const Exiv2::ExifData& container, PositionedBlock block,
                     std::vector<PositionedBlock>& blocks)
{
    const auto datum = container.findKey(Exiv2::ExifKey(block.key));
    if (datum == container.end() || !DatumHolds(*datum, exif + block.offset, block.length))
        return;
    if (BlockPointers(exif + block.offset, block))
        blocks.push_back(std::move(block));
}

} // namespace

bool FindJpegExifData(const uint8_t* data, size_t size, size_t& begin, size_t& length)
{
    static constexpr uint8_t kExifId[] = {'E', 'x', 'i', 'f', 0, 0};
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    size_t at = 2;
    while (size - at >= 4 && data[at] == 0xFF) {
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at; // a fill byte
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return false;
        const size_t segment = size_t(data[at + 2]) << 8 | data[at + 3];
        if (segment < 2 || segment > size - at - 2)
            return false;
        if (marker == 0xE1 && segment >= 2 + sizeof kExifId &&
            std::memcmp(data + at + 4, kExifId, sizeof kExifId) == 0) {
            begin = at + 4 + sizeof kExifId;
            length = segment - 2 - sizeof kExifId;
            return true;
        }
        at += 2 + segment;
    }
    return false;
}

std::vector<PositionedBlock> FindPositionedBlocks(const uint8_t* exif, size_t size, const Exiv2::ExifData& container)
{
    std::vector<PositionedBlock> blocks;
    bool bigEndian = false;
    const std::optional<Entry> note = FindMakerNote(exif, size, bigEndian);
    if (!note)
        return blocks;
    const uint8_t* header = exif + note->value;
    const auto decoded = container.findKey(Exiv2::ExifKey("Exif.MakerNote.Offset"));
    for (const auto& known : kPositionedNotes) {
        if (decoded == container.end() && note->size >= known.size &&
            std::memcmp(header, known.header, known.size) == 0 &&
            (known.make == nullptr || MakeBeginsWith(exif, size, bigEndian, known.make))) {
            PositionedBlock block;
            block.key = "Exif.Photo.MakerNote";
            block.offset = note->value;
            block.length = static_cast<uint32_t>(note->size);
            block.directory = known.directory;
            block.bigEndian = bigEndian;
            AddIfPositioned(exif, container, std::move(block), blocks);
            return blocks;
        }
    }
    if (decoded == container.end() || note->size < kNoteHeaderSize ||
        std::memcmp(header, kOlympusHeader, kOlympusHeaderSize) != 0)
        return blocks;
    // Exiv2 keeps the note's own byte order.
    const auto order = container.findKey(Exiv2::ExifKey("Exif.MakerNote.ByteOrder"));
    const bool noteBig = order != container.end() ? order->toString() == "MM" : bigEndian;
    const Reader reader(exif, size, noteBig);
    const uint32_t ifd = note->value + kNoteHeaderSize;
    if (!reader.Has(ifd, 2))
        return blocks;
    const uint16_t count = reader.U16(ifd);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = uint64_t(ifd) + 2 + 12 * uint64_t(i);
        if (!reader.Has(at, 12))
            break;
        const uint16_t tag = reader.U16(at);
        const uint32_t length = reader.U32(at + 4);
        const uint32_t value = reader.U32(at + 8);
        if (reader.U16(at + 2) != kUndefinedType || length <= 4 || !reader.Has(value, length))
            continue;
        PositionedBlock block;
        block.key = Exiv2::ExifKey(tag, "Olympus").key();
        block.tag = tag;
        block.offset = value;
        block.length = length;
        block.bigEndian = noteBig;
        AddIfPositioned(exif, container, std::move(block), blocks);
    }
    return blocks;
}

bool LocatePositionedBlock(const uint8_t* exif, size_t size, const PositionedBlock& block, uint32_t& offset)
{
    bool bigEndian = false;
    const std::optional<Entry> note = FindMakerNote(exif, size, bigEndian);
    if (!note)
        return false;
    std::optional<Entry> entry = note;
    if (block.tag != 0) {
        const Reader reader(exif, size, block.bigEndian);
        entry = FindEntry(reader, note->value + kNoteHeaderSize, block.tag);
        if (!entry || entry->type != kUndefinedType || !reader.Has(entry->value, entry->size))
            return false;
    }
    if (entry->size != block.length)
        return false;
    offset = entry->value;
    return true;
}

std::vector<uint8_t> MovePositionedBlock(const uint8_t* bytes, const PositionedBlock& block, uint32_t offset)
{
    std::vector<uint8_t> moved(bytes, bytes + block.length);
    const std::optional<std::vector<Pointer>> pointers = BlockPointers(bytes, block);
    if (!pointers)
        return moved;
    for (const Pointer& pointer : *pointers) {
        // Inside the block before, inside it after: the sum stays within 32 bits.
        const uint32_t target = Reader(bytes, block.length, pointer.bigEndian).U32(pointer.at) - block.offset + offset;
        for (int i = 0; i < 4; ++i) {
            const int shift = pointer.bigEndian ? 24 - 8 * i : 8 * i;
            moved[pointer.at + i] = static_cast<uint8_t>(target >> shift);
        }
    }
    return moved;
}

bool RestoreOlympusNoteVersion(const uint8_t* exif, size_t size, uint8_t* rebuilt, size_t rebuiltSize)
{
    bool bigEndian = false;
    const std::optional<Entry> note = FindMakerNote(exif, size, bigEndian);
    const std::optional<Entry> written = FindMakerNote(rebuilt, rebuiltSize, bigEndian);
    if (!note || !written || note->size < kNoteHeaderSize || written->size < kNoteHeaderSize)
        return false;
    const uint8_t* version = exif + note->value + kOlympusHeaderSize;
    uint8_t* writtenVersion = rebuilt + written->value + kOlympusHeaderSize;
    constexpr size_t kVersionSize = kNoteHeaderSize - kOlympusHeaderSize;
    if (std::memcmp(exif + note->value, kOlympusHeader, kOlympusHeaderSize) != 0 ||
        std::memcmp(rebuilt + written->value, kOlympusHeader, kOlympusHeaderSize) != 0 ||
        std::memcmp(version, writtenVersion, kVersionSize) == 0)
        return false;
    std::memcpy(writtenVersion, version, kVersionSize);
    return true;
}

bool RestoreSonyPreviewPointer(const uint8_t* file, size_t fileSize, size_t exifBegin, size_t exifLength, size_t scan,
                               uint8_t* head, size_t headSize, size_t headExifBegin, size_t headExifLength)
{
    static constexpr char kSonyHeader[] = "SONY DSC \0\0\0";
    constexpr size_t kSonyHeaderSize = 12;
    constexpr uint16_t kPreviewTag = 0x2001;
    // The preview entry of the Sony note in Exif data: its place and what it holds.
    struct Preview
    {
        size_t at = 0; // of the entry, within the Exif data
        Entry entry;
    };
    const auto findPreview = [&](const uint8_t* exif, size_t size, Preview& preview) {
        bool bigEndian = false;
        const std::optional<Entry> note = FindMakerNote(exif, size, bigEndian);
        if (!note || note->size < kSonyHeaderSize + 2 ||
            std::memcmp(exif + note->value, kSonyHeader, kSonyHeaderSize) != 0)
            return false;
        const Reader reader(exif, size, bigEndian);
        const std::optional<Entry> entry =
            FindEntry(reader, note->value + static_cast<uint32_t>(kSonyHeaderSize), kPreviewTag);
        if (!entry || entry->type != kUndefinedType)
            return false;
        preview.at = static_cast<size_t>(entry->field - 8);
        preview.entry = *entry;
        return true;
    };
    Preview original;
    Preview written;
    if (!findPreview(file + exifBegin, exifLength, original) ||
        !findPreview(head + headExifBegin, headExifLength, written))
        return false;
    // The file's preview lies wholly from the scan on; the rebuilt tag is empty.
    const uint64_t from = uint64_t(exifBegin) + original.entry.value;
    if (original.entry.size <= 4 || from < scan || from > fileSize || original.entry.size > fileSize - from ||
        written.entry.size != 0)
        return false;
    const uint64_t moved = uint64_t(headSize) + (from - scan) - headExifBegin;
    if (moved > UINT32_MAX)
        return false;
    const bool bigEndian = head[headExifBegin] == 'M';
    const auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            head[headExifBegin + at + i] = static_cast<uint8_t>(value >> (bigEndian ? 24 - 8 * i : 8 * i));
    };
    put32(written.at + 4, static_cast<uint32_t>(original.entry.size));
    put32(written.at + 8, static_cast<uint32_t>(moved));
    return true;
}

} // namespace KIVLib
