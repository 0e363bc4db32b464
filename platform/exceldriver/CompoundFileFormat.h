// Constants of the compound document container shared by its reader and writer.
#pragma once

#include <cstdint>

namespace exceldriver {
namespace cfb {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint32_t kHeaderSize = 512;
constexpr uint32_t kHeaderDifatEntries = 109;
constexpr uint32_t kDirEntrySize = 128;
constexpr uint32_t kMiniStreamCutoff = 4096;

constexpr uint32_t kDifSect = 0xFFFFFFFC;    // sector holds DIFAT
constexpr uint32_t kFatSect = 0xFFFFFFFD;    // sector holds FAT
constexpr uint32_t kEndOfChain = 0xFFFFFFFE; // last sector of a chain
constexpr uint32_t kFreeSect = 0xFFFFFFFF;   // unused sector
constexpr uint32_t kNoStream = 0xFFFFFFFF;   // no sibling / child entry

constexpr uint8_t kTypeEmpty = 0;
constexpr uint8_t kTypeStorage = 1;
constexpr uint8_t kTypeStream = 2;
constexpr uint8_t kTypeRoot = 5;

} // namespace cfb
} // namespace exceldriver
