// CKivVarExifComment: the character-set header, the Unicode conversion, the bytes kept from a
// non-ASCII comment until its text is set, and the raw round trip through Exiv2.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <exiv2/exiv2.hpp>

#include "kivlib/values/KivVarTexts.h"

namespace KIVLib {
namespace {

using namespace std::string_literals;
using Bytes = std::vector<uint8_t>;

// The string is copied by its length, so zeros inside it survive. That matters because the headers
// and the UTF-16 text used below are full of zero bytes.
Bytes ToBytes(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Built from pointer and length, so that a text with a zero inside, such as "a\0b", is compared
// whole and not only up to the zero.
std::string Std(const CStringA& s)
{
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// What WriteRaw writes, checked to be exactly GetSize() bytes.
Bytes Written(const CKivVar& value, int byteOrder = 1)
{
    // One byte more than GetSize() is allocated and filled with 0xAA. WriteRaw is told only the
    // real size, so a changed last byte shows that it wrote past the end. The guard byte is
    // removed before the result is returned.
    Bytes buffer(static_cast<size_t>(value.GetSize()) + 1, 0xAA);
    EXPECT_TRUE(value.WriteRaw(buffer.data(), value.GetSize(), byteOrder));
    EXPECT_EQ(buffer.back(), 0xAA);
    buffer.pop_back();
    return buffer;
}

// Gives the vector's size both as the length of the data and as the count, so the two always agree
// here. A test that needs them to differ, or a null pointer, has to call ReadRaw itself.
bool Read(CKivVarExifComment& value, const Bytes& bytes, int byteOrder = 1)
{
    return value.ReadRaw(bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(bytes.size()), byteOrder);
}

Bytes AsciiComment(const std::string& text)
{
    // The s suffix is needed: it keeps the three zeros that fill the 5 letters up to the 8-byte
    // header, where a plain C string would end after the letters.
    return ToBytes("ASCII\0\0\0"s + text);
}

TEST(KivVarExifCommentTest, AnEmptyCommentIsTheAsciiHeaderAlone)
{
    CKivVarExifComment value;
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 8);
    EXPECT_EQ(value.GetSize(), 8);
    EXPECT_EQ(Written(value), AsciiComment(""));
    // The output starts out filled, so the empty result proves that ToShortText replaced the old
    // content and did not just leave the string alone.
    CStringA out("previous");
    EXPECT_TRUE(value.ToShortText(out));
    EXPECT_EQ(out, "");
}

TEST(KivVarExifCommentTest, ReadRawDecodesEachHeader)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int byteOrder;
        std::string text;
    };
    // Expected texts of Unicode rows are UTF-8. In the first one, 48 00 gives H, E9 00 gives
    // U+00E9, which is C3 A9 in UTF-8, and 00 00 ends the text. In the surrogate row, 3D D8 00 DE
    // is the pair D83D DE00, which joins to U+1F600, four bytes in UTF-8.
    const Case cases[] = {
        {"ASCII", "ASCII\0\0\0Hi"s, 1, "Hi"},
        {"ASCII, the other 3 header bytes not looked at", "ASCIIxyzHi"s, 1, "Hi"},
        {"ASCII ends at the first zero", "ASCII\0\0\0Hi\0junk"s, 1, "Hi"},
        {"ASCII keeps blank padding", "ASCII\0\0\0Hi   "s, 1, "Hi   "},
        {"ASCII without text", "ASCII\0\0\0"s, 2, ""},
        {"UNICODE little-endian", "UNICODE\0H\0\xE9\0\0\0"s, 1, "H\xC3\xA9"},
        {"Unicode, byte order 0 is little-endian", "Unicode\0H\0\xE9\0"s, 0, "H\xC3\xA9"},
        {"UNICODE big-endian for byte order 2", "UNICODE\0\0H\0\xE9"s, 2, "H\xC3\xA9"},
        {"a big-endian mark wins over byte order 1", "UNICODE\0\xFE\xFF\0H\0\xE9"s, 1, "H\xC3\xA9"},
        {"a little-endian mark wins over byte order 2", "UNICODE\0\xFF\xFEH\0\xE9\0"s, 2, "H\xC3\xA9"},
        {"a last odd byte forms no character", "UNICODE\0H\0\xE9\0X"s, 1, "H\xC3\xA9"},
        {"Unicode ends at the first zero character", "UNICODE\0H\0\0\0i\0"s, 1, "H"},
        {"the euro sign in the ANSI code page", "UNICODE\0\xAC\x20"s, 1, "\xE2\x82\xAC"},
        {"a character beyond Latin", "UNICODE\0\x2D\x4E"s, 1, "\xE4\xB8\xAD"},
        {"a surrogate pair", "UNICODE\0\x3D\xD8\x00\xDE"s, 1, "\xF0\x9F\x98\x80"},
        {"Unicode without text", "UNICODE\0"s, 1, ""},
        {"JIS is not decoded", "JIS\0\0\0\0\0\x1B$B\x46\x7C"s, 1, "Unsupported JIS string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivVarExifComment value;
        // An earlier text is set first, so the rows that expect an empty text also prove that a
        // successful read clears what was there.
        value.SetText("old");
        EXPECT_TRUE(Read(value, ToBytes(c.bytes), c.byteOrder));
        EXPECT_EQ(Std(value.GetString()), c.text);
        CStringA out;
        // A maxItems of 0 sets no limit, so ToText has to give the same bytes as GetString.
        EXPECT_TRUE(value.ToText(out, 0));
        EXPECT_EQ(Std(out), c.text);
    }
}

// The fixture holds a comment read from Unicode bytes, so that a refused read shows that the
// text and the kept bytes stay as they were.
class KivVarExifCommentReadTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests never run on a
    // value that did not take the starting bytes.
    void SetUp() override { ASSERT_TRUE(Read(value, unicodeOld)); }

    // 14 bytes: the 8-byte header and three UTF-16 units. If a refused read dropped the kept bytes
    // but left the text, the value would write 11 bytes under the ASCII header instead, and the
    // comparison would fail.
    const Bytes unicodeOld = ToBytes("UNICODE\0o\0l\0d\0"s);
    CKivVarExifComment value;
};

TEST_F(KivVarExifCommentReadTest, ReadRawRefusesUnknownHeadersAndShortData)
{
    // Length and count are stated separately from the bytes, because some rows make them disagree
    // or give a count that no valid comment can have.
    struct Case
    {
        const char* name;
        std::string bytes;
        int length;
        int count;
    };
    const Case cases[] = {
        {"undefined header", "\0\0\0\0\0\0\0\0Hi"s, 10, 10},
        {"lower-case unicode", "unicode\0Hi"s, 10, 10},
        {"UNICODE without its zero", "UNICODEXHi"s, 10, 10},
        {"JIS with a non-zero header byte", "JIS\0\0\0\0xHi"s, 10, 10},
        {"count below 8", "ASCII\0\0"s, 7, 7},
        {"length below count", "ASCII\0\0\0Hi"s, 9, 10},
        {"negative count", "ASCII\0\0\0Hi"s, 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = ToBytes(c.bytes);
        // The same value goes through all rows. This works because each refusal must leave it
        // exactly as SetUp made it, which the next two checks confirm before the following row.
        EXPECT_FALSE(value.ReadRaw(bytes.data(), c.length, c.count, 1));
        EXPECT_EQ(value.GetString(), "old");
        EXPECT_EQ(Written(value), unicodeOld);
    }
    // Length, count and byte order are all acceptable here, so the null pointer alone is the
    // reason for the refusal.
    EXPECT_FALSE(value.ReadRaw(nullptr, 10, 10, 1));
    EXPECT_EQ(Written(value), unicodeOld);
}

TEST(KivVarExifCommentTest, WriteRawWritesTheAsciiHeaderAndTheText)
{
    CKivVarExifComment value;
    const Bytes hi = AsciiComment("Hi");
    ASSERT_TRUE(Read(value, hi));
    EXPECT_EQ(value.GetCount(), 10);
    // The text has one byte per character, so the byte order must make no difference to the
    // output.
    for (const int byteOrder : {0, 1, 2})
        EXPECT_EQ(Written(value, byteOrder), hi);

    // An ASCII comment does not keep its source bytes. These 14 bytes come back as 10: xyz turns
    // into zeros, and the zero after Hi is dropped together with the padding.
    ASSERT_TRUE(Read(value, ToBytes("ASCIIxyzHi\0pad"s)));
    EXPECT_EQ(Written(value), hi);

    // The buffer really holds 10 bytes but is announced as 9, one less than GetSize(). The refusal
    // must come before the first byte is written, so the 0xAA filling has to be intact.
    Bytes buffer(10, 0xAA);
    EXPECT_FALSE(value.WriteRaw(buffer.data(), 9, 1));
    EXPECT_EQ(buffer, Bytes(10, 0xAA));
    EXPECT_FALSE(value.WriteRaw(nullptr, 10, 1));

    // A text set on a comment is always written under the ASCII header.
    value.SetText("caf\xE9");
    EXPECT_EQ(value.GetCount(), 12);
    EXPECT_EQ(Written(value), AsciiComment("caf\xE9"));
}

// Fault: a comment read with a Unicode or JIS header must not be rewritten while its text has
// not been set, or any save (an import marks every entry modified) replaces it with an ASCII
// copy or with "Unsupported JIS string".
TEST(KivVarExifCommentTest, NonAsciiCommentsWriteTheirBytesUntilTheTextIsSet)
{
    struct Source
    {
        const char* name;
        std::string bytes;
        int byteOrder;
        std::string text;
    };
    // The first source ends in a zero character that is not part of its text: 16 bytes are read,
    // but the text stops after the third character. Encoding the text again would lose those two
    // bytes, so only the kept bytes can pass the check.
    const Source sources[] = {
        {"Unicode little-endian", "UNICODE\0H\0\xE9\0\x2D\x4E\0\0"s, 1, "H\xC3\xA9\xE4\xB8\xAD"},
        {"Unicode big-endian", "Unicode\0\0H\0\xE9\x4E\x2D"s, 2, "H\xC3\xA9\xE4\xB8\xAD"},
        {"JIS", "JIS\0\0\0\0\0\x1B$B\x46\x7C\x1B(B"s, 1, "Unsupported JIS string"},
    };
    using Value = CKivPtr<CKivVarExifComment>;
    // An event gets the pointer by reference, so it can either change the value in place or put
    // another object in its place. The checks after it run on whatever the pointer then holds.
    struct Event
    {
        const char* name;
        std::function<void(Value&, const std::string& text)> apply;
        // The text that the event sets, from the text read; none: the bytes read are kept.
        std::function<std::string(const std::string& text)> newText;
    };
    // Makes a newText function that ignores the text read and gives a fixed one, for events whose
    // result does not depend on the source.
    const auto to = [](const char* text) { return [text](const std::string&) { return std::string(text); }; };
    // Makes a comment that has a text but was never read from raw bytes, so it has no Unicode or
    // JIS bytes of its own to pass on.
    const auto fresh = [](const char* text) {
        Value v(new CKivVarExifComment);
        v->SetText(text);
        return v;
    };
    const Event events[] = {
        {"nothing", [](Value&, const std::string&) {}, nullptr},
        {"Clone",
         [](Value& v, const std::string&) {
             // The clone takes the place of the value that was read, so the checks show whether
             // the kept bytes were copied along with the text.
             CKivPtr<CKivVar> c = v->Clone();
             v = static_cast<CKivVarExifComment*>(c.Get());
         },
         nullptr},
        {"CopyTo an empty pointer",
         [](Value& v, const std::string&) {
             // With no target object to fill, CopyTo has to create one, and that new object must
             // receive the kept bytes too.
             CKivPtr<CKivVar> target;
             v->CopyTo(target);
             v = static_cast<CKivVarExifComment*>(target.Get());
         },
         nullptr},
        {"CopyTo another comment",
         [&](Value& v, const std::string&) {
             // Both target and t point to one object. CopyTo must fill that object in place: if it
             // gave t a new one, target would still say "other" and the text check would fail.
             Value target = fresh("other");
             CKivPtr<CKivVar> t(target);
             v->CopyTo(t);
             v = target;
         },
         nullptr},
        {"FromText of the same text", [](Value& v, const std::string& t) { v->FromText(CStringA(t.c_str()), 0); },
         nullptr},
        {"SetText of the same text", [](Value& v, const std::string& t) { v->SetText(t.c_str()); }, nullptr},
        {"a merge of a parsed comment with the same text",
         [&](Value& v, const std::string& t) {
             // target shares the object with v, so the copy lands in the value under test. The
             // source has the same text but no kept bytes, and the target must hold on to its own.
             CKivPtr<CKivVar> target(v);
             fresh(t.c_str())->CopyTo(target);
         },
         nullptr},
        {"a refused ReadRaw",
         [](Value& v, const std::string&) {
             // Ten zero bytes have the length of a valid comment but an undefined header, so
             // ReadRaw refuses them because of the header.
             const Bytes undefined(10, 0);
             v->ReadRaw(undefined.data(), 10, 10, 1);
         },
         nullptr},
        {"FromText", [](Value& v, const std::string&) { v->FromText("new", 0); }, to("new")},
        {"FromText cut by maxItems", [](Value& v, const std::string& t) { v->FromText(CStringA(t.c_str()), 2); },
         [](const std::string& t) { return t.substr(0, 2); }},
        {"SetText", [](Value& v, const std::string&) { v->SetText("new"); }, to("new")},
        {"SetText of an empty text", [](Value& v, const std::string&) { v->SetText(nullptr); }, to("")},
        {"a merge of a comment with another text",
         [&](Value& v, const std::string&) {
             // The same sharing as in the merge above, but now the text differs, so the bytes kept
             // in v no longer match it and have to go.
             CKivPtr<CKivVar> target(v);
             fresh("new")->CopyTo(target);
         },
         to("new")},
        {"ReadRaw of an ASCII comment", [](Value& v, const std::string&) { Read(*v, AsciiComment("new")); }, to("new")},
    };
    for (const Source& s : sources) {
        for (const Event& e : events) {
            SCOPED_TRACE(std::string(s.name) + ", " + e.name);
            const Bytes original = ToBytes(s.bytes);
            // Each pair of source and event starts with a newly read value, since many events
            // change or replace it.
            Value value(new CKivVarExifComment);
            ASSERT_TRUE(Read(*value, original, s.byteOrder));
            ASSERT_EQ(Std(value->GetString()), s.text);
            e.apply(value, s.text);
            // An event listed with nullptr has an empty std::function, which tests as false. That
            // selects the branch where text, count and bytes must all be unchanged.
            if (!e.newText) {
                EXPECT_EQ(Std(value->GetString()), s.text);
                EXPECT_EQ(value->GetCount(), static_cast<int>(original.size()));
                // Written in the order it was read in, so no swap is due and the bytes must match
                // exactly.
                EXPECT_EQ(Written(*value, s.byteOrder), original);
            } else {
                // For the event cut to 2 items, the limit counts bytes, not characters: the
                // Unicode sources give H and C3, the first half of a two-byte UTF-8 character, and
                // the JIS source gives "Un".
                const std::string text = e.newText(s.text);
                EXPECT_EQ(Std(value->GetString()), text);
                EXPECT_EQ(Written(*value), AsciiComment(text));
            }
        }
    }
}

TEST(KivVarExifCommentTest, KeptUnicodeBytesAreWrittenInTheByteOrderAskedFor)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int readOrder;
        std::string little;
        std::string big;
    };
    // In the first row, the big-endian output keeps the 8 header bytes, turns 48 00 69 00 into 00
    // 48 00 69 and leaves the odd X in place. In the row with a mark, the data is big-endian
    // although read with order 1, so writing little-endian swaps it, mark included: FE FF 00 48
    // becomes FF FE 48 00.
    const Case cases[] = {
        {"read little-endian", "UNICODE\0H\0i\0X"s, 1, "UNICODE\0H\0i\0X"s, "UNICODE\0\0H\0iX"s},
        {"read big-endian", "UNICODE\0\0H\0i"s, 2, "UNICODE\0H\0i\0"s, "UNICODE\0\0H\0i"s},
        {"with a mark", "UNICODE\0\xFE\xFF\0H"s, 1, "UNICODE\0\xFF\xFEH\0"s, "UNICODE\0\xFE\xFF\0H"s},
        {"JIS bytes never swap", "JIS\0\0\0\0\0\x1B$B"s, 2, "JIS\0\0\0\0\0\x1B$B"s, "JIS\0\0\0\0\0\x1B$B"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivVarExifComment value;
        ASSERT_TRUE(Read(value, ToBytes(c.bytes), c.readOrder));
        EXPECT_EQ(Written(value, 1), ToBytes(c.little));
        // Byte order 0 counts as little-endian for writing, just as it does for reading.
        EXPECT_EQ(Written(value, 0), ToBytes(c.little));
        EXPECT_EQ(Written(value, 2), ToBytes(c.big));
        CKivVarExifComment back;
        // Swapped bytes read back in their new order must decode to the same text, so the swap
        // changes the layout and not the content.
        ASSERT_TRUE(Read(back, Written(value, 2), 2));
        EXPECT_EQ(back.GetString(), value.GetString());
    }
}

TEST(KivVarExifCommentTest, HasNoIntegerItems)
{
    CKivVarExifComment value;
    value.SetText("Hi");
    // Preset to 7, so the check after the refused GetLong shows that the output was not touched.
    int32_t out = 7;
    EXPECT_FALSE(value.GetLong(&out, 0));
    EXPECT_EQ(out, 7);
    EXPECT_FALSE(value.SetLong(65, 0));
    EXPECT_EQ(value.GetString(), "Hi");
}

TEST(KivVarExifCommentTest, TextOperationsWorkOnTheTextAlone)
{
    CKivVarExifComment value;
    EXPECT_TRUE(value.FromText("Hello", 2));
    EXPECT_EQ(value.GetString(), "He");
    EXPECT_EQ(value.GetCount(), 10);
    EXPECT_TRUE(value.FromText("Hello", 0));
    // The limits cover a cut, 0 for no limit, exactly the length of the text, and more than the
    // length, which must neither pad nor fail.
    const std::pair<int, const char*> cuts[] = {{3, "Hel"}, {0, "Hello"}, {5, "Hello"}, {8, "Hello"}};
    for (const auto& [maxItems, text] : cuts) {
        CStringA out;
        EXPECT_TRUE(value.ToText(out, maxItems));
        EXPECT_EQ(out, text);
    }
    // Text out and back in.
    for (const std::string& text : {""s, "caf\xE9 \xB0"s, "a\0b"s}) {
        CKivVarExifComment a;
        // The length is given explicitly to carry the zero in "a\0b" into the string. Unlike
        // ReadRaw, which ends an ASCII text at the first zero, FromText keeps what follows it.
        a.FromText(CStringA(text.data(), static_cast<int>(text.size())), 0);
        CStringA out;
        ASSERT_TRUE(a.ToText(out, 0));
        CKivVarExifComment b;
        ASSERT_TRUE(b.FromText(out, 0));
        EXPECT_EQ(Std(b.GetString()), text);
        EXPECT_EQ(Written(b), AsciiComment(text));
    }
}

TEST(KivVarExifCommentTest, CompareAndCopyToTestTheExactClass)
{
    CKivVarExifComment abc;
    abc.SetText("abc");
    CKivVarExifComment upper;
    upper.SetText("ABC");
    CKivVarExifComment abd;
    abd.SetText("abd");
    // The text differs from "abc", so the 0 expected from Compare below can only come from the
    // class being different, not from equal texts.
    CKivVarAscii ascii("zzz", 0);
    // Case is ignored, so "abc" and "ABC" count as equal.
    EXPECT_EQ(abc.Compare(&upper), 0);
    EXPECT_LT(abc.Compare(&abd), 0);
    EXPECT_GT(abd.Compare(&abc), 0);
    EXPECT_EQ(abc.Compare(&ascii), 0);
    EXPECT_EQ(abc.Compare(nullptr), 0);

    // A value of another class is replaced, as an undefined array with the same type code would be.
    CKivPtr<CKivVar> target(new CKivVarAscii("x", 0));
    abc.CopyTo(target);
    EXPECT_TRUE(target->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifComment)));
    // A second pointer to the same object. When the class already matches, CopyTo must update that
    // object and not swap in a new one, so the new text has to be visible through shared as well.
    CKivPtr<CKivVar> shared(target);
    abd.CopyTo(target);
    EXPECT_EQ(target.Get(), shared.Get());
    CStringA out;
    shared->ToText(out, 0);
    EXPECT_EQ(out, "abd");

    CKivVarExifComment copy(abd);
    EXPECT_EQ(copy.GetString(), "abd");
}

// The reader copies the datum little-endian (Exiv2's comment value then gives its UTF-16 in that
// order) and hands its size and count; the writer reads WriteRaw's bytes into a new Exiv2 value.
TEST(KivVarExifCommentTest, RawRoundTripThroughExiv2CommentValues)
{
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    struct Case
    {
        const char* comment;
        bool ok;
        std::string text;
        Exiv2::CommentValue::CharsetId charset;
        std::string comeBack; // the comment Exiv2 reads from the file we write
    };
    const Case cases[] = {
        {"charset=Ascii Hi there", true, "Hi there", Exiv2::CommentValue::ascii, "Hi there"},
        {"charset=Unicode H\xC3\xA9llo \xE2\x82\xAC", true, "H\xC3\xA9llo \xE2\x82\xAC", Exiv2::CommentValue::unicode,
         "H\xC3\xA9llo \xE2\x82\xAC"},
        {"charset=Unicode \xE4\xB8\xAD", true, "\xE4\xB8\xAD", Exiv2::CommentValue::unicode, "\xE4\xB8\xAD"},
        {"charset=Jis \x1B$B\x46\x7C", true, "Unsupported JIS string", Exiv2::CommentValue::jis, "\x1B$B\x46\x7C"},
        {"charset=Undefined Hi", false, "", Exiv2::CommentValue::undefined, ""},
    };
    const Exiv2::ExifKey key("Exif.Photo.UserComment");
    // Encodes to memory in the given order and decodes again, without a file on disk. The order is
    // not passed to decode, which finds it in the header of the encoded data.
    const auto roundTrip = [&](const Exiv2::ExifData& exif, Exiv2::ByteOrder order) {
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, order, exif);
        Exiv2::ExifData read;
        Exiv2::ExifParser::decode(read, blob.data(), static_cast<uint32_t>(blob.size()));
        return read;
    };
    for (const Case& c : cases) {
        for (const Exiv2::ByteOrder order : {Exiv2::littleEndian, Exiv2::bigEndian}) {
            SCOPED_TRACE(std::string(c.comment) + (order == Exiv2::bigEndian ? ", MM" : ", II"));
            try {
                Exiv2::ExifData exif;
                // Exiv2 takes the charset= prefix off the string and stores the matching 8-byte
                // header in front of the text.
                exif[key.key()] = c.comment;
                const Exiv2::ExifData read = roundTrip(exif, order);
                const auto datum = read.findKey(key);
                ASSERT_NE(datum, read.end());
                Bytes bytes(datum->size());
                // Little-endian is asked for whatever the order of the encoded data, which is why
                // ReadRaw is given byte order 1 in both rounds.
                datum->copy(bytes.data(), Exiv2::littleEndian);
                CKivVarExifComment value;
                ASSERT_EQ(
                    value.ReadRaw(bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(datum->count()), 1),
                    c.ok);
                // The undefined charset ends here: ReadRaw has refused it as expected, so there is
                // no text or output to check.
                if (!c.ok)
                    continue;
                EXPECT_EQ(Std(value.GetString()), c.text);
                // No text has been set since the read, so Unicode and JIS comments must give back
                // the bytes from Exiv2 unchanged.
                EXPECT_EQ(Written(value), bytes);

                // Written back through a comment value (which puts UTF-16 into the file's order)
                // and through a plain undefined value given the file's order.
                const Bytes little = Written(value, 1);
                const Bytes inOrder = Written(value, order == Exiv2::bigEndian ? 2 : 1);
                // An undefined value is a plain run of bytes that Exiv2 does not swap, so its
                // bytes must already be in the final order. A comment value swaps UTF-16 itself
                // when encoded, so it is always handed the little-endian bytes.
                const std::pair<Exiv2::TypeId, Bytes> writes[] = {{Exiv2::comment, little},
                                                                  {Exiv2::undefined, inOrder}};
                for (const auto& [typeId, raw] : writes) {
                    auto back = Exiv2::Value::create(typeId);
                    ASSERT_EQ(back->read(raw.data(), static_cast<long>(raw.size()), Exiv2::littleEndian), 0);
                    Exiv2::ExifData rewritten;
                    // Exiv2 clones the value it is given, so back still owns its own object and
                    // frees it at the end of the round.
                    rewritten.add(key, back.get());
                    const Exiv2::ExifData again = roundTrip(rewritten, order);
                    const auto datum2 = again.findKey(key);
                    ASSERT_NE(datum2, again.end());
                    // After decoding, the entry must be a comment value even when it was written
                    // as undefined. The cast to a reference throws if it is not, so a wrong type
                    // cannot go unnoticed.
                    const auto& comment = dynamic_cast<const Exiv2::CommentValue&>(datum2->value());
                    EXPECT_EQ(comment.charsetId(), c.charset);
                    EXPECT_EQ(comment.comment(), c.comeBack);
                }

                // Once its text is set, the comment goes out as ASCII.
                value.FromText("Neu", 0);
                const Bytes ascii = Written(value);
                auto back = Exiv2::Value::create(Exiv2::comment);
                ASSERT_EQ(back->read(ascii.data(), static_cast<long>(ascii.size()), Exiv2::littleEndian), 0);
                const auto& comment = dynamic_cast<const Exiv2::CommentValue&>(*back);
                EXPECT_EQ(comment.charsetId(), Exiv2::CommentValue::ascii);
                EXPECT_EQ(comment.comment(), "Neu");
            }
            catch (const Exiv2::AnyError& e) {
                // FAIL is fatal and returns from the test, so the cases after the first Exiv2
                // exception are not run. The trace set above names the comment and byte order
                // concerned.
                FAIL() << e.what();
            }
        }
    }
}

} // namespace
} // namespace KIVLib
