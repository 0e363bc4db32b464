/*
 * Checks four date and time values of image metadata as they pass between raw bytes, shown text
 * and other values. ReadRaw or FromText fills a value, WriteRaw and ToText give it out again, and
 * CopyTo and Compare work between two values. The Exif value holds either a date, under operation
 * '=', or a shift under '+' or '-', which CopyTo applies to the target's date. SetDateTime puts
 * the operation back to '=', so the tests call SetTimeShift after it. Output buffers are filled
 * with '#' to show writes that go too far, and Exiv2 serves as an independent reader and writer of
 * the raw forms.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <exiv2/exiv2.hpp>
#include <string>
#include <vector>

#include "support/kivlib/TypeCodeOutput.h"
#include "kivlib/values/KivVarDates.h"

namespace KIVLib {
namespace {

// The date as the platform's locale writes it ("Invalid DateTime" for an invalid date, "" for
// a null one), so that a table can hold the expected state and value of a date in one text.
std::string Text(const COleDateTime& date)
{
    // Format returns a temporary string, so its characters are copied into the result before it
    // goes away.
    return date.Format(0, LANG_USER_DEFAULT).GetString();
}

// A null date means no date and is written as empty text, unlike an invalid one. WriteRaw refuses
// both.
COleDateTime NullDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    return date;
}

COleDateTime InvalidDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

// Carries no length, so callers pass it separately. That lets a row claim more or fewer bytes than
// the value's raw form has.
const uint8_t* Bytes(const char* text)
{
    return reinterpret_cast<const uint8_t*>(text);
}

// The length must not exceed the buffer's size, as the iterator would otherwise run past the end.
std::string Written(const std::vector<uint8_t>& buffer, size_t length)
{
    return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
}

// ---- Records, codes, counts and defaults

TEST(KivVarDates, EachClassHasItsOwnRecordCodeCountAndSize)
{
    struct Case
    {
        // Owns the new object, so the table needs no clean-up.
        CKivPtr<CKivVar> value;
        const CKivRuntimeClass* record;
        const char* name;
        KivTypeCode code;
        // Counted in units of the type: the Exif date is 19 characters, while the others are one
        // item of several bytes. None of these numbers includes a terminating zero.
        int count;
        int size;
    };
    const Case cases[] = {
        {new CKivVarExifDateTime, KIV_RUNTIME_CLASS(CKivVarExifDateTime), "KIVLib::CKivVarExifDateTime", KivTypeAscii,
         19, 19},
        {new CKivVarSysDateTime, KIV_RUNTIME_CLASS(CKivVarSysDateTime), "KIVLib::CKivVarSysDateTime",
         KivTypeSysDateTime, 1, 8},
        {new CKivVarIptcDate, KIV_RUNTIME_CLASS(CKivVarIptcDate), "KIVLib::CKivVarIptcDate", KivTypeIptcDate, 1, 8},
        {new CKivVarIptcTime, KIV_RUNTIME_CLASS(CKivVarIptcTime), "KIVLib::CKivVarIptcTime", KivTypeIptcTime, 1, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.value->IsExactClass(c.record));
        EXPECT_STREQ(c.record->m_pszName, c.name);
        EXPECT_EQ(c.record->m_pBaseClass, KIV_RUNTIME_CLASS(CKivVar));
        EXPECT_EQ(c.value->GetType(), c.code);
        EXPECT_EQ(c.value->GetCount(), c.count);
        EXPECT_EQ(c.value->GetSize(), c.size);
        // A marker that shows GetLong leaves its output alone when it refuses.
        int32_t untouched = 7;
        EXPECT_FALSE(c.value->GetLong(&untouched, 0));
        EXPECT_EQ(untouched, 7);
        EXPECT_FALSE(c.value->SetLong(1, 0));

        CKivPtr<CKivVar> clone = c.value->Clone();
        ASSERT_TRUE(clone);
        EXPECT_TRUE(clone->IsExactClass(c.record));
        EXPECT_NE(clone.Get(), c.value.Get());
        // The clone starts with a count of its own, and the pointer here is its single holder. A
        // higher count would mean the object is never freed.
        EXPECT_EQ(clone->GetRefCount(), 1);
    }
}

// The zero of COleDateTime is 1899-12-30 00:00:00, so a new value cannot be told from a real date
// by IsValid. The IPTC time is the exception, because its validity depends on a sign that starts
// as 0.
TEST(KivVarDates, ANewExifDateIsAValidPlainDateOfTheOleEpoch)
{
    CKivVarExifDateTime value;
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetOperation(), '=');
    EXPECT_EQ(value.GetTimeShift(), COleDateTimeSpan());
    CStringA text;
    ASSERT_TRUE(value.ToShortText(text));
    EXPECT_STREQ(text.GetString(), "1899-12-30 00:00:00");

    CKivVarIptcTime time;
    EXPECT_FALSE(time.IsValid()); // sign 0 until one is read
    EXPECT_TRUE(CKivVarIptcDate().IsValid());
    EXPECT_TRUE(CKivVarSysDateTime().IsValid());
}

// ---- CKivVarExifDateTime: operations and CopyTo

TEST(KivVarExifDateTime, SettersChooseTheOperationAndIsValidAcceptsOnlyTheThree)
{
    // IsValid looks at the operation alone. An invalid date under '=' passes, and a good date
    // under '*' does not.
    CKivVarExifDateTime value;
    value.SetDateTime(COleDateTime(2026, 12, 18, 14, 3, 0));
    EXPECT_TRUE(value.SetTimeShift('+', COleDateTimeSpan(1, 2, 0, 0)));
    EXPECT_EQ(value.GetOperation(), '+');
    EXPECT_EQ(Text(value.GetDateTime()), "2026-12-18 14:03:00"); // the date is kept
    EXPECT_TRUE(value.IsValid());

    // The unknown operation is stored all the same, and it then blocks ToText until a setter
    // replaces it.
    value.SetTimeShift('*', COleDateTimeSpan(1, 0, 0, 0));
    EXPECT_EQ(value.GetOperation(), '*');
    EXPECT_FALSE(value.IsValid());
    CStringA text("before");
    EXPECT_FALSE(value.ToText(text, 0));
    EXPECT_STREQ(text.GetString(), "before");

    // Setting a date, even an invalid one, ends the shift state.
    value.SetDateTime(InvalidDate());
    EXPECT_EQ(value.GetOperation(), '=');
    EXPECT_TRUE(value.IsValid()); // the date's status does not count
}

// If the slot holds an Exif date, the source acts on that object instead of replacing it: '=' sets
// its date, '+' and '-' move it. Other holders of the object see the change.
TEST(KivVarExifDateTime, CopyToAppliesTheOperationToTheTargetsDateInPlace)
{
    struct Case
    {
        const char* name;
        int operation;
        COleDateTime date; // of the source, for '='
        COleDateTimeSpan shift;
        COleDateTime target; // the target's date before
        std::string expected;
    };
    // Built by a lambda so that it can be const although its status is set after construction.
    const COleDateTimeSpan nullSpan = [] {
        COleDateTimeSpan s;
        s.SetStatus(COleDateTimeSpan::null);
        return s;
    }();
    // The shift carries over days and years: 23:30 on 18 December plus 1 day 2 hours is 01:30 on
    // the 20th, and ten seconds into 2000 minus thirty is 23:59:40 on 31 December 1999. A result
    // past the year 9999 is invalid, a null shift gives a null date, and an unknown operation
    // changes nothing.
    const Case cases[] = {
        {"set", '=', COleDateTime(2001, 2, 3, 4, 5, 6), {}, COleDateTime(2026, 1, 1, 0, 0, 0), "2001-02-03 04:05:06"},
        {"add over midnight",
         '+',
         {},
         COleDateTimeSpan(1, 2, 0, 0),
         COleDateTime(2026, 12, 18, 23, 30, 0),
         "2026-12-20 01:30:00"},
        {"subtract over new year",
         '-',
         {},
         COleDateTimeSpan(0, 0, 0, 30),
         COleDateTime(2000, 1, 1, 0, 0, 10),
         "1999-12-31 23:59:40"},
        {"beyond the last date",
         '+',
         {},
         COleDateTimeSpan(2, 0, 0, 0),
         COleDateTime(9999, 12, 31, 0, 0, 0),
         "Invalid DateTime"},
        {"null shift", '+', {}, nullSpan, COleDateTime(2026, 1, 1, 0, 0, 0), ""},
        {"invalid target", '-', {}, COleDateTimeSpan(1, 0, 0, 0), InvalidDate(), "Invalid DateTime"},
        {"unknown operation",
         '*',
         {},
         COleDateTimeSpan(1, 0, 0, 0),
         COleDateTime(2026, 1, 1, 0, 0, 0),
         "2026-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivVarExifDateTime source;
        // The date goes in first because SetDateTime resets the operation and would wipe out the
        // shift.
        source.SetDateTime(c.date);
        if (c.operation != '=')
            source.SetTimeShift(c.operation, c.shift);

        CKivPtr<CKivVarExifDateTime> target(new CKivVarExifDateTime);
        target->SetDateTime(c.target);
        // A second reference to the same object, so the change made through the slot can be
        // observed through the target.
        CKivPtr<CKivVar> slot(target);
        source.CopyTo(slot);
        EXPECT_EQ(slot.Get(), target.Get()); // changed in place: every holder sees it
        EXPECT_EQ(Text(target->GetDateTime()), c.expected);
        // Only the date is affected. The target stays a plain date and does not turn into a shift
        // itself.
        EXPECT_EQ(target->GetOperation(), '=');
    }
}

// Without an Exif date to move, the shift itself is what gets copied, so it can still be applied
// later.
TEST(KivVarExifDateTime, CopyToAnotherClassOrNothingGivesACloneThatKeepsTheShift)
{
    CKivVarExifDateTime shift;
    shift.SetTimeShift('+', COleDateTimeSpan(0, 3, 0, 0));

    CKivPtr<CKivVar> empty;
    CKivPtr<CKivVar> other(new CKivVarIptcDate);
    for (CKivPtr<CKivVar>* slot : {&empty, &other}) {
        shift.CopyTo(*slot);
        ASSERT_TRUE(*slot);
        ASSERT_TRUE((*slot)->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifDateTime)));
        // The cast relies on the exact-class assertion just before it.
        const auto* copy = static_cast<const CKivVarExifDateTime*>(slot->Get());
        EXPECT_NE(copy, &shift);
        EXPECT_EQ(copy->GetOperation(), '+');
        EXPECT_EQ(copy->GetTimeShift(), COleDateTimeSpan(0, 3, 0, 0));
    }
}

// The result 0 does not prove equality: it also stands for a date that is invalid or null, a value
// of another class and a null pointer. The operation plays no part.
TEST(KivVarExifDateTime, CompareLooksAtDatesOnly)
{
    struct Case
    {
        const char* name;
        COleDateTime mine;
        COleDateTime theirs;
        int theirOperation;
        int expected;
    };
    const COleDateTime day(2026, 12, 18, 14, 3, 0);
    const Case cases[] = {
        {"same date, other operation", day, day, '+', 0},
        {"earlier", COleDateTime(2026, 12, 18, 14, 2, 59), day, '=', -1},
        {"later", COleDateTime(2027, 1, 1, 0, 0, 0), day, '=', 1},
        {"mine invalid", InvalidDate(), day, '=', 0},
        {"theirs null", day, NullDate(), '=', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivVarExifDateTime a, b;
        a.SetDateTime(c.mine);
        b.SetDateTime(c.theirs);
        if (c.theirOperation != '=')
            b.SetTimeShift(c.theirOperation, COleDateTimeSpan(1, 0, 0, 0));
        EXPECT_EQ(a.Compare(&b), c.expected);
    }
    CKivVarExifDateTime a;
    CKivVarIptcDate sameDateOtherClass;
    // With another class the system date and the IPTC values give 1 instead, so the classes do not
    // agree on this case.
    EXPECT_EQ(a.Compare(&sameDateOtherClass), 0);
    EXPECT_EQ(a.Compare(nullptr), 0);
}

// ---- CKivVarExifDateTime: raw form

TEST(KivVarExifDateTime, ReadRawReadsTheExifTextWithinTheGivenLength)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        // Bytes that may be read. ReadRaw needs it to be at least the count, and the count to be
        // at least 19.
        int length;
        int count;
        bool result;
        std::string expected; // the date afterwards; it starts at 2000-01-01 00:00:00
    };
    const std::string before = "2000-01-01 00:00:00";
    // The digit row has 17 characters up to the last colon, then a blank and "5" as the 18th and
    // 19th. Reading one character further would give 59 seconds instead of 5. Text without six
    // numbers keeps the old date, while six numbers that form no date make it invalid.
    const Case cases[] = {
        {"as files store it", "2026:12:18 14:03:00", 20, 20, true, "2026-12-18 14:03:00"},
        {"no terminating zero", "2026:12:18 14:03:00", 19, 19, true, "2026-12-18 14:03:00"},
        {"a digit past the length is not read", "2026:12:18 14:03: 59", 19, 19, true, "2026-12-18 14:03:05"},
        {"count below 19", "2026:12:18 14:03:00", 20, 18, false, before},
        {"length below count", "2026:12:18 14:03:00", 19, 20, false, before},
        {"five numbers", "2026:12:18 14:03:xx", 20, 20, false, before},
        {"blank text", "                   ", 20, 20, false, before},
        {"numbers of no date", "0000:00:00 00:00:00", 20, 20, false, "Invalid DateTime"},
        {"month 13", "2026:13:18 14:03:00", 20, 20, false, "Invalid DateTime"},
        {"year 999", " 999:01:02 03:04:05", 20, 20, true, "0999-01-02 03:04:05"},
    };
    for (const Case& c : cases) {
        // The raw form is plain characters, so both byte orders must give the same result.
        for (int byteOrder : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " byte order " + std::to_string(byteOrder));
            CKivVarExifDateTime value;
            value.SetDateTime(COleDateTime(2000, 1, 1, 0, 0, 0));
            // Set after the date, and different from the default '=', so the check below can tell
            // that ReadRaw keeps it.
            value.SetTimeShift('-', COleDateTimeSpan(1, 0, 0, 0));
            EXPECT_EQ(value.ReadRaw(Bytes(c.bytes), c.length, c.count, byteOrder), c.result);
            EXPECT_EQ(Text(value.GetDateTime()), c.expected);
            EXPECT_EQ(value.GetOperation(), '-'); // the operation is kept
        }
    }
    CKivVarExifDateTime value;
    EXPECT_FALSE(value.ReadRaw(nullptr, 20, 20, 1));
    EXPECT_EQ(Text(value.GetDateTime()), "1899-12-30 00:00:00");
}

TEST(KivVarExifDateTime, WriteRawWritesOnlyAPlainValidDate)
{
    struct Case
    {
        const char* name;
        COleDateTime date;
        int operation;
        int length;
        bool result;
        // Null where WriteRaw must refuse.
        const char* written;
    };
    const COleDateTime day(2026, 12, 18, 14, 3, 0);
    // The raw form has room for a date and nothing else, so shifts are refused even when the date
    // beside them is good. The limit is exact: 19 bytes are enough and 18 are not.
    const Case cases[] = {
        {"plain date", day, '=', 19, true, "2026:12:18 14:03:00"},
        {"room to spare", day, '=', 32, true, "2026:12:18 14:03:00"},
        {"early year zero-padded", COleDateTime(999, 1, 2, 3, 4, 5), '=', 19, true, "0999:01:02 03:04:05"},
        {"first and last years", COleDateTime(100, 1, 1, 0, 0, 0), '=', 19, true, "0100:01:01 00:00:00"},
        {"last second", COleDateTime(9999, 12, 31, 23, 59, 59), '=', 19, true, "9999:12:31 23:59:59"},
        {"short buffer", day, '=', 18, false, nullptr},
        {"a forward shift", day, '+', 19, false, nullptr},
        {"a backward shift", day, '-', 19, false, nullptr},
        {"an invalid date", InvalidDate(), '=', 19, false, nullptr},
        {"a null date", NullDate(), '=', 19, false, nullptr},
    };
    for (const Case& c : cases) {
        for (int byteOrder : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " byte order " + std::to_string(byteOrder));
            CKivVarExifDateTime value;
            value.SetDateTime(c.date);
            if (c.operation != '=')
                value.SetTimeShift(c.operation, COleDateTimeSpan(1, 0, 0, 0));
            // Longer than the largest length in the table, which is 32, so a write past the given
            // length lands in '#' characters that are checked.
            std::vector<uint8_t> buffer(40, '#');
            EXPECT_EQ(value.WriteRaw(buffer.data(), c.length, byteOrder), c.result);
            if (c.result) {
                EXPECT_EQ(Written(buffer, 19), c.written);
                EXPECT_EQ(buffer[19], '#'); // no terminating zero
            } else {
                // A refusal must come before the first byte is written. A half-written date would
                // be worse than the old contents.
                EXPECT_EQ(Written(buffer, 40), std::string(40, '#'));
            }
        }
    }
    CKivVarExifDateTime value;
    EXPECT_FALSE(value.WriteRaw(nullptr, 19, 1));
}

TEST(KivVarExifDateTime, RawFormRoundTripsThroughExiv2sAsciiValue)
{
    // Silences Exiv2's own messages. The level is global to the library and stays set after the
    // test.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    try {
        Exiv2::AsciiValue stored;
        ASSERT_EQ(stored.read("2026:12:18 14:03:00"), 0);
        std::vector<uint8_t> raw(static_cast<size_t>(stored.size()));
        // Exiv2 adds the zero to the 19 characters, so this is the 20-byte form that ReadRaw must
        // accept.
        ASSERT_EQ(raw.size(), 20u); // with the terminating zero
        stored.copy(raw.data(), Exiv2::littleEndian);

        CKivVarExifDateTime value;
        ASSERT_TRUE(value.ReadRaw(raw.data(), static_cast<int>(raw.size()), static_cast<int>(stored.count()), 1));
        EXPECT_EQ(Text(value.GetDateTime()), "2026-12-18 14:03:00");

        // GetSize gives 19, so Exiv2 gets the text back without a terminating zero and must still
        // read it.
        std::vector<uint8_t> out(static_cast<size_t>(value.GetSize()));
        ASSERT_TRUE(value.WriteRaw(out.data(), static_cast<int>(out.size()), 1));
        Exiv2::AsciiValue written;
        ASSERT_EQ(written.read(out.data(), static_cast<long>(out.size()), Exiv2::littleEndian), 0);
        EXPECT_EQ(written.toString(), "2026:12:18 14:03:00");
    }
    catch (const Exiv2::AnyError& e) {
        FAIL() << "Exiv2: " << e.what();
    }
}

// ---- CKivVarExifDateTime: text

TEST(KivVarExifDateTime, ToTextWritesTheDateOrTheShiftByOperation)
{
    struct Case
    {
        int operation;
        COleDateTimeSpan shift;
        const char* text;
    };
    // A zero shift keeps its sign, and the days are neither padded nor limited in digits.
    const Case cases[] = {
        {'=', {}, "2026-12-18 14:03:00"},
        {'+', COleDateTimeSpan(5, 1, 2, 3), "+ 5 / 01:02:03"},
        {'-', COleDateTimeSpan(0, 0, 0, 0), "- 0 / 00:00:00"},
        {'-', COleDateTimeSpan(1234, 23, 59, 59), "- 1234 / 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CKivVarExifDateTime value;
        // Set in the shift rows too, to show that the date is left out of their text.
        value.SetDateTime(COleDateTime(2026, 12, 18, 14, 3, 0));
        if (c.operation != '=')
            value.SetTimeShift(c.operation, c.shift);
        CStringA text;
        ASSERT_TRUE(value.ToText(text, 0));
        EXPECT_STREQ(text.GetString(), c.text);
        ASSERT_TRUE(value.ToText(text, 3)); // maxItems is ignored
        EXPECT_STREQ(text.GetString(), c.text);
    }
}

// The first character that is not blank decides: '+' or '-' makes the text a shift, anything else
// is tried as a date. Leading blanks have to be skipped first, because ParseTimeShift would take a
// blank as the sign. A failed text never changes the operation.
TEST(KivVarExifDateTime, FromTextReadsADateOrAShiftFromTheFirstNonBlank)
{
    struct Case
    {
        const char* text;
        bool result;
        int operation;          // afterwards; the value starts as a '-' shift of one day
        std::string date;       // afterwards; it starts at 2000-01-01 00:00:00
        COleDateTimeSpan shift; // afterwards
    };
    const std::string start = "2000-01-01 00:00:00";
    const COleDateTimeSpan day(1, 0, 0, 0);
    // The rows differ in what failure does to the date: "2026-13-18 14:03:00" makes it invalid,
    // while "x" and the empty text leave it alone. A time without a date falls on 1899-12-30, the
    // zero day.
    const Case cases[] = {
        {"+ 2 / 03:00:00", true, '+', start, COleDateTimeSpan(2, 3, 0, 0)},
        {"  +5 / 01:00:00", true, '+', start, COleDateTimeSpan(5, 1, 0, 0)},
        {"\t- 0 / 00:00:30", true, '-', start, COleDateTimeSpan(0, 0, 0, 30)},
        {"+5/1:2:3", true, '+', start, COleDateTimeSpan(5, 1, 2, 3)},
        {"2026-12-18 14:03:00", true, '=', "2026-12-18 14:03:00", day},
        {"   2026-12-18 14:03:00", true, '=', "2026-12-18 14:03:00", day},
        {"14:03:00", true, '=', "1899-12-30 14:03:00", day},
        {"2026-13-18 14:03:00", false, '-', "Invalid DateTime", day},
        {"+ 5 01:02:03", false, '-', start, day},
        {"+ 5 / 01:02", false, '-', start, day},
        {"+ -5 / 01:02:03", false, '-', start, day},
        {"*5 / 01:00:00", false, '-', start, day},
        {"x", false, '-', start, day},
        {"", false, '-', start, day},
        {"   ", false, '-', start, day},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        CKivVarExifDateTime value;
        value.SetDateTime(COleDateTime(2000, 1, 1, 0, 0, 0));
        // Starts as a shift so that a date text must switch the operation to '=' and a failed one
        // must leave '-'.
        value.SetTimeShift('-', day);
        EXPECT_EQ(value.FromText(c.text, 0), c.result);
        EXPECT_EQ(value.GetOperation(), c.operation);
        EXPECT_EQ(Text(value.GetDateTime()), c.date);
        // Reading a date does not clear the old shift. The span stays behind, unused while the
        // operation is '='.
        EXPECT_EQ(value.GetTimeShift(), c.shift);
    }
}

TEST(KivVarExifDateTime, TextRoundTripsForDatesAndShifts)
{
    struct Case
    {
        int operation;
        COleDateTime date;
        COleDateTimeSpan shift;
    };
    const Case cases[] = {
        {'=', COleDateTime(2026, 12, 18, 14, 3, 0), {}},   {'=', COleDateTime(100, 1, 1, 0, 0, 0), {}},
        {'=', COleDateTime(9999, 12, 31, 23, 59, 59), {}}, {'+', {}, COleDateTimeSpan(5, 1, 2, 3)},
        {'-', {}, COleDateTimeSpan(0, 0, 0, 1)},           {'+', {}, COleDateTimeSpan(36500, 23, 0, 59)},
    };
    for (const Case& c : cases) {
        CKivVarExifDateTime value;
        value.SetDateTime(c.date);
        if (c.operation != '=')
            value.SetTimeShift(c.operation, c.shift);
        CStringA text;
        ASSERT_TRUE(value.ToText(text, 0));
        SCOPED_TRACE(text.GetString());

        CKivVarExifDateTime back;
        // Starts with a different operation and a span of no row, so a match can only come from
        // the text.
        back.SetTimeShift(c.operation == '=' ? '+' : '=', COleDateTimeSpan(9, 0, 0, 0));
        ASSERT_TRUE(back.FromText(text, 0));
        EXPECT_EQ(back.GetOperation(), c.operation);
        // The text carries either the date or the shift, so the other part cannot be expected
        // back.
        if (c.operation == '=')
            EXPECT_EQ(back.GetDateTime(), c.date);
        else
            EXPECT_EQ(back.GetTimeShift(), c.shift);
    }
}

// ---- CKivVarSysDateTime

TEST(KivVarSysDateTime, ShowsItsDateAndHasNoRawFormNorTextInput)
{
    struct Case
    {
        COleDateTime date;
        // Day first with dots, unlike the texts of the Exif and IPTC dates. It is output only, as
        // FromText below refuses even a well-formed date.
        const char* text;
    };
    const Case cases[] = {
        {COleDateTime(2026, 12, 18, 14, 3, 5), "18.12.2026 14:03:05"},
        {COleDateTime(1601, 1, 1, 0, 0, 0), "01.01.1601 00:00:00"},
        {InvalidDate(), "Invalid DateTime"},
        {NullDate(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CKivVarSysDateTime value(c.date);
        CStringA text("before");
        ASSERT_TRUE(value.ToShortText(text));
        EXPECT_STREQ(text.GetString(), c.text);
    }

    CKivVarSysDateTime value(COleDateTime(2026, 12, 18, 14, 3, 5));
    uint8_t buffer[16] = {};
    // Eight bytes match this class's GetSize, so it is not the length that is refused.
    EXPECT_FALSE(value.ReadRaw(Bytes("20261218"), 8, 1, 1));
    EXPECT_FALSE(value.WriteRaw(buffer, sizeof buffer, 1));
    EXPECT_FALSE(value.FromText("2026-01-01 00:00:00", 0));
    // The refused calls must not have touched the date.
    EXPECT_EQ(Text(value.GetDateTime()), "2026-12-18 14:03:05");
}

// ---- Compare and CopyTo of the system date, the IPTC date and the IPTC time

TEST(KivVarDates, SysAndIptcValuesCompareByDateOnlyWithTheirOwnType)
{
    // The two early and late values differ by one second, the smallest step that this comparison
    // has to see.
    CKivPtr<CKivVarSysDateTime> sysEarly(new CKivVarSysDateTime(COleDateTime(2026, 1, 1, 0, 0, 0)));
    CKivPtr<CKivVarSysDateTime> sysLate(new CKivVarSysDateTime(COleDateTime(2026, 1, 1, 0, 0, 1)));
    CKivPtr<CKivVarSysDateTime> sysInvalid(new CKivVarSysDateTime(InvalidDate()));
    CKivPtr<CKivVarIptcDate> dateEarly(new CKivVarIptcDate);
    dateEarly->SetDate(COleDateTime(2026, 1, 1, 0, 0, 0));
    CKivPtr<CKivVarIptcDate> dateLate(new CKivVarIptcDate);
    dateLate->SetDate(COleDateTime(2026, 1, 2, 0, 0, 0));
    CKivPtr<CKivVarIptcTime> timeEarly(new CKivVarIptcTime);
    ASSERT_TRUE(timeEarly->ReadRaw(Bytes("090000+0100"), 11, 1, 1));
    CKivPtr<CKivVarIptcTime> timeLate(new CKivVarIptcTime);
    ASSERT_TRUE(timeLate->ReadRaw(Bytes("100000-0500"), 11, 1, 1));
    // The same clock time as timeEarly at another offset. In UTC they are 08:00 and 20:00, yet
    // Compare sees 09:00 twice and gives 0.
    CKivPtr<CKivVarIptcTime> timeSameOtherOffset(new CKivVarIptcTime);
    ASSERT_TRUE(timeSameOtherOffset->ReadRaw(Bytes("090000-1100"), 11, 1, 1));
    CKivPtr<CKivVarExifDateTime> exif(new CKivVarExifDateTime);

    struct Case
    {
        const char* name;
        // Plain pointers, kept alive by the CKivPtr objects above.
        const CKivVar* a;
        const CKivVar* b;
        int expected;
    };
    // A different class gives 1 in both directions: the system date against the IPTC date and the
    // other way round. That is not an ordering, so a list of mixed classes cannot be sorted with
    // it. An invalid date within the same class gives 0.
    const Case cases[] = {
        {"sys earlier", sysEarly.Get(), sysLate.Get(), -1},
        {"sys later", sysLate.Get(), sysEarly.Get(), 1},
        {"sys same", sysEarly.Get(), sysEarly.Get(), 0},
        {"sys invalid", sysInvalid.Get(), sysLate.Get(), 0},
        {"date earlier", dateEarly.Get(), dateLate.Get(), -1},
        {"date later", dateLate.Get(), dateEarly.Get(), 1},
        {"time earlier", timeEarly.Get(), timeLate.Get(), -1},
        {"time later", timeLate.Get(), timeEarly.Get(), 1},
        {"time offsets not compared", timeEarly.Get(), timeSameOtherOffset.Get(), 0},
        {"iptc date with sys date", dateEarly.Get(), sysEarly.Get(), 1},
        {"sys date with iptc date", sysEarly.Get(), dateEarly.Get(), 1},
        {"iptc time with iptc date", timeEarly.Get(), dateEarly.Get(), 1},
        {"iptc date with exif date", dateEarly.Get(), exif.Get(), 1},
        {"sys date with nothing", sysEarly.Get(), nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->Compare(c.b), c.expected);
    }
}

TEST(KivVarDates, CopyToFillsAnObjectOfTheSameClassInPlaceAndClonesOtherwise)
{
    CKivVarSysDateTime sys(COleDateTime(2026, 12, 18, 14, 3, 5));
    CKivVarIptcDate date;
    date.SetDate(COleDateTime(2026, 12, 18, 0, 0, 0));
    CKivVarIptcTime time;
    ASSERT_TRUE(time.ReadRaw(Bytes("140300-0530"), 11, 1, 1));

    struct Case
    {
        const char* name;
        const CKivVar* source;
        // The target object. The row keeps this reference, so the object outlives whatever happens
        // to the slot.
        CKivPtr<CKivVar> sameClass;
        const char* text;
    };
    Case cases[] = {
        {"sys", &sys, new CKivVarSysDateTime, "18.12.2026 14:03:05"},
        {"date", &date, new CKivVarIptcDate, "2026-12-18"},
        {"time", &time, new CKivVarIptcTime, "14:03:00 - 05:30"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivPtr<CKivVar> slot(c.sameClass);
        c.source->CopyTo(slot);
        // The slot must still point to the object it was given, filled with the new contents.
        EXPECT_EQ(slot.Get(), c.sameClass.Get());
        CStringA text;
        ASSERT_TRUE(c.sameClass->ToText(text, 0));
        EXPECT_STREQ(text.GetString(), c.text);
        // For the time this shows that the sign is copied too, because a new CKivVarIptcTime is
        // not valid without one.
        EXPECT_EQ(c.sameClass->IsValid(), c.source->IsValid());

        // An object of another class cannot take the value, so the slot must end up with a new one
        // of the source's class.
        CKivPtr<CKivVar> other(new CKivVarExifDateTime);
        CKivVar* before = other.Get();
        c.source->CopyTo(other);
        ASSERT_TRUE(other);
        EXPECT_NE(other.Get(), before);
        EXPECT_TRUE(other->IsExactClass(c.source->GetRuntimeClass()));
        ASSERT_TRUE(other->ToText(text, 0));
        EXPECT_STREQ(text.GetString(), c.text);
    }
}

// ---- CKivVarIptcDate

TEST(KivVarIptcDate, ReadRawTakesExactlyEightBytes)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        // Must be exactly 8. Even a terminating zero after the digits makes ReadRaw refuse.
        int length;
        bool result;
        std::string expected; // starts at 2000-01-01
    };
    const std::string before = "2000-01-01 00:00:00";
    // "2026AB18" yields a year and no month, so the old date is kept. "20260230" yields all three
    // numbers but no such day, so the date becomes invalid. Both return false.
    const Case cases[] = {
        {"date", "20261218", 8, true, "2026-12-18 00:00:00"},
        {"a ninth byte", "20261218\0", 9, false, before},
        {"seven bytes", "2026121", 7, false, before},
        {"two numbers", "2026AB18", 8, false, before},
        {"no such day", "20260230", 8, false, "Invalid DateTime"},
        {"year zero", "00000101", 8, false, "Invalid DateTime"},
        {"early year", "09990101", 8, true, "0999-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        for (int byteOrder : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " byte order " + std::to_string(byteOrder));
            CKivVarIptcDate value;
            value.SetDate(COleDateTime(2000, 1, 1, 0, 0, 0));
            EXPECT_EQ(value.ReadRaw(Bytes(c.bytes), c.length, 99, byteOrder), c.result); // count is not looked at
            EXPECT_EQ(Text(value.GetDate()), c.expected);
        }
    }
    CKivVarIptcDate value;
    EXPECT_FALSE(value.ReadRaw(nullptr, 8, 1, 1));
}

TEST(KivVarIptcDate, WriteRawWritesEightDigitsOfAValidDateOnly)
{
    struct Case
    {
        const char* name;
        COleDateTime date;
        int length;
        const char* written; // null: refused
    };
    // Years below 1000 are padded with zeros, since the eight digits have no separators: 999-01-02
    // must be "09990102" for the month to be found at its place.
    const Case cases[] = {
        {"date", COleDateTime(2026, 12, 18, 0, 0, 0), 8, "20261218"},
        {"room to spare", COleDateTime(2026, 12, 18, 0, 0, 0), 12, "20261218"},
        {"early year", COleDateTime(999, 1, 2, 0, 0, 0), 8, "09990102"},
        {"short buffer", COleDateTime(2026, 12, 18, 0, 0, 0), 7, nullptr},
        {"invalid", InvalidDate(), 8, nullptr},
        {"null", NullDate(), 8, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivVarIptcDate value;
        value.SetDate(c.date);
        std::vector<uint8_t> buffer(16, '#');
        EXPECT_EQ(value.WriteRaw(buffer.data(), c.length, 2), c.written != nullptr);
        if (c.written) {
            EXPECT_EQ(Written(buffer, 8), c.written);
            // The digits are not followed by a zero byte.
            EXPECT_EQ(buffer[8], '#');
        } else {
            EXPECT_EQ(Written(buffer, 16), std::string(16, '#'));
        }
    }
    CKivVarIptcDate value;
    EXPECT_FALSE(value.WriteRaw(nullptr, 8, 1));
}

TEST(KivVarIptcDate, TextIsTheLocaleDateAndReadsBack)
{
    // The outer two are the first and last days that COleDateTime can hold.
    for (const COleDateTime& date :
         {COleDateTime(2026, 12, 18, 0, 0, 0), COleDateTime(100, 1, 1, 0, 0, 0), COleDateTime(9999, 12, 31, 0, 0, 0)}) {
        CKivVarIptcDate value;
        value.SetDate(date);
        CStringA text;
        ASSERT_TRUE(value.ToShortText(text));
        SCOPED_TRACE(text.GetString());
        CKivVarIptcDate back;
        ASSERT_TRUE(back.FromText(text, 0));
        EXPECT_EQ(back.GetDate(), date);
    }
    CKivVarIptcDate value;
    CStringA text;
    value.SetDate(COleDateTime(2026, 12, 18, 0, 0, 0));
    ASSERT_TRUE(value.ToText(text, 0));
    EXPECT_STREQ(text.GetString(), "2026-12-18");
    EXPECT_TRUE(value.FromText("2026-12-18 14:03:00", 0)); // the time is dropped
    EXPECT_EQ(Text(value.GetDate()), "2026-12-18 00:00:00");
    EXPECT_FALSE(value.FromText("18.12.2026", 0));
    // An unreadable text costs the old date. The caller has to keep a copy if it wants to go back.
    EXPECT_EQ(value.GetDate().GetStatus(), COleDateTime::invalid);
}

TEST(KivVarIptcDate, RawFormRoundTripsThroughExiv2sDateValue)
{
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    try {
        const Exiv2::DateValue stored(2026, 12, 18);
        ASSERT_EQ(stored.size(), 8);
        uint8_t raw[8];
        stored.copy(raw, Exiv2::littleEndian);

        CKivVarIptcDate value;
        // Exiv2's count is passed on as it is, because ReadRaw does not look at it for this class.
        ASSERT_TRUE(value.ReadRaw(raw, stored.size(), static_cast<int>(stored.count()), 1));
        EXPECT_EQ(Text(value.GetDate()), "2026-12-18 00:00:00");

        uint8_t out[8];
        ASSERT_TRUE(value.WriteRaw(out, value.GetSize(), 1));
        Exiv2::DateValue written;
        // Exiv2 returns 0 on success, the reverse of the bool results around it.
        ASSERT_EQ(written.read(out, sizeof out, Exiv2::littleEndian), 0);
        EXPECT_EQ(written.getDate().year, 2026);
        EXPECT_EQ(written.getDate().month, 12);
        EXPECT_EQ(written.getDate().day, 18);
    }
    catch (const Exiv2::AnyError& e) {
        FAIL() << "Exiv2: " << e.what();
    }
}

// ---- CKivVarIptcTime

TEST(KivVarIptcTime, ReadRawTakesTimeSignAndOffsetFromElevenBytes)
{
    // The layout is HHMMSS, a sign and HHMM, with the length exactly 11 and no separators but the
    // sign.
    struct Case
    {
        const char* name;
        const char* bytes;
        int length;
        bool result;
        const char* text; // ToText afterwards; the value starts as 12:00:00 + 02:00
        // Reflects the sign alone. The row with hour 25 has an invalid time and still counts as
        // valid, while the sign 'x' does not.
        bool valid;
    };
    const char* before = "12:00:00 + 02:00";
    // An unknown sign is accepted by ReadRaw and shown as '-', so only IsValid reveals it. "+-1-1"
    // would pass as two numbers of two characters, but negative offset fields are refused. Hour 25
    // invalidates the time and still takes over the new sign and offset.
    const Case cases[] = {
        {"ahead of UTC", "140300+0100", 11, true, "14:03:00 + 01:00", true},
        {"behind UTC", "235959-0530", 11, true, "23:59:59 - 05:30", true},
        {"UTC", "000000+0000", 11, true, "00:00:00 + 00:00", true},
        {"a sign of neither kind", "140300x0100", 11, true, "14:03:00 - 01:00", false},
        {"twelve bytes", "140300+0100\0", 12, false, before, true},
        {"ten bytes", "140300+010", 10, false, before, true},
        {"letters", "1403xx+0100", 11, false, before, true},
        {"negative offset field", "140300+-1-1", 11, false, before, true},
        {"hour 25", "250000+0100", 11, false, "Invalid DateTime + 01:00", true},
    };
    for (const Case& c : cases) {
        for (int byteOrder : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " byte order " + std::to_string(byteOrder));
            CKivVarIptcTime value;
            // Begins with a known good state, so the rows that refuse can be seen to keep time,
            // sign and offset together.
            ASSERT_TRUE(value.ReadRaw(Bytes("120000+0200"), 11, 1, 1));
            EXPECT_EQ(value.ReadRaw(Bytes(c.bytes), c.length, 1, byteOrder), c.result);
            CStringA text;
            ASSERT_TRUE(value.ToText(text, 0));
            EXPECT_STREQ(text.GetString(), c.text);
            EXPECT_EQ(value.IsValid(), c.valid);
        }
    }
    CKivVarIptcTime value;
    EXPECT_FALSE(value.ReadRaw(nullptr, 11, 1, 1));
}

TEST(KivVarIptcTime, WriteRawWritesTheElevenBytesItReads)
{
    for (const char* raw : {"140300+0100", "235959-0530", "000000+0000", "091500-1200"}) {
        for (int byteOrder : {1, 2}) {
            SCOPED_TRACE(std::string(raw) + " byte order " + std::to_string(byteOrder));
            CKivVarIptcTime value;
            ASSERT_TRUE(value.ReadRaw(Bytes(raw), 11, 1, byteOrder));
            // Writing from the clone also checks that cloning carries over the sign and both parts
            // of the offset.
            CKivPtr<CKivVar> clone = value.Clone();
            EXPECT_TRUE(clone->IsValid());
            std::vector<uint8_t> buffer(16, '#');
            ASSERT_TRUE(clone->WriteRaw(buffer.data(), 11, byteOrder));
            EXPECT_EQ(Written(buffer, 11), raw);
            EXPECT_EQ(buffer[11], '#');
        }
    }
}

TEST(KivVarIptcTime, WriteRawRefusesWhatWouldNotBeATimeOfTheDataset)
{
    CKivVarIptcTime good;
    ASSERT_TRUE(good.ReadRaw(Bytes("140300+0100"), 11, 1, 1));
    // A copy with a good sign and offset, so the time set next is the only reason to refuse.
    CKivVarIptcTime invalidTime(good);
    invalidTime.SetTime(InvalidDate());
    CKivVarIptcTime nullTime(good);
    nullTime.SetTime(NullDate());
    CKivVarIptcTime noSign; // sign 0
    CKivVarIptcTime otherSign;
    // ReadRaw accepts this sign, so the check in WriteRaw is what keeps it out of the written
    // data.
    ASSERT_TRUE(otherSign.ReadRaw(Bytes("140300x0100"), 11, 1, 1));

    struct Case
    {
        const char* name;
        const CKivVarIptcTime* value;
        int length;
    };
    const Case cases[] = {
        {"short buffer", &good, 10},  {"invalid time", &invalidTime, 11},         {"null time", &nullTime, 11},
        {"no sign yet", &noSign, 11}, {"a sign of neither kind", &otherSign, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> buffer(16, '#');
        EXPECT_FALSE(c.value->WriteRaw(buffer.data(), c.length, 1));
        // The checks must all come before the first write, or a refused value would leave part of
        // a time behind.
        EXPECT_EQ(Written(buffer, 16), std::string(16, '#'));
    }
    EXPECT_FALSE(good.WriteRaw(nullptr, 11, 1));
}

TEST(KivVarIptcTime, FromTextReadsTheTimeAndTheOffsetThatToTextWrites)
{
    struct Case
    {
        const char* text;
        bool result;
        const char* after; // ToText afterwards; the value starts as 12:00:00 - 02:00
    };
    const char* failed = "Invalid DateTime - 02:00"; // the time invalid, sign and offset kept
    // The offset needs two digits on each side and minutes below 60, so "1:00" and "01:60" fail.
    // Without an offset it is taken as + 00:00, but a sign with nothing after it is an error. The
    // hyphens of a leading date are not mistaken for the sign, and that date is dropped.
    const Case cases[] = {
        {"14:03:00 + 01:00", true, "14:03:00 + 01:00"},
        {"14:03:00 - 05:30", true, "14:03:00 - 05:30"},
        {"14:03:00+01:00", true, "14:03:00 + 01:00"},
        {"  14:03:00   -   11:00  ", true, "14:03:00 - 11:00"},
        {"14:03:00", true, "14:03:00 + 00:00"},
        {"2026-12-18 14:03:00 + 01:00", true, "14:03:00 + 01:00"},
        {"14:03:00 + 01:60", false, failed},
        {"14:03:00 + 1:00", false, failed},
        {"14:03:00 +", false, failed},
        {"14:03:00 * 01:00", false, failed},
        {"+ 01:00", false, failed},
        {"25:00:00 + 01:00", false, failed},
        {"", false, failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        CKivVarIptcTime value;
        // Starts with '-' and 02:00 so that the row without an offset has to reset both.
        ASSERT_TRUE(value.ReadRaw(Bytes("120000-0200"), 11, 1, 1));
        EXPECT_EQ(value.FromText(c.text, 0), c.result);
        CStringA text;
        ASSERT_TRUE(value.ToText(text, 0));
        EXPECT_STREQ(text.GetString(), c.after);
        // Holds after the failed rows too, because the old sign is kept. IsValid therefore cannot
        // replace checking the result of FromText.
        EXPECT_TRUE(value.IsValid());
    }
}

// A new value has sign 0, which WriteRaw refuses. Text without an offset must therefore store '+'
// as well as the zero offset, or the value could be shown but not written.
TEST(KivVarIptcTime, ATimeMadeFromTextAloneIsValidAndWritable)
{
    CKivVarIptcTime value;
    ASSERT_FALSE(value.IsValid());
    ASSERT_TRUE(value.FromText("14:03:00", 0));
    EXPECT_TRUE(value.IsValid());
    uint8_t buffer[11];
    ASSERT_TRUE(value.WriteRaw(buffer, sizeof buffer, 1));
    // The buffer has no terminating zero, so the string is built with an explicit length.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), sizeof buffer), "140300+0000");
}

TEST(KivVarIptcTime, TextRoundTripsTimeSignAndOffset)
{
    // The last row has an offset whose minutes are neither 0 nor 30, and both signs occur.
    for (const char* raw : {"140300+0100", "235959-0530", "000000+0000", "091500-1200", "120000+1345"}) {
        SCOPED_TRACE(raw);
        CKivVarIptcTime value;
        ASSERT_TRUE(value.ReadRaw(Bytes(raw), 11, 1, 1));
        CStringA text;
        ASSERT_TRUE(value.ToShortText(text));
        CKivVarIptcTime back;
        ASSERT_TRUE(back.FromText(text, 0));
        uint8_t buffer[11];
        ASSERT_TRUE(back.WriteRaw(buffer, sizeof buffer, 1));
        // Comparing the raw bytes covers sign and offset, which the Compare below ignores.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), sizeof buffer), raw);
        EXPECT_EQ(back.Compare(&value), 0);
    }
}

TEST(KivVarIptcTime, RawFormRoundTripsThroughExiv2sTimeValue)
{
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    struct Case
    {
        // Exiv2 gives the offset as two signed numbers, so -05:30 is -5 and -30.
        int hour, minute, second, tzHour, tzMinute;
        const char* text;
    };
    const Case cases[] = {
        {14, 3, 0, 1, 0, "14:03:00 + 01:00"},
        {23, 59, 59, -5, -30, "23:59:59 - 05:30"},
        {0, 0, 0, 0, 0, "00:00:00 + 00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const Exiv2::TimeValue stored(c.hour, c.minute, c.second, c.tzHour, c.tzMinute);
            ASSERT_EQ(stored.size(), 11);
            uint8_t raw[11];
            // The copy fills the 11 bytes exactly, which is why the size is asserted before the
            // array is used.
            stored.copy(raw, Exiv2::littleEndian);

            CKivVarIptcTime value;
            ASSERT_TRUE(value.ReadRaw(raw, stored.size(), static_cast<int>(stored.count()), 1));
            CStringA text;
            ASSERT_TRUE(value.ToText(text, 0));
            EXPECT_STREQ(text.GetString(), c.text);

            uint8_t out[11];
            ASSERT_TRUE(value.WriteRaw(out, value.GetSize(), 1));
            Exiv2::TimeValue written;
            ASSERT_EQ(written.read(out, sizeof out, Exiv2::littleEndian), 0);
            const Exiv2::TimeValue::Time& t = written.getTime();
            EXPECT_EQ(t.hour, c.hour);
            EXPECT_EQ(t.minute, c.minute);
            EXPECT_EQ(t.second, c.second);
            // The raw form has one sign for both parts. Exiv2 must apply it to hours and minutes
            // alike to give -5 and -30 again.
            EXPECT_EQ(t.tzHour, c.tzHour);
            EXPECT_EQ(t.tzMinute, c.tzMinute);
        }
        catch (const Exiv2::AnyError& e) {
            FAIL() << "Exiv2: " << e.what();
        }
    }
}

} // namespace
} // namespace KIVLib
