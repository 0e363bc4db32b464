/*
 * Extracts the Workbook stream from a compound document held in memory and notes whether the
 * document carries other content. The steps depend on each other: the header gives sector size and
 * table locations, the FAT is gathered from them, and the directory is then read through the FAT.
 * The chosen stream is copied by following its chain either through the FAT or, when it is below
 * the header's cutoff, through the mini FAT into the root entry's data. Sector ids are checked
 * before use and chains are refused when they loop, so damaged input ends in false with a reason.
 */
#include "platform/exceldriver/CompoundFileReader.h"

#include <algorithm>
#include <cstring>

#include "platform/exceldriver/CompoundFileFormat.h"

namespace exceldriver {
namespace {

struct DirEntry
{
    std::u16string name;
    uint8_t type = cfb::kTypeEmpty;
    uint32_t start = 0;
    uint64_t size = 0;
};

class Reader
{
public:
    // Keeps only the pointer, so the file's bytes must outlive the reader.
    Reader(const uint8_t* file, size_t size) : file_(file), size_(size) {}

    // May set hasOtherParts in out even when it then returns false. The pointer to the chosen
    // entry stays valid because entries_ no longer changes once the directory is read.
    bool Read(CompoundFileContents& out, std::string& error)
    {
        if (!ReadHeader(error) || !ReadFat(error) || !ReadDirectory(error))
            return false;
        const DirEntry* workbook = nullptr;
        bool hasBiff5Book = false;
        for (const DirEntry& e : entries_) {
            // The root has its own type, so only storages below it count here.
            if (e.type == cfb::kTypeStorage)
                out.hasOtherParts = true;
            if (e.type != cfb::kTypeStream)
                continue;
            // The first match wins, and it also wins over a Book stream. In the names below, the
            // literals are split after the control character because a hex escape would otherwise
            // swallow a following C or D as another digit.
            if (NameIs(e.name, u"Workbook")) {
                if (!workbook)
                    workbook = &e;
            } else if (NameIs(e.name, u"Book")) {
                hasBiff5Book = true;
            } else if (!NameIs(e.name, u"\x05SummaryInformation") &&
                       !NameIs(e.name, u"\x05"
                                       u"DocumentSummaryInformation") &&
                       !NameIs(e.name, u"\x01"
                                       u"CompObj") &&
                       !NameIs(e.name, u"\x01"
                                       u"Ole")) {
                out.hasOtherParts = true;
            }
        }
        if (!workbook) {
            error = hasBiff5Book ? "it is an Excel 5.0/95 workbook, which the driver does not read"
                                 : "it holds no Workbook stream";
            return false;
        }
        return ReadStream(*workbook, out.workbook, error);
    }

private:
    // Compares without regard to case for ASCII letters only; other units must match exactly.
    static bool NameIs(const std::u16string& name, const char16_t* want)
    {
        size_t n = std::char_traits<char16_t>::length(want);
        if (name.size() != n)
            return false;
        for (size_t i = 0; i < n; ++i) {
            char16_t a = name[i], b = want[i];
            if (a >= 'a' && a <= 'z')
                a = static_cast<char16_t>(a - 32);
            if (b >= 'a' && b <= 'z')
                b = static_cast<char16_t>(b - 32);
            if (a != b)
                return false;
        }
        return true;
    }

    bool ReadHeader(std::string& error)
    {
        // The size check covers every fixed offset read from the header: the last of the 109
        // sector ids ends at 76 + 4 * 109 = 512.
        if (size_ < cfb::kHeaderSize || std::memcmp(file_, cfb::kSignature, sizeof cfb::kSignature) != 0) {
            error = "it is not a compound document";
            return false;
        }
        uint32_t byteOrder = Get16(file_ + 28);
        uint32_t sectorShift = Get16(file_ + 30);
        miniShift_ = Get16(file_ + 32);
        // Shift 9 gives 512-byte sectors and 12 gives 4096; mini sectors are 64 bytes.
        if (byteOrder != 0xFFFE || (sectorShift != 9 && sectorShift != 12) || miniShift_ != 6) {
            error = "its compound document header is damaged";
            return false;
        }
        major_ = Get16(file_ + 26);
        sectorSize_ = 1u << sectorShift;
        numFat_ = Get32(file_ + 44);
        firstDir_ = Get32(file_ + 48);
        cutoff_ = Get32(file_ + 56);
        firstMiniFat_ = Get32(file_ + 60);
        numMiniFat_ = Get32(file_ + 64);
        firstDifat_ = Get32(file_ + 68);
        numDifat_ = Get32(file_ + 72);
        // Sector i starts after the header sector; a short last sector reads as zero-padded.
        numSectors_ = size_ > sectorSize_ ? (size_ - sectorSize_ + sectorSize_ - 1) / sectorSize_ : 0;
        // Bounding the count by the sectors present also keeps ReadFat's reserve in proportion to
        // the file. For example, 1300 bytes with 512-byte sectors leave 788 after the header, so
        // two sectors.
        if (numFat_ == 0 || numFat_ > numSectors_) {
            error = "its sector table is damaged";
            return false;
        }
        return true;
    }

    // Copies sector id's bytes (zero-padded past the end of the file).
    bool CopySector(uint32_t id, Bytes& out) const
    {
        // An id below numSectors_ starts inside the file, so the subtraction below cannot wrap.
        if (id >= numSectors_)
            return false;
        size_t at = (size_t(id) + 1) * sectorSize_;
        size_t n = std::min<size_t>(sectorSize_, size_ - at);
        size_t old = out.size();
        out.resize(old + sectorSize_, 0);
        std::memcpy(out.data() + old, file_ + at, n);
        return true;
    }

    // Gathers the ids of the FAT sectors, first from the header and then from the DIFAT chain, and
    // joins those sectors into fat_ in that order, as the position in fat_ is the sector id.
    bool ReadFat(std::string& error)
    {
        std::vector<uint32_t> fatSectors;
        for (uint32_t i = 0; i < cfb::kHeaderDifatEntries && fatSectors.size() < numFat_; ++i)
            fatSectors.push_back(Get32(file_ + 76 + 4 * i));
        uint32_t next = firstDifat_;
        std::vector<bool> seen(numSectors_, false);
        const uint32_t idsPerSector = sectorSize_ / 4;
        // Skipped when the header's entries suffice. With 200 FAT sectors of 512 bytes, 109 ids
        // come from the header and 91 from one DIFAT sector, whose last slot links to the next.
        for (uint32_t n = 0; fatSectors.size() < numFat_; ++n) {
            if (n >= numDifat_ || next >= numSectors_ || seen[next]) {
                error = "its sector table is damaged";
                return false;
            }
            seen[next] = true;
            Bytes sector;
            CopySector(next, sector);
            for (uint32_t k = 0; k + 1 < idsPerSector && fatSectors.size() < numFat_; ++k)
                fatSectors.push_back(Get32(sector.data() + 4 * k));
            next = Get32(sector.data() + 4 * (idsPerSector - 1));
        }
        Bytes raw;
        raw.reserve(size_t(numFat_) * sectorSize_);
        for (uint32_t id : fatSectors) {
            if (!CopySector(id, raw)) {
                error = "its sector table is damaged";
                return false;
            }
        }
        fat_.resize(raw.size() / 4);
        for (size_t i = 0; i < fat_.size(); ++i)
            fat_[i] = Get32(raw.data() + 4 * i);
        return true;
    }

    // Follows a chain through table; false when it leaves the table, loops or exceeds limit links.
    static bool Chain(const std::vector<uint32_t>& table, uint32_t start, size_t limit, std::vector<uint32_t>& out)
    {
        std::vector<bool> seen(table.size(), false);
        // A start of kEndOfChain gives an empty chain and succeeds; the other markers fail as ids
        // beyond the table.
        for (uint32_t id = start; id != cfb::kEndOfChain; id = table[id]) {
            if (id >= table.size() || id >= limit || seen[id])
                return false;
            seen[id] = true;
            out.push_back(id);
        }
        return true;
    }

    bool ReadChainBytes(uint32_t start, Bytes& out) const
    {
        std::vector<uint32_t> ids;
        if (!Chain(fat_, start, numSectors_, ids))
            return false;
        out.reserve(ids.size() * sectorSize_);
        for (uint32_t id : ids)
            CopySector(id, out);
        return true;
    }

    bool ReadDirectory(std::string& error)
    {
        Bytes dir;
        if (!ReadChainBytes(firstDir_, dir)) {
            error = "its directory is damaged";
            return false;
        }
        // Takes the entries in stored order without walking the sibling tree. Empty slots are kept
        // too, so the root stays at index 0.
        for (size_t at = 0; at + cfb::kDirEntrySize <= dir.size(); at += cfb::kDirEntrySize) {
            const uint8_t* p = dir.data() + at;
            DirEntry e;
            uint32_t nameBytes = Get16(p + 64);
            e.type = p[66];
            // An impossible name length leaves the entry nameless instead of failing the
            // directory.
            if (nameBytes > 64 || nameBytes % 2)
                nameBytes = 0;
            for (uint32_t i = 0; 2 * i + 2 <= nameBytes; ++i) {
                char16_t c = static_cast<char16_t>(Get16(p + 2 * i));
                if (!c)
                    break;
                e.name.push_back(c);
            }
            e.start = Get32(p + 116);
            e.size = Get32(p + 120);
            if (major_ == 4)
                e.size |= uint64_t(Get32(p + 124)) << 32; // version 3 leaves the high half undefined
            entries_.push_back(std::move(e));
        }
        if (entries_.empty() || entries_[0].type != cfb::kTypeRoot) {
            error = "its directory is damaged";
            return false;
        }
        return true;
    }

    bool ReadStream(const DirEntry& e, Bytes& out, std::string& error)
    {
        if (e.size > size_) { // no stream is larger than the file that holds it
            error = "its Workbook stream is damaged";
            return false;
        }
        // The cutoff comes from the header, and it decides which table e.start indexes.
        if (e.size < cutoff_)
            return ReadMiniStream(e, out, error);
        if (!ReadChainBytes(e.start, out) || out.size() < e.size) {
            error = "its Workbook stream is damaged";
            return false;
        }
        // Drops the last sector's slack: 5000 bytes occupy ten 512-byte sectors, 5120 bytes.
        out.resize(e.size);
        return true;
    }

    bool ReadMiniStream(const DirEntry& e, Bytes& out, std::string& error)
    {
        // Set ahead for every early return and cleared on success.
        error = "its Workbook stream is damaged";
        const DirEntry& root = entries_[0];
        Bytes container, miniFatRaw;
        // The root entry's chain holds the mini sectors back to back.
        if (!ReadChainBytes(root.start, container) || container.size() < root.size)
            return false;
        container.resize(root.size);
        std::vector<uint32_t> miniFatIds;
        if (!Chain(fat_, firstMiniFat_, numSectors_, miniFatIds) || miniFatIds.size() < numMiniFat_)
            return false;
        for (uint32_t id : miniFatIds)
            CopySector(id, miniFatRaw);
        std::vector<uint32_t> miniFat(miniFatRaw.size() / 4);
        for (size_t i = 0; i < miniFat.size(); ++i)
            miniFat[i] = Get32(miniFatRaw.data() + 4 * i);
        const size_t miniSize = size_t(1) << miniShift_;
        std::vector<uint32_t> ids;
        // The limit counts whole mini sectors only: a 200-byte container has three, so id 3 is
        // refused and the copy below stays within it.
        if (!Chain(miniFat, e.start, container.size() / miniSize, ids) || ids.size() * miniSize < e.size)
            return false;
        out.reserve(ids.size() * miniSize);
        for (uint32_t id : ids) {
            const uint8_t* p = container.data() + size_t(id) * miniSize;
            out.insert(out.end(), p, p + miniSize);
        }
        out.resize(e.size);
        error.clear();
        return true;
    }

    const uint8_t* file_;
    size_t size_;
    uint32_t major_ = 3, sectorSize_ = 512, miniShift_ = 6;
    uint32_t numFat_ = 0, firstDir_ = 0, cutoff_ = 0, firstMiniFat_ = 0, numMiniFat_ = 0;
    uint32_t firstDifat_ = 0, numDifat_ = 0;
    size_t numSectors_ = 0;
    // Indexed by sector id; each value is the next sector of the chain or a marker.
    std::vector<uint32_t> fat_;
    std::vector<DirEntry> entries_;
};

} // namespace

bool ReadCompoundFile(const uint8_t* file, size_t size, CompoundFileContents& out, std::string& error)
{
    // Clears results of an earlier call, since Read only ever sets hasOtherParts to true.
    out = CompoundFileContents();
    return Reader(file, size).Read(out, error);
}

} // namespace exceldriver
