// Mutated workbooks: bytes flipped, set, inserted, removed and cut in the container's header,
// FAT, mini FAT and directory and in the records of the Workbook stream. Every mutant must be
// refused with a reason or read, without a crash, a sanitizer report or a hang; what is read as
// writable must come back the same from a rewrite, and through the driver a workbook it cannot
// read or keep is never modified.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "OdbcTestSupport.h"
#include "WorkbookFixtures.h"
#include "platform/exceldriver/Biff8Reader.h"
#include "platform/exceldriver/Biff8Writer.h"
#include "platform/exceldriver/CompoundFileReader.h"
#include "platform/exceldriver/CompoundFileWriter.h"

using namespace exceldriver;
using namespace exceldriver_test;

namespace {

// Feeds damaged workbooks to the reader, all drawn from one pseudo-random generator. Seeds builds
// intact files and MakeSeed records where their structures lie. The test copies a seed, stacks
// changes on it with Mutate and hands the result to Check, and some mutants also to
// CheckThroughDriver. It then takes the Workbook stream out of the same seed and damages its
// records with MutateRecord, so that the record parser is reached without a damaged container in
// the way. Check adds its counts to one Outcome per seed and leaves the case's name in g_current
// for the SIGALRM handler, which must be installed before the first Check.
constexpr uint32_t kSeed = 20240611;
constexpr int kContainerMutantsPerSeed = 500;
constexpr int kStreamMutantsPerSeed = 400;
// Two limits work together: going over kCaseBudget fails the test but lets it go on, while a read
// that never returns can only be ended by the alarm, which ends the whole process.
constexpr unsigned kHangSeconds = 10;                 // a case still running then has hung
constexpr std::chrono::milliseconds kCaseBudget{500}; // cases take a few ms, also under ASan
constexpr int kThroughDriverEvery = 25;               // every 25th container mutant also goes through the driver

// A xorshift generator: the same seed gives the same sequence in each run. One instance serves all
// seeds and mutants, so adding, removing or reordering a draw changes every mutant after it.
class Random
{
public:
    // The seed must not be zero: shifts and XORs of zero give zero for ever. From a nonzero state
    // zero is never reached.
    explicit Random(uint32_t seed) : state_(seed) {}
    uint32_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // For n = 0 the answer is 0 and no number is drawn, so a caller that uses the result as an
    // index must first make sure that its list is not empty.
    size_t Below(size_t n) { return n ? Next() % n : 0; }

private:
    uint32_t state_;
};

// A half-open byte range, measured on the undamaged seed. Mutants may have become shorter or
// shifted since, so Mutate clips the range again.
struct Region
{
    const char* kind;
    size_t begin, end;
};

struct SeedFile
{
    std::string name;
    Bytes file;
    std::vector<Region> regions; // header, FAT, mini FAT, directory
};

// The sectors of a chain of a well-formed file (the seeds are ours or xlwt's).
std::vector<uint32_t> ChainOf(const Bytes& file, uint32_t start)
{
    // A FAT sector holds 128 entries of four bytes, and the header lists the FAT sectors from byte
    // 76. Sector 130, for example, is entry 2 of the second listed FAT sector: the sector number
    // is at byte 80, the entry at byte 8 of that sector.
    auto next = [&](uint32_t id) {
        const uint32_t fatSector = Get32(file.data() + 76 + 4 * (id / 128)); // the header's FAT sectors suffice
        return Get32(file.data() + 512 + 512 * size_t(fatSector) + 4 * (id % 128));
    };
    std::vector<uint32_t> ids;
    // Ids from 0xFFFFFFFA up are markers such as end of chain, not sectors, so an absent chain
    // gives an empty list. The limit of 1000 ends the walk even if a chain loops.
    for (uint32_t id = start; id < 0xFFFFFFFA && ids.size() < 1000; id = next(id))
        ids.push_back(id);
    return ids;
}

SeedFile MakeSeed(std::string name, Bytes file)
{
    // The file is moved into s here, so everything below has to read s.file; the parameter no
    // longer holds the bytes.
    SeedFile s{std::move(name), std::move(file), {}};
    s.regions.push_back({"header", 0, 512});
    auto sector = [&](const char* kind, uint32_t id) {
        // Sector 0 starts right after the 512-byte header, so sector 3 covers bytes 2048 to 2560.
        // The end is clipped in case the file stops inside its last sector.
        s.regions.push_back({kind, 512 + 512 * size_t(id), std::min(s.file.size(), 512 + 512 * size_t(id + 1))});
    };
    // The header has room for 109 FAT sector numbers; a larger count at byte 44 must not carry the
    // loop past them.
    for (uint32_t i = 0; i < std::min<uint32_t>(Get32(s.file.data() + 44), 109); ++i)
        sector("FAT", Get32(s.file.data() + 76 + 4 * i));
    for (uint32_t id : ChainOf(s.file, Get32(s.file.data() + 60)))
        sector("mini FAT", id);
    for (uint32_t id : ChainOf(s.file, Get32(s.file.data() + 48)))
        sector("directory", id);
    return s;
}

Workbook SmallWorkbook()
{
    Workbook book;
    Sheet sheet;
    sheet.name = "Tessarel";
    sheet.rows = {{Cell{"Tag"}, Cell{"ValueOfTag"}},
                  {Cell{"/Exif/Image/Model"}, Cell{"it's a \x80 camera"}},
                  {Cell{"/Iptc/Application2/Keywords"}, Cell{""}},
                  {Cell{"/Xmp/dc/creator"}, Cell{"Creator's [x]; 'y'"}}};
    book.sheets.push_back(sheet);
    return book;
}

std::vector<SeedFile> Seeds()
{
    std::vector<SeedFile> seeds;
    seeds.push_back(MakeSeed("Small", BuildCompoundFile(BuildWorkbookStream(SmallWorkbook()))));
    Workbook shared = SampleWorkbook(40, 300);                    // 8-bit strings split across CONTINUE records
    // Needs a second sheet with at least four rows of two cells. At two bytes a character the text
    // takes 18000 bytes, more than two full records of 8224 bytes can hold.
    shared.sheets[1].rows[3][1].text = std::string(9000, '\x80'); // a UTF-16 one over two
    seeds.push_back(MakeSeed("SharedStringsContinued", BuildCompoundFile(BuildWorkbookStream(shared))));
    seeds.push_back(MakeSeed("MiniStream", MiniStreamFile(ForeignStream())));
    TempDir dir;
    const std::string path = dir.Path("xlwt.xls");
    if (WriteWithXlwt(path, {{"Tessarel", 0, 0, false, "Tag"},
                             {"Tessarel", 0, 1, false, "ValueOfTag"},
                             {"Tessarel", 1, 0, false, "/Exif/Photo/ISO"},
                             {"Tessarel", 1, 1, true, "42"},
                             {"Tessarel", 2, 0, false, "caf\xC3\xA9"},
                             {"Tessarel", 2, 1, true, "-3.25"},
                             {"Other", 3, 2, false, std::string(600, 'z')}})) {
        std::string bytes = ReadFileBytes(path);
        seeds.push_back(MakeSeed("Xlwt", Bytes(bytes.begin(), bytes.end())));
    } else {
        // A missing xlwt workbook fails the test but does not end it: the other three seeds are
        // still mutated.
        ADD_FAILURE() << "xlwt wrote no workbook";
    }
    return seeds;
}

// The cells without trailing blanks, as a rewrite keeps them.
Rows Normalized(const Sheet& sheet)
{
    Rows rows;
    for (const auto& row : sheet.rows) {
        std::vector<std::string> texts;
        // The prefix keeps the number 42 ("#42") apart from the text "42" ("'42"), so a rewrite
        // that changes a cell's type is noticed. A lone "'" is an empty text cell.
        for (const Cell& c : row)
            texts.push_back((c.numeric ? "#" : "'") + c.text);
        while (!texts.empty() && texts.back() == "'")
            texts.pop_back();
        rows.push_back(texts);
    }
    // Runs after the cells are trimmed, because only then is a row of blanks an empty row. Empty
    // rows between filled ones stay, so that a row that moved shows up as a difference.
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    return rows;
}

// The case being run, for the watchdog's message.
char g_current[160];

// Runs inside a signal handler, so it keeps to write, strlen and _exit; stdio or gtest calls could
// deadlock on a lock held by the interrupted code. No later mutant runs after it.
void OnHang(int)
{
    const char prefix[] = "\nmutant hung: ";
    ssize_t ignored = ::write(2, prefix, sizeof prefix - 1);
    ignored = ::write(2, g_current, std::strlen(g_current));
    (void)ignored;
    _exit(3);
}

// The tally of one seed over its container and stream mutants. Each Check adds to either refused
// or read, and writable counts a part of read.
struct Outcome
{
    int refused = 0, read = 0, writable = 0;
    std::chrono::steady_clock::duration slowest{};
};

// Reads one mutant (a whole file, or a Workbook stream alone) and checks what the reader answered.
void Check(const std::string& name, const Bytes& bytes, bool isStream, Outcome& outcome)
{
    // The name must be in place before the alarm is armed, or the handler would report the
    // previous case.
    std::snprintf(g_current, sizeof g_current, "%s", name.c_str());
    ::alarm(kHangSeconds);
    const auto start = std::chrono::steady_clock::now();
    Workbook book;
    std::string why;
    bool read = isStream ? ParseWorkbookStream(bytes, book, why) : ReadFile(bytes, book, why);
    const auto took = std::chrono::steady_clock::now() - start;
    ::alarm(0);
    outcome.slowest = std::max(outcome.slowest, took);
    EXPECT_LT(took, kCaseBudget) << name;
    if (!read) {
        ++outcome.refused;
        // A refusal is a valid answer for any mutant, but only with a reason.
        EXPECT_FALSE(why.empty()) << name;
        return;
    }
    ++outcome.read;
    if (!book.writable)
        return;
    ++outcome.writable;
    Workbook back;
    // A failed ASSERT leaves only this function; the caller goes on with the next mutant. The
    // sheet counts are compared before the loop because it indexes both workbooks with the same i.
    ASSERT_TRUE(ReadFile(BuildCompoundFile(BuildWorkbookStream(book)), back, why)) << name << ": " << why;
    ASSERT_EQ(back.sheets.size(), book.sheets.size()) << name;
    for (size_t i = 0; i < book.sheets.size(); ++i) {
        EXPECT_EQ(back.sheets[i].name, book.sheets[i].name) << name;
        EXPECT_EQ(Normalized(back.sheets[i]), Normalized(book.sheets[i])) << name;
    }
}

// Values that sector ids, counts, sizes and offsets are checked against.
uint32_t Interesting32(Random& random, size_t sectors)
{
    // The values sit on both sides of limits. With 9 sectors the last valid id is 8, so 8, 9 and
    // 10 are the last one, the first one past the end and the next; 4095 and 4096 lie around the
    // size below which a stream belongs in the mini stream.
    const uint32_t values[] = {0,
                               1,
                               2,
                               uint32_t(sectors - 1),
                               uint32_t(sectors),
                               uint32_t(sectors + 1),
                               0x7FFFFFFF,
                               0x80000000,
                               0xFFFFFFFA,
                               0xFFFFFFFC,
                               0xFFFFFFFD,
                               0xFFFFFFFE,
                               0xFFFFFFFF,
                               4096,
                               4095};
    if (random.Below(4) == 0)
        return static_cast<uint32_t>(random.Below(sectors + 2));
    return values[random.Below(std::size(values))];
}

uint16_t Interesting16(Random& random)
{
    // Edges of the byte, signed and unsigned 16-bit ranges, and 8224, the longest body a BIFF8
    // record may have, with the first length beyond it.
    const uint16_t values[] = {0, 1, 2, 3, 0x00FF, 0x0100, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF, 8224, 8225};
    if (random.Below(4) == 0)
        return static_cast<uint16_t>(random.Next());
    return values[random.Below(std::size(values))];
}

// One change inside [begin, end) of bytes; the name says what was done.
std::string Mutate(Bytes& bytes, size_t begin, size_t end, size_t sectors, Random& random)
{
    // An earlier change to the same mutant may have cut the file inside or before this region; if
    // nothing of it is left, no change is made.
    end = std::min(end, bytes.size());
    if (begin >= end)
        return "none";
    const size_t at = begin + random.Below(end - begin);
    // Rounds down to a four-byte step from the region's start, so that a word change hits one
    // whole FAT entry or header field instead of parts of two. With begin 512 and at 519 this
    // gives 516.
    const size_t aligned = begin + (at - begin) / 4 * 4;
    switch (random.Below(8)) {
    case 0:
        bytes[at] ^= static_cast<uint8_t>(1u << random.Below(8));
        return "bit flipped at " + std::to_string(at);
    case 1:
        bytes[at] = static_cast<uint8_t>(random.Next());
        return "byte set at " + std::to_string(at);
    case 2:
        if (aligned + 4 > bytes.size())
            return "none";
        Set32(bytes, aligned, Interesting32(random, sectors));
        return "word set at " + std::to_string(aligned);
    case 3:
        // The bound is the end of the file, not of the region, so a short set at a region's last
        // byte also changes the first byte after it.
        if (at + 2 > bytes.size())
            return "none";
        Set16(bytes, at, Interesting16(random));
        return "short set at " + std::to_string(at);
    case 4: {
        Bytes extra(1 + random.Below(16));
        for (uint8_t& b : extra)
            b = static_cast<uint8_t>(random.Next());
        // Moves everything behind it by 1 to 16 bytes, so that later sectors no longer start where
        // their ids say.
        bytes.insert(bytes.begin() + at, extra.begin(), extra.end());
        return std::to_string(extra.size()) + " bytes inserted at " + std::to_string(at);
    }
    case 5: {
        size_t n = std::min(bytes.size() - at, 1 + random.Below(16));
        bytes.erase(bytes.begin() + at, bytes.begin() + at + n);
        return std::to_string(n) + " bytes removed at " + std::to_string(at);
    }
    case 6:
        bytes.resize(at);
        return "cut at " + std::to_string(at);
    default: { // a word copied from elsewhere in the range: a plausible but wrong id
        // The source may be the target itself, which leaves the word as it was. That does no harm
        // to the test, since a mutant that still reads is a valid outcome.
        size_t from = begin + random.Below(end - begin) / 4 * 4;
        if (aligned + 4 > bytes.size() || from + 4 > bytes.size())
            return "none";
        Set32(bytes, aligned, Get32(bytes.data() + from));
        return "word copied to " + std::to_string(aligned);
    }
    }
}

struct RecordAt
{
    size_t pos, size;
};

// Walks the stream by its four-byte record headers, id then body length, and stops at the first
// record that would run past the end. Only whole records are returned, so MutateRecord can erase
// or copy one without leaving the stream.
std::vector<RecordAt> Records(const Bytes& stream)
{
    std::vector<RecordAt> records;
    for (size_t p = 0; p + 4 <= stream.size();) {
        size_t size = Get16(stream.data() + p + 2);
        if (p + 4 + size > stream.size())
            break;
        records.push_back({p, size});
        p += 4 + size;
    }
    return records;
}

// One change to a record of the stream: its header, its body, or the record as a whole.
std::string MutateRecord(Bytes& stream, const std::vector<RecordAt>& records, Random& random)
{
    // Half the time one of the records that give the stream its shape: BOF, EOF, the sheet list,
    // the shared strings and their continuations.
    std::vector<RecordAt> shaping;
    for (const RecordAt& r : records) {
        const uint16_t id = static_cast<uint16_t>(Get16(stream.data() + r.pos));
        if (id == 0x0809 || id == 0x000A || id == 0x0085 || id == 0x00FC || id == 0x003C)
            shaping.push_back(r);
    }
    // Needs a list that is not empty and was made from the stream as it is now. The full list
    // contains the shaping records too, so they are picked in more than half of the draws.
    const RecordAt r = random.Below(2) && !shaping.empty() ? shaping[random.Below(shaping.size())]
                                                           : records[random.Below(records.size())];
    const std::string where = " of the record at " + std::to_string(r.pos);
    const uint16_t ids[] = {0x0809, 0x000A, 0x003C, 0x00FC, 0x0085, 0x00FD, 0x0204,
                            0x0203, 0x027E, 0x00BD, 0x002F, 0x0006, 0x00BE, 0x0201};
    switch (random.Below(8)) {
    case 0:
        // Only the length field changes, not the body, so the reader looks for the next header in
        // the wrong place. A size of 20 becomes 19, 20 or 21; a size of 0 may wrap to 65535.
        Set16(stream, r.pos + 2, random.Below(2) ? Interesting16(random) : uint16_t(r.size + random.Below(3) - 1));
        return "length" + where;
    case 1:
        // The body stays, so it is parsed by the rules of another record type, unless the id drawn
        // is the record's own.
        Set16(stream, r.pos, ids[random.Below(std::size(ids))]);
        return "id" + where;
    case 2:
    case 3: {
        if (r.size == 0)
            return "none";
        size_t at = r.pos + 4 + random.Below(r.size);
        // The checks keep the change inside the body, so the next record's header is untouched. A
        // single bit is flipped only when at is the last body byte, where not even a short fits.
        if (random.Below(2) && at + 4 <= r.pos + 4 + r.size)
            Set32(stream, at, Interesting32(random, 1 << 16));
        else if (at + 2 <= r.pos + 4 + r.size)
            Set16(stream, at, Interesting16(random));
        else
            stream[at] ^= static_cast<uint8_t>(1u << random.Below(8));
        return "body byte " + std::to_string(at - r.pos - 4) + where;
    }
    case 4:
        stream.erase(stream.begin() + r.pos, stream.begin() + r.pos + 4 + r.size);
        return "removed" + where;
    case 5: {
        Bytes copy(stream.begin() + r.pos, stream.begin() + r.pos + 4 + r.size);
        stream.insert(stream.begin() + r.pos + 4 + r.size, copy.begin(), copy.end());
        return "doubled" + where;
    }
    case 6:
        // Keeps between none of the record and all but its last byte, and drops everything after
        // it.
        stream.resize(r.pos + random.Below(4 + r.size));
        return "cut inside" + where;
    default: {
        Bytes cont;
        // A body of 0 to 2 bytes, all 0 or all 1. When a string goes on in a CONTINUE record, its
        // first byte tells 8-bit from 16-bit characters, so this can end a record before, at or
        // just after that flag.
        Rec(cont, 0x003C, Bytes(random.Below(3), static_cast<uint8_t>(random.Below(2))));
        stream.insert(stream.begin() + r.pos + 4 + r.size, cont.begin(), cont.end());
        return "CONTINUE after" + where;
    }
    }
}

// Writes the mutant where the driver finds it, opens it for writing and tries to add a table:
// unless the driver reads it as writable, the file must keep its bytes and no temporary file may
// remain beside it.
void CheckThroughDriver(const std::string& name, const Bytes& file)
{
    TempDir dir;
    const std::string path = dir.Path("mutant.xls");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    const std::string before = ReadFileBytes(path);
    Workbook book;
    bool exists = false;
    DriverError error;
    // Loading the file directly gives the expected answer: the connection must open exactly when
    // this succeeds, and CREATE TABLE must succeed exactly when the workbook is also writable.
    const bool loads = LoadWorkbook(path, book, exists, error);
    const bool keeps = loads && book.writable;
    Connection c;
    CallResult open = c.OpenPath(path, false);
    EXPECT_EQ(open.ok(), loads) << name << ": " << open.message;
    if (open.ok()) {
        CallResult create = c.Exec("CREATE TABLE Added (A TEXT)");
        EXPECT_EQ(create.ok(), keeps) << name << ": " << create.message;
    } else {
        EXPECT_EQ(open.state, "08001") << name;
    }
    // The connection may write its workbook when it disconnects, so bytes and folder are compared
    // only after it is closed.
    c.Close();
    if (!keeps) {
        EXPECT_EQ(ReadFileBytes(path), before) << name;
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u) << name << ": a temporary file remained";
}

TEST(ExcelMutation, MutantsAreRefusedOrReadWithoutHarm)
{
    struct sigaction hang
    {};
    // Without a handler SIGALRM would end the process without naming the mutant.
    hang.sa_handler = OnHang;
    struct sigaction old
    {};
    ::sigaction(SIGALRM, &hang, &old);
    const auto start = std::chrono::steady_clock::now();
    Random random(kSeed);
    int mutants = 0;
    for (const SeedFile& seed : Seeds()) {
        Outcome outcome;
        // Counts the sectors after the header, a partial last one included: 5120 bytes give 9,
        // 5121 give 10.
        const size_t sectors = (seed.file.size() - 1) / 512;
        for (int i = 0; i < kContainerMutantsPerSeed; ++i) {
            Bytes bad = seed.file;
            std::string what;
            // One to three changes are stacked on one copy. The regions keep the seed's offsets,
            // even when an earlier insertion has moved the structures.
            for (size_t k = 1 + random.Below(3); k > 0; --k) {
                // Mostly the container's own structures; now and then the stream's sectors.
                const Region region =
                    random.Below(8) ? seed.regions[random.Below(seed.regions.size())] : Region{"data", 512, bad.size()};
                what += std::string(region.kind) + " " + Mutate(bad, region.begin, region.end, sectors, random) + "; ";
            }
            const std::string name = seed.name + " #" + std::to_string(i) + ": " + what;
            Check(name, bad, false, outcome);
            if (i % kThroughDriverEvery == 0)
                CheckThroughDriver(name, bad);
            ++mutants;
        }
        CompoundFileContents contents;
        std::string why;
        ASSERT_TRUE(ReadCompoundFile(seed.file.data(), seed.file.size(), contents, why)) << seed.name << ": " << why;
        ASSERT_FALSE(Records(contents.workbook).empty()) << seed.name;
        for (int i = 0; i < kStreamMutantsPerSeed; ++i) {
            Bytes bad = contents.workbook;
            std::string what;
            for (size_t k = 1 + random.Below(2); k > 0; --k) {
                // Listed again for each change, because the one before may have moved, resized or
                // removed records. If a cut left no whole record, the mutant is checked as it is.
                const std::vector<RecordAt> records = Records(bad);
                if (!records.empty())
                    what += MutateRecord(bad, records, random) + "; ";
            }
            Check(seed.name + " stream #" + std::to_string(i) + ": " + what, bad, true, outcome);
            ++mutants;
        }
        // Both answers must occur for each seed; otherwise a reader that refuses everything, or
        // changes that damage nothing, would pass unnoticed.
        EXPECT_GT(outcome.refused, 0) << seed.name;
        EXPECT_GT(outcome.read, 0) << seed.name;
        std::printf("%-24s refused %4d, read %4d (writable %4d), slowest case %.2f ms\n", seed.name.c_str(),
                    outcome.refused, outcome.read, outcome.writable,
                    std::chrono::duration<double, std::milli>(outcome.slowest).count());
    }
    ::sigaction(SIGALRM, &old, nullptr);
    std::printf("%d mutants in %.2f s\n", mutants,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

} // namespace
