// CKivVarAscii and CKivVarXmpText: the behaviour they share, their differences, and the ASCII
// raw round trip through Exiv2.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>

#include "support/kivlib/TypeCodeOutput.h"
#include "kivlib/values/KivVarTexts.h"

namespace KIVLib {
namespace {

using namespace std::string_literals;

// Passes the length explicitly, because a conversion from a C string would stop at the first zero
// character and cut texts such as "a\0b".
CStringA Text(const std::string& s)
{
    return CStringA(s.data(), static_cast<int>(s.size()));
}

// The way back, again by length, so expected and actual texts are compared with their zero
// characters included.
std::string Std(const CStringA& s)
{
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// ---- Run-time class records of the four text classes

TEST(KivVarTextsTest, EachClassHasItsOwnRecordAndTypeCode)
{
    struct Case
    {
        std::function<CKivPtr<CKivVar>()> make;
        const CKivRuntimeClass* record;
        const char* name;
        KivTypeCode code;
    };
    const Case cases[] = {
        {[] { return CKivPtr<CKivVar>(new CKivVarAscii); }, KIV_RUNTIME_CLASS(CKivVarAscii), "KIVLib::CKivVarAscii",
         KivTypeAscii},
        {[] { return CKivPtr<CKivVar>(new CKivVarXmpText); }, KIV_RUNTIME_CLASS(CKivVarXmpText),
         "KIVLib::CKivVarXmpText", KivTypeXmpText},
        {[] { return CKivPtr<CKivVar>(new CKivVarExifComment); }, KIV_RUNTIME_CLASS(CKivVarExifComment),
         "KIVLib::CKivVarExifComment", KivTypeUndefined},
        {[] { return CKivPtr<CKivVar>(new CKivVarXmpArray); }, KIV_RUNTIME_CLASS(CKivVarXmpArray),
         "KIVLib::CKivVarXmpArray", KivTypeXmpArray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivPtr<CKivVar> value = c.make();
        EXPECT_EQ(value->GetRuntimeClass(), c.record);
        EXPECT_EQ(c.record->GetName(), c.name);
        EXPECT_EQ(c.record->m_pBaseClass, KIV_RUNTIME_CLASS(CKivVar));
        EXPECT_EQ(value->GetType(), c.code);
        // The clone is of the same class, never of a sibling.
        EXPECT_EQ(value->Clone()->GetRuntimeClass(), c.record);
        for (const Case& other : cases)
            EXPECT_EQ(value->IsExactClass(other.record), other.record == c.record);
    }
}

// ---- Shared behaviour, for both classes

template <class T>
class KivVarTextTest : public ::testing::Test
{
};

using TextClasses = ::testing::Types<CKivVarAscii, CKivVarXmpText>;
TYPED_TEST_SUITE(KivVarTextTest, TextClasses);

TYPED_TEST(KivVarTextTest, ConstructorsTakeCountsAndCharactersUpToTheFirstZero)
{
    struct Case
    {
        const char* name;
        std::function<TypeParam*()> make;
        std::string text;
    };
    const char shortText[] = {'H', 'i', '\0', 'X'};
    const Case cases[] = {
        {"empty", [] { return new TypeParam(); }, ""},
        {"three zero characters", [] { return new TypeParam(3, 0); }, "\0\0\0"s},
        {"fill (0, 0)", [] { return new TypeParam(0, 0); }, ""},
        {"negative count", [] { return new TypeParam(-2, 'x'); }, ""},
        {"fill character", [] { return new TypeParam(2, 'x'); }, "xx"},
        {"whole C string", [] { return new TypeParam("WGS-84", 0); }, "WGS-84"},
        {"negative length takes the whole text", [] { return new TypeParam("WGS-84", -1); }, "WGS-84"},
        {"first characters", [] { return new TypeParam("Canon", 3); }, "Can"},
        {"ends early at a zero", [] { return new TypeParam("AB\0CD", 5); }, "AB"},
        {"length beyond the text", [&] { return new TypeParam(shortText, 4); }, "Hi"},
        {"null text", [] { return new TypeParam(static_cast<const char*>(nullptr), 4); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivPtr<TypeParam> value(c.make());
        EXPECT_EQ(Std(value->GetString()), c.text);
        EXPECT_EQ(value->GetCount(), static_cast<int>(c.text.size()));
        CKivPtr<TypeParam> copy(new TypeParam(*value));
        EXPECT_EQ(Std(copy->GetString()), c.text);
    }
}

TYPED_TEST(KivVarTextTest, ReadRawTakesCountBytesUpToTheFirstZeroInAnyByteOrder)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int length;
        int count;
        bool ok;
        std::string text;
    };
    const Case cases[] = {
        {"TIFF ASCII with its terminator", "Canon\0"s, 6, 6, true, "Canon"},
        {"embedded zero drops the rest", "AB\0CD"s, 5, 5, true, "AB"},
        {"no terminator", "Canon"s, 5, 5, true, "Canon"},
        {"count below the length", "Canon"s, 5, 3, true, "Can"},
        {"count 0", "Canon"s, 5, 0, true, ""},
        {"all zeros", "\0\0\0"s, 3, 3, true, ""},
        {"high bytes kept as they are", "caf\xE9"s, 4, 4, true, "caf\xE9"},
        {"length below count", "Canon\0"s, 4, 6, false, "old"},
        {"negative count", "Canon"s, 5, -1, false, "old"},
    };
    for (const int byteOrder : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", byte order " + std::to_string(byteOrder));
            TypeParam value("old", 0);
            const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
            EXPECT_EQ(value.ReadRaw(data, c.length, c.count, byteOrder), c.ok);
            EXPECT_EQ(Std(value.GetString()), c.text);
        }
    }
    TypeParam value("old", 0);
    EXPECT_FALSE(value.ReadRaw(nullptr, 10, 3, 1));
    EXPECT_EQ(value.GetString(), "old");
}

TYPED_TEST(KivVarTextTest, ToTextAndFromTextCutAtMaxItemsCharacters)
{
    struct Case
    {
        std::string text;
        int maxItems;
        std::string cut;
    };
    const Case cases[] = {
        {"Hello", 3, "Hel"},   {"Hello", 0, "Hello"},  {"Hello", 5, "Hello"},
        {"Hello", 9, "Hello"}, {"Hello", -1, "Hello"}, {"", 0, ""},
        {"", 4, ""},           {"a\0b"s, 0, "a\0b"s},  {"a\0b"s, 2, "a\0"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.maxItems));
        TypeParam value;
        ASSERT_TRUE(value.FromText(Text(c.text), 0));
        CStringA out("previous");
        EXPECT_TRUE(value.ToText(out, c.maxItems));
        EXPECT_EQ(Std(out), c.cut);

        TypeParam parsed("previous", 0);
        EXPECT_TRUE(parsed.FromText(Text(c.text), c.maxItems));
        EXPECT_EQ(Std(parsed.GetString()), c.cut);
    }
}

TYPED_TEST(KivVarTextTest, TextRoundTripKeepsEveryByte)
{
    // The texts are ones a careless conversion would damage: high bytes, an embedded zero, and the
    // blanks, semicolons and commas that list-like values might take for separators.
    for (const std::string& text : {""s, "Canon EOS 5D"s, "caf\xE9 \xB0"s, "x\0y"s, " ; , "s}) {
        TypeParam value;
        ASSERT_TRUE(value.FromText(Text(text), 0));
        CStringA out;
        ASSERT_TRUE(value.ToText(out, 0));
        TypeParam back;
        ASSERT_TRUE(back.FromText(out, 0));
        EXPECT_EQ(Std(back.GetString()), text);
        // The short form equals the full text here; the longest sample has twelve characters.
        CStringA shortText;
        ASSERT_TRUE(back.ToShortText(shortText));
        EXPECT_EQ(Std(shortText), text);
    }
}

TYPED_TEST(KivVarTextTest, ZeroCountTextTakesATextAndChangesItsCount)
{
    // Starts with three zero characters, so the text must replace them and the count must fall
    // from 3 to 1. A value made by count is not a fixed-size buffer.
    TypeParam value(3, 0);
    EXPECT_EQ(value.GetCount(), 3);
    ASSERT_TRUE(value.FromText("N", 0));
    EXPECT_EQ(value.GetString(), "N");
    EXPECT_EQ(value.GetCount(), 1);
}

TYPED_TEST(KivVarTextTest, LongItemsAreSignedCharactersAndNeverGrowTheText)
{
    TypeParam value("\xE9"
                    "A",
                    0);
    struct GetCase
    {
        int index;
        bool ok;
        int32_t result;
    };
    for (const GetCase& c :
         {GetCase{0, true, -23}, GetCase{1, true, 65}, GetCase{2, false, 99}, GetCase{-1, false, 99}}) {
        SCOPED_TRACE(c.index);
        int32_t out = 99;
        EXPECT_EQ(value.GetLong(&out, c.index), c.ok);
        EXPECT_EQ(out, c.result);
        long wide = 99;
        EXPECT_EQ(value.GetLong(&wide, c.index), c.ok);
        EXPECT_EQ(wide, c.result);
    }
    EXPECT_FALSE(value.GetLong(nullptr, 0));

    struct SetCase
    {
        int32_t set;
        int index;
        bool ok;
        std::string text;
    };
    // clang-format off
    const SetCase sets[] = {
        {0x42, 1, true, "\xE9" "B"}, {-23, 1, true, "\xE9\xE9"}, {233, 0, true, "\xE9\xE9"},
        {0, 0, true, "\0\xE9"s},     {-128, 1, true, "\0\x80"s},  {255, 1, true, "\0\xFF"s},
        // out of range for a character, and indexes outside the text
        {256, 0, false, "\0\xFF"s},  {-129, 0, false, "\0\xFF"s}, {0x41, 2, false, "\0\xFF"s},
        {0x41, -1, false, "\0\xFF"s},
    };
    // clang-format on
    for (const SetCase& c : sets) {
        SCOPED_TRACE(std::to_string(c.set) + " at " + std::to_string(c.index));
        EXPECT_EQ(value.SetLong(c.set, c.index), c.ok);
        EXPECT_EQ(Std(value.GetString()), c.text);
    }
}

TYPED_TEST(KivVarTextTest, GetAtAndSetAtStayWithinTheText)
{
    TypeParam value("ab", 0);
    EXPECT_EQ(value.GetAt(1), 'b');
    // An index outside the text gives a zero character, where the rational arrays throw. The
    // result alone therefore does not tell a stored zero from a bad index.
    EXPECT_EQ(value.GetAt(2), '\0');
    EXPECT_EQ(value.GetAt(-1), '\0');
    EXPECT_TRUE(value.SetAt('c', 1));
    // Writing at the length is refused and does not append a character.
    EXPECT_FALSE(value.SetAt('d', 2));
    EXPECT_FALSE(value.SetAt('d', -1));
    EXPECT_EQ(value.GetString(), "ac");
    // Fill replaces the whole text and sets a new length: two characters become four.
    value.Fill(4, 'z');
    EXPECT_EQ(value.GetString(), "zzzz");
    // SetText follows the length rule of the constructor, so 3 takes the first three characters.
    value.SetText("WGS-84", 3);
    EXPECT_EQ(value.GetString(), "WGS");
}

TYPED_TEST(KivVarTextTest, CompareFoldsLettersAndComparesOnlyTheSameClass)
{
    struct Case
    {
        std::string a;
        std::string b;
        int sign;
    };
    const Case cases[] =
        {
            {"abc", "ABC", 0}, {"abc", "abd", -1}, {"b", "A", 1},      {"ab", "abc", -1},
            {"abc", "ab", 1},  {"", "", 0},        {"\0\0\0"s, "", 1}, {"a\0b"s, "a\0c"s, -1},
            {"\xE9", "e", 1},  {"[", "A", -1}, // '[' sorts after 'A' but before 'a'
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        TypeParam a;
        TypeParam b;
        a.FromText(Text(c.a), 0);
        b.FromText(Text(c.b), 0);
        const int result = a.Compare(&b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
    TypeParam value("abc", 0);
    CKivVarAscii ascii("abd", 0);
    CKivVarXmpText xmp("abd", 0);
    CKivVarExifComment comment;
    comment.SetText("abd");
    EXPECT_EQ(value.Compare(nullptr), 0);
    EXPECT_EQ(value.Compare(&comment), 0);
    // Exactly one of the two is of the value's own class.
    EXPECT_NE(value.Compare(&ascii) == 0, value.Compare(&xmp) == 0);
}

TYPED_TEST(KivVarTextTest, CopyToFillsAnObjectOfTheSameClassInPlaceAndReplacesOthers)
{
    CKivPtr<TypeParam> source(new TypeParam("Nikon", 0));

    CKivPtr<TypeParam> sameObject(new TypeParam("old", 0));
    // Shares the object with sameObject, which makes an in-place copy visible through the first
    // pointer.
    CKivPtr<CKivVar> target(sameObject);
    source->CopyTo(target);
    EXPECT_EQ(target.Get(), sameObject.Get());
    EXPECT_EQ(sameObject->GetString(), "Nikon");

    CKivPtr<CKivVar> empty;
    source->CopyTo(empty);
    // Has to hold before the pointer is dereferenced below. An empty target receives a new object,
    // not a second reference to the source.
    ASSERT_TRUE(empty);
    EXPECT_NE(empty.Get(), source.Get());
    EXPECT_TRUE(empty->IsExactClass(KIV_RUNTIME_CLASS(TypeParam)));

    // A value of another class with the same or another type code is replaced by a clone.
    for (CKivPtr<CKivVar> other :
         {CKivPtr<CKivVar>(new CKivVarAscii("x", 0)), CKivPtr<CKivVar>(new CKivVarXmpText("x", 0)),
          CKivPtr<CKivVar>(new CKivVarExifComment)}) {
        // True for one of the three targets in each run. That one must keep its address, and the
        // others must get a new object; afterwards all three hold the text "Nikon".
        const bool same = other->IsExactClass(KIV_RUNTIME_CLASS(TypeParam));
        CKivVar* before = other.Get();
        source->CopyTo(other);
        EXPECT_EQ(other.Get() == before, same);
        CStringA out;
        other->ToText(out, 0);
        EXPECT_EQ(out, "Nikon");
    }

    // The clone is independent of its source.
    CKivPtr<CKivVar> clone = source->Clone();
    // A count of 1 means that nothing else, the source included, holds the clone.
    EXPECT_EQ(clone->GetRefCount(), 1);
    source->FromText("changed", 0);
    CStringA out;
    clone->ToText(out, 0);
    EXPECT_EQ(out, "Nikon");
}

// ---- CKivVarAscii

TEST(KivVarAsciiTest, WriteRawCopiesTheCharactersWithoutTerminator)
{
    CKivVarAscii value;
    const uint8_t canon[] = {'C', 'a', 'n', 'o', 'n', 0};
    // Six bytes go in with the terminator and five characters are kept, so a value read from a
    // file and written again is one byte shorter.
    ASSERT_TRUE(value.ReadRaw(canon, 6, 6, 1));
    EXPECT_EQ(value.GetCount(), 5);
    EXPECT_EQ(value.GetSize(), 5);
    EXPECT_TRUE(value.IsValid());

    for (const int byteOrder : {1, 2}) {
        // Two bytes longer than the text and filled with a marker, so a terminator written after
        // "Canon" would show in buffer[5].
        uint8_t buffer[7];
        std::memset(buffer, 0xAA, sizeof buffer);
        EXPECT_TRUE(value.WriteRaw(buffer, 5, byteOrder));
        EXPECT_EQ(std::memcmp(buffer, "Canon", 5), 0);
        EXPECT_EQ(buffer[5], 0xAA);

        std::memset(buffer, 0xAA, sizeof buffer);
        // One byte too few: the call fails before it copies anything, as buffer[0] shows.
        EXPECT_FALSE(value.WriteRaw(buffer, 4, byteOrder));
        EXPECT_EQ(buffer[0], 0xAA);
        EXPECT_FALSE(value.WriteRaw(nullptr, 5, byteOrder));
    }

    CKivVarAscii zeros(3, 0);
    // Validity depends on there being characters, not on what they are, so three zeros are valid
    // and are written as three zero bytes.
    EXPECT_TRUE(zeros.IsValid());
    uint8_t buffer[3] = {1, 1, 1};
    EXPECT_TRUE(zeros.WriteRaw(buffer, 3, 1));
    // The combined bits are zero only if each of the three bytes has been overwritten.
    EXPECT_EQ(buffer[0] | buffer[1] | buffer[2], 0);

    CKivVarAscii empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetSize(), 0);
    // An empty value is invalid, yet writing it succeeds because no bytes are needed.
    EXPECT_TRUE(empty.WriteRaw(buffer, 0, 1));
}

// Writes exif in order through Exiv2's Exif parser, reads it back, and reads the Make datum into
// value as the reader does: copied little-endian, handed with the datum's count.
void ReadBackMake(const Exiv2::ExifData& exif, Exiv2::ByteOrder order, CKivVarAscii& value)
{
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, order, exif);
    Exiv2::ExifData read;
    Exiv2::ExifParser::decode(read, blob.data(), static_cast<uint32_t>(blob.size()));
    const auto datum = read.findKey(Exiv2::ExifKey("Exif.Image.Make"));
    ASSERT_NE(datum, read.end());
    std::vector<uint8_t> bytes(datum->size());
    datum->copy(bytes.data(), Exiv2::littleEndian);
    ASSERT_TRUE(value.ReadRaw(bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(datum->count()), 1));
}

// The reader copies an Exif datum little-endian and hands the bytes with the datum's count; the
// writer reads WriteRaw's bytes into a new Exiv2 ASCII value.
TEST(KivVarAsciiTest, RawRoundTripThroughExiv2AsciiValues)
{
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    for (const std::string& text : {"Canon"s, "X"s, "caf\xE9"s}) {
        for (const Exiv2::ByteOrder order : {Exiv2::littleEndian, Exiv2::bigEndian}) {
            SCOPED_TRACE(text + (order == Exiv2::bigEndian ? " big-endian" : " little-endian"));
            try {
                Exiv2::ExifData exif;
                exif["Exif.Image.Make"] = text;
                CKivVarAscii value;
                ASSERT_NO_FATAL_FAILURE(ReadBackMake(exif, order, value));
                EXPECT_EQ(Std(value.GetString()), text);

                std::vector<uint8_t> written(static_cast<size_t>(value.GetSize()));
                ASSERT_TRUE(value.WriteRaw(written.data(), value.GetSize(), 1));
                auto back = Exiv2::Value::create(Exiv2::asciiString);
                ASSERT_EQ(back->read(written.data(), static_cast<long>(written.size()), Exiv2::littleEndian), 0);
                Exiv2::ExifData rewritten;
                rewritten.add(Exiv2::ExifKey("Exif.Image.Make"), back.get());
                CKivVarAscii value2;
                ASSERT_NO_FATAL_FAILURE(ReadBackMake(rewritten, order, value2));
                EXPECT_EQ(Std(value2.GetString()), text);
            }
            catch (const Exiv2::AnyError& e) {
                FAIL() << e.what();
            }
        }
    }
}

// ---- CKivVarXmpText

TEST(KivVarXmpTextTest, IsNeverValidAndWritesNothing)
{
    CKivVarXmpText value("x", 0);
    // The text is there and counts one character, but the value has no raw form: it reports a size
    // of 0 and is not valid. Code that needs the content has to use ToText, not IsValid or the
    // size.
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 1);
    EXPECT_EQ(value.GetSize(), 0);
    CStringA out;
    EXPECT_TRUE(value.ToText(out, 0));
    EXPECT_EQ(out, "x");

    uint8_t buffer[2] = {0xAA, 0xAA};
    // Writing succeeds without storing a byte, even when the buffer has room.
    EXPECT_TRUE(value.WriteRaw(buffer, 0, 1));
    EXPECT_TRUE(value.WriteRaw(buffer, 2, 2));
    EXPECT_EQ(buffer[0], 0xAA);
    // The arguments are still checked although nothing would be written, so a negative length or a
    // null buffer fails.
    EXPECT_FALSE(value.WriteRaw(buffer, -1, 1));
    EXPECT_FALSE(value.WriteRaw(nullptr, 0, 1));
}

// The reader hands an XMP text's text form as bytes with the datum's count.
TEST(KivVarXmpTextTest, KeepsTheUtf8TextOfAnExiv2XmpTextValue)
{
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    try {
        Exiv2::XmpData xmp;
        xmp["Xmp.dc.source"] = "Caf\xC3\xA9 \xE2\x82\xAC";
        const auto datum = xmp.findKey(Exiv2::XmpKey("Xmp.dc.source"));
        ASSERT_NE(datum, xmp.end());
        const std::string text = datum->value().toString();
        CKivVarXmpText value;
        ASSERT_TRUE(value.ReadRaw(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()),
                                  static_cast<int>(datum->count()), 1));
        EXPECT_EQ(Std(value.GetString()), "Caf\xC3\xA9 \xE2\x82\xAC");
    }
    catch (const Exiv2::AnyError& e) {
        FAIL() << e.what();
    }
}

} // namespace
} // namespace KIVLib
