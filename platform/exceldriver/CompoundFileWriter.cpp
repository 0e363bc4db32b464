#include "platform/exceldriver/CompoundFileWriter.h"

#include <algorithm>

#include "platform/exceldriver/CompoundFileFormat.h"

namespace exceldriver {
namespace {

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kIdsPerSector = kSectorSize / 4;

void PutDirEntry(Bytes& out, const char16_t* name, uint8_t type, uint32_t child, uint32_t start, uint32_t size)
{
    size_t at = out.size();
    out.resize(at + cfb::kDirEntrySize, 0);
    size_t chars = 0;
    for (; name[chars]; ++chars)
        Set16(out, at + 2 * chars, name[chars]);
    Set16(out, at + 64, chars ? static_cast<uint32_t>(2 * (chars + 1)) : 0);
    out[at + 66] = type;
    out[at + 67] = 1; // black
    Set32(out, at + 68, cfb::kNoStream);
    Set32(out, at + 72, cfb::kNoStream);
    Set32(out, at + 76, child);
    Set32(out, at + 116, start);
    Set32(out, at + 120, size);
}

} // namespace

Bytes BuildCompoundFile(const Bytes& workbookStream)
{
    // A stream shorter than the cutoff would belong in the mini stream: it is padded up to it.
    const size_t streamSize = std::max<size_t>(workbookStream.size(), cfb::kMiniStreamCutoff);
    const uint32_t dataSectors = static_cast<uint32_t>((streamSize + kSectorSize - 1) / kSectorSize);

    // FAT and DIFAT sectors must also be counted in the FAT: grow until the sizes agree.
    uint32_t fatSectors = 1, difatSectors = 0;
    for (;;) {
        uint32_t total = dataSectors + fatSectors + difatSectors + 1;
        uint32_t needFat = (total + kIdsPerSector - 1) / kIdsPerSector;
        uint32_t needDifat = needFat > cfb::kHeaderDifatEntries
                                 ? (needFat - cfb::kHeaderDifatEntries + kIdsPerSector - 2) / (kIdsPerSector - 1)
                                 : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const uint32_t firstFat = dataSectors;
    const uint32_t firstDifat = firstFat + fatSectors;
    const uint32_t dirSector = firstDifat + difatSectors;
    const uint32_t totalSectors = dirSector + 1;

    Bytes out;
    out.reserve(cfb::kHeaderSize + size_t(totalSectors) * kSectorSize);
    out.insert(out.end(), std::begin(cfb::kSignature), std::end(cfb::kSignature));
    out.resize(24, 0);             // class id
    Put16(out, 0x003E);            // minor version
    Put16(out, 0x0003);            // major version 3: 512-byte sectors
    Put16(out, 0xFFFE);            // byte order mark
    Put16(out, 9);                 // sector shift
    Put16(out, 6);                 // mini sector shift
    out.resize(out.size() + 6, 0); // reserved
    Put32(out, 0);                 // directory sectors (always 0 in version 3)
    Put32(out, fatSectors);
    Put32(out, dirSector);
    Put32(out, 0); // transaction signature
    Put32(out, cfb::kMiniStreamCutoff);
    Put32(out, cfb::kEndOfChain); // no mini FAT
    Put32(out, 0);
    Put32(out, difatSectors ? firstDifat : cfb::kEndOfChain);
    Put32(out, difatSectors);
    for (uint32_t i = 0; i < cfb::kHeaderDifatEntries; ++i)
        Put32(out, i < fatSectors ? firstFat + i : cfb::kFreeSect);

    out.insert(out.end(), workbookStream.begin(), workbookStream.end());
    out.resize(cfb::kHeaderSize + size_t(dataSectors) * kSectorSize, 0);

    // FAT: the stream's chain, then the FAT and DIFAT sectors themselves, then the directory.
    for (uint32_t i = 0; i < fatSectors * kIdsPerSector; ++i) {
        uint32_t id = cfb::kFreeSect;
        if (i + 1 < dataSectors)
            id = i + 1;
        else if (i + 1 == dataSectors)
            id = cfb::kEndOfChain;
        else if (i >= firstFat && i < firstDifat)
            id = cfb::kFatSect;
        else if (i >= firstDifat && i < dirSector)
            id = cfb::kDifSect;
        else if (i == dirSector)
            id = cfb::kEndOfChain;
        Put32(out, id);
    }
    // DIFAT sectors: 127 FAT sector ids each, then the next DIFAT sector.
    for (uint32_t d = 0; d < difatSectors; ++d) {
        for (uint32_t k = 0; k < kIdsPerSector - 1; ++k) {
            uint32_t fatIndex = cfb::kHeaderDifatEntries + d * (kIdsPerSector - 1) + k;
            Put32(out, fatIndex < fatSectors ? firstFat + fatIndex : cfb::kFreeSect);
        }
        Put32(out, d + 1 < difatSectors ? firstDifat + d + 1 : cfb::kEndOfChain);
    }
    PutDirEntry(out, u"Root Entry", cfb::kTypeRoot, 1, cfb::kEndOfChain, 0);
    PutDirEntry(out, u"Workbook", cfb::kTypeStream, cfb::kNoStream, 0, static_cast<uint32_t>(streamSize));
    PutDirEntry(out, u"", cfb::kTypeEmpty, cfb::kNoStream, 0, 0);
    PutDirEntry(out, u"", cfb::kTypeEmpty, cfb::kNoStream, 0, 0);
    return out;
}

} // namespace exceldriver
