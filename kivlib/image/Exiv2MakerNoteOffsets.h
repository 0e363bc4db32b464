// Maker-note blocks whose directories point at their own data by the position in the Exif data (from
// the TIFF header on), which Exiv2 copies as bytes when it rewrites a JPEG's Exif data: the maker
// notes that Exiv2 does not decode of Ricoh and Sanyo cameras and of FLIR cameras (a directory
// without a header, told by the Make), and the directories that an Olympus maker note of the older
// layout ("OLYMP\0") keeps in undefined tags (Equipment, CameraSettings, ...). When the rewrite
// moves such a block, its pointers still aim where the block was, and every reader but Exiv2 takes
// other bytes for those tags. These functions find such blocks and give their bytes with the
// pointers moved along. They read only within the sizes they are given and throw nothing but what
// Exiv2 throws (std::bad_alloc aside).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>

namespace KIVLib {

// A block of Exif data that holds a directory pointing into the block by position.
struct PositionedBlock
{
    std::string key;        // the datum that holds it: "Exif.Photo.MakerNote", "Exif.Olympus.Equipment"
    uint16_t tag = 0;       // its tag in the maker note's directory; 0 for the maker note itself
    uint32_t offset = 0;    // where it begins in the Exif data
    uint32_t length = 0;    // its size in bytes
    uint32_t directory = 0; // where its directory begins within it
    bool bigEndian = false; // the byte order of its directory (a sub-block's is the note's)
};

// Where the Exif data (the TIFF header on) of a JPEG's first Exif APP1 segment lies among the
// segments before the scan: begin and length within data. False when there is none.
bool FindJpegExifData(const uint8_t* data, size_t size, size_t& begin, size_t& length);

// The blocks of exif (Exif data as a file holds it) that Exiv2 copies as bytes and whose every
// pointer lies inside the block, each equal to its datum in container (the datums that will be
// written: a block the save changes is not among them). Empty when there are none.
std::vector<PositionedBlock> FindPositionedBlocks(const uint8_t* exif, size_t size, const Exiv2::ExifData& container);

// Where block lies in exif (rebuilt Exif data): offset, when the tag that holds it is found with the
// same length.
bool LocatePositionedBlock(const uint8_t* exif, size_t size, const PositionedBlock& block, uint32_t& offset);

// The block's bytes (block.length of them) with each pointer of its directory moved by the distance
// from block.offset to offset.
std::vector<uint8_t> MovePositionedBlock(const uint8_t* bytes, const PositionedBlock& block, uint32_t offset);

// Exiv2 writes an Olympus maker note of the older layout under its own header, "OLYMP\0" with the
// version 1, whatever version the file's note had (2 in some cameras' files): where rebuilt (Exif
// data) holds the note of exif (the file's Exif data) under another version, rebuilt's version bytes
// are set to the file's. True when they were.
bool RestoreOlympusNoteVersion(const uint8_t* exif, size_t size, uint8_t* rebuilt, size_t rebuiltSize);

// A Sony maker note's preview (tag 0x2001) lies after a JPEG's scan, out of the Exif data: Exiv2
// reads the tag as empty and writes it so, although a save copies everything from the scan on
// unchanged. file: the JPEG as read, its Exif data at exifBegin (exifLength bytes), its scan from
// scan on; head: the rebuilt segments before the scan (headSize bytes), its Exif data at
// headExifBegin. Where head holds the tag empty and the file's points at bytes from the scan on,
// head's tag is set to the same count and to where those bytes come after head. True when it was.
bool RestoreSonyPreviewPointer(const uint8_t* file, size_t fileSize, size_t exifBegin, size_t exifLength, size_t scan,
                               uint8_t* head, size_t headSize, size_t headExifBegin, size_t headExifLength);

} // namespace KIVLib
