#include "platform/exceldriver/Biff8Reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <iterator>

#include "platform/exceldriver/Biff8Records.h"
#include "platform/exceldriver/AnsiText.h"

namespace exceldriver {
namespace {

// Records whose content a rewrite would drop: formulas, error and boolean cells, rich texts,
// comments, objects (every shape, picture or chart has one), merged cells, links, validations
// and conditional formats. A drawing container without objects holds nothing.
constexpr uint16_t kContentNotKept[] = {
    0x0006, 0x0221, 0x04BC, 0x0207, 0x0205, 0x00D6, 0x001C, 0x005D, 0x01B6, 0x00E5, 0x01B8, 0x01BE, 0x01B0,
};

const char kNotKept[] = "it holds content the driver cannot keep (formulas, comments, drawings, charts, macros, "
                        "texts with a lone surrogate half, ...)";

struct Record
{
    uint16_t id;
    const uint8_t* data;
    size_t size;
};

// Walks the records from a stream position; Next() is false at the end or on a record that
// runs past the stream (damaged set then).
class RecordWalker
{
public:
    RecordWalker(const Bytes& stream, size_t pos) : stream_(stream), pos_(pos) {}
    bool Next(Record& r)
    {
        if (pos_ + 4 > stream_.size())
            return false;
        const uint8_t* p = stream_.data() + pos_;
        size_t size = Get16(p + 2);
        if (pos_ + 4 + size > stream_.size()) {
            damaged = true;
            return false;
        }
        r = {static_cast<uint16_t>(Get16(p)), p + 4, size};
        pos_ += 4 + size;
        return true;
    }
    // The id of the record that Next() would give, 0 at the end.
    uint16_t PeekId() const { return pos_ + 4 <= stream_.size() ? Get16(stream_.data() + pos_) : 0; }
    size_t Pos() const { return pos_; }
    bool damaged = false;

private:
    const Bytes& stream_;
    size_t pos_;
};

// Reads across the parts of a record continued in CONTINUE records. Characters of a string that
// reach the end of a part go on after the flag byte that opens the next part.
class PartsReader
{
public:
    void AddPart(const uint8_t* data, size_t size) { parts_.push_back({data, size}); }

    bool Bytes(size_t n, uint8_t* out)
    {
        for (size_t i = 0; i < n; ++i) {
            while (part_ < parts_.size() && at_ == parts_[part_].size)
                NextPart();
            if (part_ >= parts_.size())
                return false;
            uint8_t b = parts_[part_].data[at_++];
            if (out)
                out[i] = b;
        }
        return true;
    }
    bool U8(uint32_t& v)
    {
        uint8_t b[1];
        if (!Bytes(1, b))
            return false;
        v = b[0];
        return true;
    }
    bool U16(uint32_t& v)
    {
        uint8_t b[2];
        if (!Bytes(2, b))
            return false;
        v = Get16(b);
        return true;
    }
    bool U32(uint32_t& v)
    {
        uint8_t b[4];
        if (!Bytes(4, b))
            return false;
        v = Get32(b);
        return true;
    }
    // Skips n bytes, which may cross parts without flag bytes.
    bool Skip(size_t n)
    {
        while (n > 0) {
            while (part_ < parts_.size() && at_ == parts_[part_].size)
                NextPart();
            if (part_ >= parts_.size())
                return false;
            size_t k = std::min(n, parts_[part_].size - at_);
            at_ += k;
            n -= k;
        }
        return true;
    }

    // An XLUnicodeRichExtendedString.
    bool String(std::u16string& out)
    {
        uint32_t count = 0, flags = 0, runs = 0, extSize = 0;
        if (!U16(count) || !U8(flags))
            return false;
        if ((flags & 0x08) && !U16(runs))
            return false;
        if ((flags & 0x04) && !U32(extSize))
            return false;
        bool wide = flags & 0x01;
        out.clear();
        for (uint32_t i = 0; i < count; ++i) {
            // A part that holds only the flag byte is followed by another one with its own flag.
            while (part_ < parts_.size() && at_ == parts_[part_].size) {
                NextPart();
                uint32_t again = 0;
                if (!U8(again))
                    return false;
                wide = again & 0x01;
            }
            if (part_ >= parts_.size())
                return false;
            size_t left = parts_[part_].size - at_;
            const uint8_t* p = parts_[part_].data + at_;
            if (left < (wide ? 2u : 1u))
                return false;
            if (wide) {
                out.push_back(static_cast<char16_t>(Get16(p)));
                at_ += 2;
            } else {
                out.push_back(*p);
                at_ += 1;
            }
        }
        return Skip(size_t(runs) * 4) && Skip(extSize);
    }

private:
    struct Part
    {
        const uint8_t* data;
        size_t size;
    };
    void NextPart()
    {
        ++part_;
        at_ = 0;
    }
    std::vector<Part> parts_;
    size_t part_ = 0, at_ = 0;
};

// A string inside one record (cch of 8 or 16 bits, then the flags); false when it runs past.
bool RecordString(const uint8_t* p, size_t size, bool shortCount, std::u16string& out)
{
    size_t head = shortCount ? 2 : 3;
    if (size < head)
        return false;
    uint32_t count = shortCount ? p[0] : Get16(p);
    uint8_t flags = p[head - 1];
    bool wide = flags & 0x01;
    if (flags & 0x0C)
        return false; // rich or extended forms do not occur in these records
    if (size - head < size_t(count) * (wide ? 2 : 1))
        return false;
    out.clear();
    for (uint32_t i = 0; i < count; ++i)
        out.push_back(wide ? static_cast<char16_t>(Get16(p + head + 2 * i)) : p[head + i]);
    return true;
}

double RkValue(uint32_t rk)
{
    double v;
    if (rk & 0x02) {
        int32_t n = static_cast<int32_t>(rk & ~uint32_t(3)) / 4;
        v = n;
    } else {
        uint64_t bits = uint64_t(rk & ~uint32_t(3)) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100 : v;
}

struct SheetEntry
{
    std::string name;
    uint32_t pos;
    bool worksheet;
};

class StreamParser
{
public:
    StreamParser(const Bytes& stream, Workbook& out) : stream_(stream), out_(out) {}

    bool Parse(std::string& error)
    {
        std::vector<SheetEntry> entries;
        size_t globalsEnd = 0;
        if (!ParseGlobals(entries, globalsEnd, error))
            return false;
        // Sheets are read in stream order and must not overlap, so every record is read once.
        std::vector<size_t> order(entries.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return entries[a].pos < entries[b].pos; });
        std::vector<Sheet> sheets(entries.size());
        std::vector<bool> isTable(entries.size(), false);
        size_t end = globalsEnd;
        for (size_t i : order) {
            const SheetEntry& e = entries[i];
            if (!e.worksheet) {
                out_.MarkReadOnly(kNotKept); // charts and macro sheets are no tables
                continue;
            }
            sheets[i].name = e.name;
            bool table = false;
            if (e.pos < end || !ParseSheet(e.pos, sheets[i], table, end)) {
                error = "its worksheet \"" + e.name + "\" is damaged";
                return false;
            }
            isTable[i] = table;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            if (isTable[i])
                out_.sheets.push_back(std::move(sheets[i]));
        }
        return true;
    }

private:
    std::string Text(const std::u16string& units)
    {
        bool lossy = false;
        std::string text = Utf16ToAnsi(units, &lossy);
        if (lossy)
            out_.MarkReadOnly(kNotKept);
        return text;
    }

    bool ParseGlobals(std::vector<SheetEntry>& entries, size_t& end, std::string& error)
    {
        RecordWalker walker(stream_, 0);
        Record r;
        if (!walker.Next(r) || r.id != biff::kBof || r.size < 4) {
            error = "it is not an Excel workbook";
            return false;
        }
        if (Get16(r.data) != biff::kVersionBiff8 || Get16(r.data + 2) != biff::kBofGlobals) {
            error = "it is not an Excel 97-2003 (BIFF8) workbook";
            return false;
        }
        bool ended = false;
        while (!ended && walker.Next(r)) {
            switch (r.id) {
            case biff::kFilePass:
                error = "it is encrypted";
                return false;
            case biff::kBoundSheet: {
                std::u16string name;
                if (r.size < 8 || !RecordString(r.data + 6, r.size - 6, true, name)) {
                    error = "its sheet list is damaged";
                    return false;
                }
                entries.push_back({Text(name), Get32(r.data), r.data[5] == 0});
                break;
            }
            case biff::kSst: {
                PartsReader parts;
                parts.AddPart(r.data, r.size);
                while (walker.PeekId() == biff::kContinue && walker.Next(r))
                    parts.AddPart(r.data, r.size);
                uint32_t total = 0, unique = 0;
                if (parts.U32(total) && parts.U32(unique)) {
                    std::u16string s;
                    for (uint32_t i = 0; i < unique && parts.String(s); ++i)
                        sst_.push_back(Text(s));
                    if (sst_.size() < unique)
                        out_.MarkReadOnly(kNotKept);
                }
                break;
            }
            case biff::kEof:
                ended = true;
                break;
            default:
                break;
            }
        }
        if (!ended) {
            error = "its workbook stream is damaged";
            return false;
        }
        end = walker.Pos();
        return true;
    }

    void SetCell(Sheet& sheet, uint32_t row, uint32_t col, Cell cell)
    {
        if (col >= kMaxColumns) {
            out_.MarkReadOnly(kNotKept);
            return;
        }
        if (sheet.rows.size() <= row)
            sheet.rows.resize(row + 1);
        auto& cells = sheet.rows[row];
        if (cells.size() <= col)
            cells.resize(col + 1);
        cells[col] = std::move(cell);
    }

    void SetNumber(Sheet& sheet, uint32_t row, uint32_t col, double value)
    {
        Cell cell;
        cell.numeric = true;
        cell.number = value;
        cell.text = NumberText(value);
        SetCell(sheet, row, col, std::move(cell));
    }

    void SetText(Sheet& sheet, uint32_t row, uint32_t col, std::string text)
    {
        Cell cell;
        cell.text = std::move(text);
        SetCell(sheet, row, col, std::move(cell));
    }

    // Reads the sheet at pos; isTable false for a substream that is no worksheet; end set past it.
    bool ParseSheet(uint32_t pos, Sheet& sheet, bool& isTable, size_t& end)
    {
        RecordWalker walker(stream_, pos);
        Record r;
        if (!walker.Next(r) || r.id != biff::kBof || r.size < 4)
            return false;
        end = walker.Pos();
        if (Get16(r.data + 2) != biff::kBofWorksheet) {
            out_.MarkReadOnly(kNotKept);
            return true;
        }
        isTable = true;
        int depth = 1;
        while (depth > 0 && walker.Next(r)) {
            if (r.id == biff::kBof) {
                ++depth; // an embedded chart
                out_.MarkReadOnly(kNotKept);
                continue;
            }
            if (r.id == biff::kEof) {
                --depth;
                continue;
            }
            if (depth > 1)
                continue;
            for (uint16_t id : kContentNotKept) {
                if (r.id == id)
                    out_.MarkReadOnly(kNotKept);
            }
            if (r.id == biff::kString) {
                ParseFormulaText(r, walker, sheet);
                continue;
            }
            // A formula's text follows it in a STRING record, after the shared or array formula
            // that the formula may refer to.
            if (r.id != biff::kShrFmla && r.id != biff::kArray && r.id != biff::kTable)
                formulaText_ = false;
            ParseCell(r, sheet);
        }
        end = walker.Pos();
        // A worksheet without its end record was cut short.
        return depth == 0 && !walker.damaged;
    }

    void ParseCell(const Record& r, Sheet& sheet)
    {
        const uint8_t* p = r.data;
        switch (r.id) {
        case biff::kLabelSst:
            if (r.size < 10)
                break;
            if (Get32(p + 6) < sst_.size()) {
                SetText(sheet, Get16(p), Get16(p + 2), sst_[Get32(p + 6)]);
                return;
            }
            break;
        case biff::kLabel: {
            std::u16string s;
            if (r.size < 6 || !RecordString(p + 6, r.size - 6, false, s))
                break;
            SetText(sheet, Get16(p), Get16(p + 2), Text(s));
            return;
        }
        case biff::kNumber:
            if (r.size < 14)
                break;
            SetNumber(sheet, Get16(p), Get16(p + 2), GetDouble(p + 6));
            return;
        case biff::kRk:
            if (r.size < 10)
                break;
            SetNumber(sheet, Get16(p), Get16(p + 2), RkValue(Get32(p + 6)));
            return;
        case biff::kFormula:
            // The value that the formula gave when its workbook was saved: a number, or a text in
            // the STRING record that follows. An empty text, a truth value or an error reads as
            // an empty cell, as truth values and errors of their own cells do.
            if (r.size < 20)
                break;
            if (Get16(p + 12) != 0xFFFF) {
                SetNumber(sheet, Get16(p), Get16(p + 2), GetDouble(p + 6));
            } else if (p[6] == kFormulaText) {
                formulaText_ = true;
                formulaRow_ = Get16(p);
                formulaCol_ = Get16(p + 2);
            }
            return;
        case biff::kMulRk: {
            if (r.size < 12 || (r.size - 6) % 6 != 0)
                break;
            size_t n = (r.size - 6) / 6;
            uint32_t row = Get16(p), first = Get16(p + 2);
            for (size_t i = 0; i < n; ++i)
                SetNumber(sheet, row, static_cast<uint32_t>(first + i), RkValue(Get32(p + 4 + 6 * i + 2)));
            return;
        }
        default:
            return;
        }
        out_.MarkReadOnly(kNotKept); // a cell record the driver could not read
    }

    // The text of the formula before it, continued in CONTINUE records when it is long.
    void ParseFormulaText(const Record& r, RecordWalker& walker, Sheet& sheet)
    {
        PartsReader parts;
        parts.AddPart(r.data, r.size);
        Record more;
        while (walker.PeekId() == biff::kContinue && walker.Next(more))
            parts.AddPart(more.data, more.size);
        std::u16string text;
        if (formulaText_ && parts.String(text))
            SetText(sheet, formulaRow_, formulaCol_, Text(text));
        formulaText_ = false;
    }

    static constexpr uint8_t kFormulaText = 0; // the result kind of a formula that gave a text

    const Bytes& stream_;
    Workbook& out_;
    std::vector<std::string> sst_;
    bool formulaText_ = false; // a formula with a text result waits for its STRING record
    uint32_t formulaRow_ = 0, formulaCol_ = 0;
};

} // namespace

std::string NumberText(double value)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

bool ParseWorkbookStream(const Bytes& stream, Workbook& out, std::string& error)
{
    out = Workbook();
    return StreamParser(stream, out).Parse(error);
}

} // namespace exceldriver
