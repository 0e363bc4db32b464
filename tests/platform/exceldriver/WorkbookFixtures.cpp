/*
 * Builds spreadsheet bytes by hand, so that the readers can be tried on layouts chosen field by
 * field. Small helpers append little-endian words and framed records; ForeignStream strings these
 * into one workbook stream, and MiniStreamFile wraps a stream in a compound file. ReadFile goes
 * the other way, from file bytes to a Workbook, while SampleWorkbook fills the model directly.
 */
#include "WorkbookFixtures.h"

#include <cstring>

#include "platform/exceldriver/Biff8Reader.h"
#include "platform/exceldriver/CompoundFileReader.h"

using namespace exceldriver;

namespace exceldriver_test {

void Rec(Bytes& out, uint16_t id, const Bytes& body)
{
    Put16(out, id);
    // The length counts the body alone, so a record takes four bytes more than this.
    Put16(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

Bytes Body(std::initializer_list<uint32_t> words16)
{
    Bytes b;
    for (uint32_t w : words16)
        Put16(b, w);
    return b;
}

Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Text8(const char* s)
{
    return Bytes(s, s + std::strlen(s));
}

Bytes ForeignStream()
{
    Bytes s;
    Rec(s, 0x0809, Body({0x0600, 0x0005, 0, 0, 0, 0, 6, 0}));
    // The sheet's offset is the first field of the next record's body, hence the 4 header bytes
    // skipped: 20 bytes so far give 24. It stays zero until the sheet's start is known and Set32
    // fills it in.
    const size_t sheetPos = s.size() + 4;
    Rec(s, 0x0085, Concat(Body({0, 0, 0}), Concat({4, 0}, Text8("Data"))));
    Bytes sst = Body({3, 0, 3, 0}); // 3 references, 3 strings
    sst = Concat(sst, Concat(Body({5}), Concat({0}, Text8("plain"))));
    sst = Concat(sst, Concat(Body({7}), Concat({0}, Text8("abcd")))); // 7 characters, 4 here
    Rec(s, 0x00FC, sst);
    // Together with "abcd" this completes the second string, "abcde€f".
    Rec(s, 0x003C, Concat({1}, Body({'e', 0x20AC, 'f'}))); // flag byte: UTF-16 from here
    Bytes rich = Concat(Body({4}), {0x0C});                // rich and extended
    rich = Concat(rich, Body({1, 6, 0}));                  // one run, 6 bytes of extended data
    rich = Concat(rich, Concat(Text8("rich"), Body({0, 0, 1, 2})));
    Rec(s, 0x003C, rich);
    Rec(s, 0x003C, Body({3, 4, 5})); // the rest of the extended data
    Rec(s, 0x000A, {});
    Set32(s, sheetPos, static_cast<uint32_t>(s.size()));

    Rec(s, 0x0809, Body({0x0600, 0x0010, 0, 0, 0, 0, 6, 0}));
    // Row 0 takes its texts from the shared table: column i refers to string i.
    for (uint32_t i = 0; i < 3; ++i)
        Rec(s, 0x00FD, Concat(Body({0, i, 15}), Body({i, 0})));
    Rec(s, 0x0204, Concat(Body({1, 0, 15, 5}), Concat({1}, Body({'l', 'a', 'b', 'e', 'l'}))));
    Bytes number = Body({1, 1, 15});
    PutDouble(number, 2.5);
    Rec(s, 0x0203, number);
    Bytes rk = Body({1, 2, 15});
    // Bit 1 marks an integer held in the upper 30 bits, so the cell reads 12345.
    Put32(rk, (12345u << 2) | 2);
    Rec(s, 0x027E, rk);
    Bytes mulrk = Body({2, 0});
    // The integer -5; 314 with bit 0 set as well, which divides by 100 and gives 3.14; and, with
    // both bits clear, the upper part of a double, 0.5.
    for (uint32_t v : {(static_cast<uint32_t>(-5) << 2) | 2, (314u << 2) | 3, 0x3FE00000u}) {
        Put16(mulrk, 15);
        Put32(mulrk, v);
    }
    Put16(mulrk, 2);
    Rec(s, 0x00BD, mulrk);
    Rec(s, 0x0201, Body({3, 0, 15}));
    Rec(s, 0x00BE, Body({3, 1, 15, 15, 2}));
    Rec(s, 0x000A, {});
    return s;
}

Bytes MiniStreamFile(const Bytes& stream)
{
    // Both round up: 700 bytes need 11 mini sectors of 64, and their 704 bytes need 2 sectors of
    // 512. The stream must stay below the 4096 cutoff written later, from which on a stream
    // belongs in ordinary sectors.
    const size_t mini = (stream.size() + 63) / 64, container = (mini * 64 + 511) / 512;
    Bytes f(512 + 512 * (3 + container), 0);
    const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(f.data(), signature, 8);
    Set16(f, 24, 0x3E);
    Set16(f, 26, 3);
    Set16(f, 28, 0xFFFE);
    Set16(f, 30, 9);
    Set16(f, 32, 6);
    Set32(f, 44, 1);    // FAT sectors
    Set32(f, 48, 1);    // directory
    Set32(f, 56, 4096); // mini stream cutoff
    Set32(f, 60, 2);    // mini FAT
    Set32(f, 64, 1);
    Set32(f, 68, 0xFFFFFFFE);
    for (int i = 0; i < 109; ++i)
        Set32(f, 76 + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
    auto sector = [](size_t id) { return 512 + 512 * id; };
    // One pass fills the FAT and the mini FAT. Each used entry names its successor and the last
    // holds the end mark: with two container sectors, entry 3 holds 4 and entry 4 ends the chain.
    for (size_t i = 0; i < 128; ++i) {
        uint32_t v = 0xFFFFFFFF;
        if (i == 0)
            v = 0xFFFFFFFD;
        else if (i == 1 || i == 2)
            v = 0xFFFFFFFE;
        else if (i >= 3 && i < 3 + container)
            v = i + 1 == 3 + container ? 0xFFFFFFFE : static_cast<uint32_t>(i + 1);
        Set32(f, sector(0) + 4 * i, v);
        Set32(f, sector(2) + 4 * i,
              i < mini ? (i + 1 == mini ? 0xFFFFFFFE : static_cast<uint32_t>(i + 1)) : 0xFFFFFFFF);
    }
    auto entry = [&](size_t index, const char16_t* name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
        size_t at = sector(1) + 128 * index, n = 0;
        for (; name[n]; ++n)
            Set16(f, at + 2 * n, name[n]);
        // Counted in bytes with the closing zero: "Workbook" gives 18.
        Set16(f, at + 64, static_cast<uint32_t>(2 * (n + 1)));
        f[at + 66] = type;
        Set32(f, at + 68, 0xFFFFFFFF);
        Set32(f, at + 72, 0xFFFFFFFF);
        Set32(f, at + 76, child);
        Set32(f, at + 116, start);
        Set32(f, at + 120, size);
    };
    // The root entry's start and size describe the container; the stream's start below counts mini
    // sectors inside it.
    entry(0, u"Root Entry", 5, 1, 3, static_cast<uint32_t>(mini * 64));
    entry(1, u"Workbook", 2, 0xFFFFFFFF, 0, static_cast<uint32_t>(stream.size()));
    std::memcpy(f.data() + sector(3), stream.data(), stream.size());
    return f;
}

bool ReadFile(const Bytes& file, Workbook& book, std::string& why)
{
    CompoundFileContents contents;
    return ReadCompoundFile(file.data(), file.size(), contents, why) &&
           ParseWorkbookStream(contents.workbook, book, why);
}

Workbook SampleWorkbook(size_t rows, size_t textLength)
{
    Workbook book;
    for (const char* name : {"First", "Second"}) {
        Sheet sheet;
        sheet.name = name;
        sheet.rows.push_back({Cell{"Tag"}, Cell{"ValueOfTag"}});
        for (size_t r = 0; r < rows; ++r) {
            std::string n = std::to_string(r);
            // With a textLength of 3, row 27 of the first sheet is "27/First" and "bbb27". The
            // second sheet repeats the texts but not the tags.
            sheet.rows.push_back(
                {Cell{n + "/" + name}, Cell{std::string(textLength, static_cast<char>('a' + r % 26)) + n}});
        }
        book.sheets.push_back(sheet);
    }
    return book;
}

} // namespace exceldriver_test
