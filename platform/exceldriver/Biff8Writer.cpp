#include "platform/exceldriver/Biff8Writer.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <functional>

#include "platform/exceldriver/Biff8Records.h"
#include "platform/exceldriver/AnsiText.h"

namespace exceldriver {
namespace {

void PutRecord(Bytes& out, uint16_t id, const Bytes& body)
{
    Put16(out, id);
    Put16(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

void PutRecord16(Bytes& out, uint16_t id, uint32_t value)
{
    Bytes body;
    Put16(body, value);
    PutRecord(out, id, body);
}

// A string as BIFF8 keeps it: 8-bit when every UTF-16 unit is below 256, else UTF-16. An ASCII
// text, most of a sheet, is taken as it is, a byte per character.
struct BiffString
{
    std::string_view ascii;
    std::u16string units; // the text's units when it is not ASCII
    bool isAscii;
    bool wide = false;

    explicit BiffString(const std::string& text) : isAscii(IsAscii(text))
    {
        if (isAscii) {
            ascii = text;
            return;
        }
        units = AnsiToUtf16(text);
        for (char16_t u : units)
            wide = wide || u > 0xFF;
    }
    size_t Size() const { return isAscii ? ascii.size() : units.size(); }
    // Whether units[i] and units[i + 1] are the two halves of one character.
    bool IsPairStart(size_t i) const
    {
        return !isAscii && units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
               units[i + 1] <= 0xDFFF;
    }
    void PutChars(Bytes& out, size_t from, size_t count) const
    {
        if (isAscii) {
            out.insert(out.end(), ascii.begin() + from, ascii.begin() + from + count);
            return;
        }
        size_t at = out.size();
        out.resize(at + (wide ? 2 : 1) * count);
        for (size_t i = 0; i < count; ++i) {
            char16_t u = units[from + i];
            if (!wide) {
                out[at + i] = static_cast<uint8_t>(u);
                continue;
            }
            out[at + 2 * i] = static_cast<uint8_t>(u);
            out[at + 2 * i + 1] = static_cast<uint8_t>(u >> 8);
        }
    }
};

Bytes BofBody(uint16_t type)
{
    Bytes b;
    Put16(b, biff::kVersionBiff8);
    Put16(b, type);
    Put16(b, 0x0DBB); // build
    Put16(b, 0x07CC); // year
    Put32(b, 0);      // history flags
    Put32(b, 0x0006); // lowest version that can read it
    return b;
}

Bytes FontBody()
{
    Bytes b;
    Put16(b, 200);    // height in twips: 10 points
    Put16(b, 0);      // attributes
    Put16(b, 0x7FFF); // automatic colour
    Put16(b, 400);    // normal weight
    Put16(b, 0);      // no super- or subscript
    Put8(b, 0);       // no underline
    Put8(b, 0);       // family
    Put8(b, 0);       // character set
    Put8(b, 0);
    const char name[] = "Arial";
    Put8(b, sizeof name - 1);
    Put8(b, 0); // 8-bit characters
    for (const char* c = name; *c; ++c)
        Put8(b, static_cast<unsigned char>(*c));
    return b;
}

Bytes XfBody(bool style, bool first)
{
    Bytes b;
    Put16(b, 0);                       // font
    Put16(b, 0);                       // number format: General
    Put16(b, style ? 0xFFF5 : 0x0001); // locked; a style format has no parent
    Put8(b, 0x20);                     // aligned at the bottom
    Put8(b, 0);
    Put8(b, 0);
    Put8(b, style && !first ? 0xF4 : 0); // attributes that a style leaves to its cells
    Put32(b, 0);                         // no borders
    Put32(b, 0);
    Put16(b, 0x20C0); // default pattern colours
    return b;
}

Bytes Window1Body()
{
    Bytes b;
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, 0x3A5C); // width
    Put16(b, 0x23BE); // height
    Put16(b, 0x0038); // scroll bars and tabs shown
    Put16(b, 0);      // active sheet
    Put16(b, 0);      // first visible tab
    Put16(b, 1);      // selected tabs
    Put16(b, 0x0258); // tab bar width ratio
    return b;
}

// Shared strings in one SST record and as many CONTINUE records as they need, with the EXTSST
// index. A string's header and first character never part, nor do the halves of a surrogate
// pair; a split string goes on in the next record after one byte that repeats its 8-bit/UTF-16
// flag.
class SstWriter
{
public:
    SstWriter(Bytes& out, const std::vector<const std::string*>& strings, uint32_t references)
        : out_(out), strings_(strings)
    {
        bucketSize_ = std::max<size_t>(8, strings.size() / 128 + 1);
        StartRecord(biff::kSst);
        Put32(out_, references);
        Put32(out_, static_cast<uint32_t>(strings.size()));
    }

    void Write()
    {
        for (size_t i = 0; i < strings_.size(); ++i) {
            BiffString s(*strings_[i]);
            const size_t charBytes = s.wide ? 2 : 1;
            const size_t firstUnits = s.Size() > 0 && s.IsPairStart(0) ? 2 : 1;
            if (Space() < 3 + firstUnits * charBytes)
                StartRecord(biff::kContinue);
            if (i % bucketSize_ == 0)
                buckets_.push_back({out_.size(), out_.size() - recordStart_});
            Put16(out_, static_cast<uint32_t>(s.Size()));
            Put8(out_, s.wide ? 1 : 0);
            for (size_t done = 0; done < s.Size();) {
                size_t n = std::min(s.Size() - done, Space() / charBytes);
                // A surrogate pair stays in one record: other readers decode each record's part alone.
                if (n > 0 && done + n < s.Size() && s.IsPairStart(done + n - 1))
                    --n;
                if (n == 0) {
                    StartRecord(biff::kContinue);
                    Put8(out_, s.wide ? 1 : 0);
                    continue;
                }
                s.PutChars(out_, done, n);
                done += n;
            }
        }
        EndRecord();
        Bytes ext;
        Put16(ext, static_cast<uint32_t>(bucketSize_));
        for (const Bucket& b : buckets_) {
            Put32(ext, static_cast<uint32_t>(b.streamPos));
            Put16(ext, static_cast<uint32_t>(b.recordOffset));
            Put16(ext, 0);
        }
        PutRecord(out_, biff::kExtSst, ext);
    }

private:
    struct Bucket
    {
        size_t streamPos;
        size_t recordOffset;
    };

    size_t Space() const { return biff::kMaxRecordData - (out_.size() - recordStart_ - 4); }
    void StartRecord(uint16_t id)
    {
        if (open_)
            EndRecord();
        recordStart_ = out_.size();
        Put16(out_, id);
        Put16(out_, 0);
        open_ = true;
    }
    void EndRecord()
    {
        Set16(out_, recordStart_ + 2, static_cast<uint32_t>(out_.size() - recordStart_ - 4));
        open_ = false;
    }

    Bytes& out_;
    const std::vector<const std::string*>& strings_;
    size_t bucketSize_ = 8;
    size_t recordStart_ = 0;
    bool open_ = false;
    std::vector<Bucket> buckets_;
};

// The sheet's records; its text cells, in row order, take their shared strings' indexes from
// sstIndex, from position next on.
void PutSheet(Bytes& out, const Sheet& sheet, bool first, const std::vector<uint32_t>& sstIndex, size_t& next)
{
    PutRecord(out, biff::kBof, BofBody(biff::kBofWorksheet));
    size_t rows = 0, cols = 0;
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto& row = sheet.rows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            if (!row[c].Empty()) {
                rows = r + 1;
                cols = std::max(cols, c + 1);
            }
        }
    }
    Bytes dim;
    Put32(dim, 0);
    Put32(dim, static_cast<uint32_t>(rows));
    Put16(dim, 0);
    Put16(dim, static_cast<uint32_t>(cols));
    Put16(dim, 0);
    PutRecord(out, biff::kDimensions, dim);

    // Rows in blocks of 32: the ROW records of the block, then its cells.
    for (size_t block = 0; block < rows; block += 32) {
        size_t end = std::min(rows, block + 32);
        for (size_t r = block; r < end; ++r) {
            const auto& row = sheet.rows[r];
            size_t first = 0, last = 0;
            bool any = false;
            for (size_t c = 0; c < row.size(); ++c) {
                if (row[c].Empty())
                    continue;
                if (!any)
                    first = c;
                last = c + 1;
                any = true;
            }
            if (!any)
                continue;
            // The row's record in one piece: its cells' columns, the default height and format.
            const uint16_t fields[10] = {biff::kRow,
                                         16,
                                         static_cast<uint16_t>(r),
                                         static_cast<uint16_t>(first),
                                         static_cast<uint16_t>(last),
                                         0x00FF,
                                         0,
                                         0,
                                         0x0100,
                                         0x000F};
            uint8_t rec[20];
            for (int k = 0; k < 10; ++k) {
                rec[2 * k] = static_cast<uint8_t>(fields[k]);
                rec[2 * k + 1] = static_cast<uint8_t>(fields[k] >> 8);
            }
            out.insert(out.end(), rec, rec + sizeof rec);
        }
        for (size_t r = block; r < end; ++r) {
            const auto& row = sheet.rows[r];
            for (size_t c = 0; c < row.size(); ++c) {
                const Cell& cell = row[c];
                if (cell.Empty())
                    continue;
                // Cells are most of a sheet: each is put together in place, in one piece.
                uint8_t rec[18];
                uint64_t bits = 0;
                size_t size = cell.numeric ? 14 : 10;
                if (cell.numeric)
                    std::memcpy(&bits, &cell.number, sizeof bits);
                else
                    bits = sstIndex[next++];
                uint16_t fields[5] = {cell.numeric ? biff::kNumber : biff::kLabelSst, static_cast<uint16_t>(size),
                                      static_cast<uint16_t>(r), static_cast<uint16_t>(c), biff::kCellXf};
                for (int k = 0; k < 5; ++k) {
                    rec[2 * k] = static_cast<uint8_t>(fields[k]);
                    rec[2 * k + 1] = static_cast<uint8_t>(fields[k] >> 8);
                }
                for (size_t k = 0; k < size - 6; ++k)
                    rec[10 + k] = static_cast<uint8_t>(bits >> (8 * k));
                out.insert(out.end(), rec, rec + 4 + size);
            }
        }
    }

    Bytes w2;
    Put16(w2, first ? 0x06B6 : 0x00B6); // grid, headers, zeros, outline; the first sheet selected
    Put16(w2, 0);                       // top row
    Put16(w2, 0);                       // left column
    Put32(w2, 0x40);                    // automatic grid colour
    Put16(w2, 0);
    Put16(w2, 0);
    Put32(w2, 0);
    PutRecord(out, biff::kWindow2, w2);
    PutRecord(out, biff::kEof, {});
}

} // namespace

Bytes BuildWorkbookStream(const Workbook& workbook)
{
    // Each text once in the shared strings; sstIndex holds the index of every text cell, in the
    // order the sheets' cells are written.
    size_t cells = 0;
    for (const Sheet& sheet : workbook.sheets) {
        for (const auto& row : sheet.rows)
            cells += row.size();
    }
    std::vector<const std::string*> strings;
    std::vector<uint32_t> sstIndex;
    sstIndex.reserve(cells);
    // The strings by their hash, in a table of open addressing at most half full: a slot holds a
    // string's index + 1, 0 when free.
    size_t slots = 16;
    while (slots < 2 * cells)
        slots *= 2;
    std::vector<uint32_t> table(slots, 0);
    const std::hash<std::string_view> hash;
    size_t textBytes = 0;
    for (const Sheet& sheet : workbook.sheets) {
        for (const auto& row : sheet.rows) {
            for (const Cell& cell : row) {
                if (cell.Empty() || cell.numeric)
                    continue;
                size_t slot = hash(cell.text) & (slots - 1);
                while (table[slot] != 0 && *strings[table[slot] - 1] != cell.text)
                    slot = (slot + 1) & (slots - 1);
                if (table[slot] == 0) {
                    strings.push_back(&cell.text);
                    table[slot] = static_cast<uint32_t>(strings.size());
                    textBytes += cell.text.size();
                }
                sstIndex.push_back(table[slot] - 1);
            }
        }
    }
    const auto references = static_cast<uint32_t>(sstIndex.size());

    Bytes out;
    out.reserve(4096 + 2 * textBytes + 16 * size_t(references));
    PutRecord(out, biff::kBof, BofBody(biff::kBofGlobals));
    PutRecord16(out, biff::kInterfaceHdr, 1200);
    PutRecord16(out, biff::kMms, 0);
    PutRecord(out, biff::kInterfaceEnd, {});
    PutRecord16(out, biff::kCodePage, 1200); // strings are Unicode
    PutRecord16(out, biff::kDsf, 0);
    PutRecord16(out, biff::kWindowProtect, 0);
    PutRecord16(out, biff::kProtect, 0);
    PutRecord16(out, biff::kPassword, 0);
    PutRecord(out, biff::kWindow1, Window1Body());
    PutRecord16(out, biff::kBackup, 0);
    PutRecord16(out, biff::kHideObj, 0);
    PutRecord16(out, biff::kDateMode, 0);
    PutRecord16(out, biff::kPrecision, 1);
    PutRecord16(out, biff::kBookBool, 0);
    for (int i = 0; i < 5; ++i)
        PutRecord(out, biff::kFont, FontBody());
    for (int i = 0; i < 15; ++i)
        PutRecord(out, biff::kXf, XfBody(true, i == 0));
    PutRecord(out, biff::kXf, XfBody(false, false));
    Bytes style;
    Put16(style, 0x8000); // built-in style on format 0
    Put8(style, 0);       // "Normal"
    Put8(style, 0xFF);
    PutRecord(out, biff::kStyle, style);

    std::vector<size_t> sheetPosFields;
    for (const Sheet& sheet : workbook.sheets) {
        BiffString name(sheet.name);
        Bytes b;
        Put32(b, 0); // stream position of the sheet, set below
        Put8(b, 0);  // visible
        Put8(b, 0);  // worksheet
        Put8(b, static_cast<uint32_t>(name.Size()));
        Put8(b, name.wide ? 1 : 0);
        name.PutChars(b, 0, name.Size());
        sheetPosFields.push_back(out.size() + 4);
        PutRecord(out, biff::kBoundSheet, b);
    }
    SstWriter(out, strings, references).Write();
    PutRecord(out, biff::kEof, {});

    size_t next = 0;
    for (size_t i = 0; i < workbook.sheets.size(); ++i) {
        Set32(out, sheetPosFields[i], static_cast<uint32_t>(out.size()));
        PutSheet(out, workbook.sheets[i], i == 0, sstIndex, next);
    }
    return out;
}

} // namespace exceldriver
