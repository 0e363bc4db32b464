/*
 * Checks CStringA, a byte string with ATL's interface, mostly through its public calls and the
 * text, index or length they answer. Tables of cases cover searching, replacing, tokenizing,
 * cutting and trimming, while straight runs of edits on one string cover formatting, buffers and
 * storage. In those runs each step starts from the text the step before left, so their order
 * matters. The formatting tests may build a locale of their own, and the last test counts blocks
 * through a memory manager to see where a text lives.
 */
#include "platform/atl/CStringA.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "support/CountingMemMgr.h"
#include "support/Sanitizers.h"
#if KIV_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Passes the length along with the pointer, because a std::string built from the pointer alone
// would stop at the first zero byte and hide what follows it.
std::string Bytes(const CStringA& s)
{
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

TEST(CStringATest, KeepsEmbeddedZeroBytes)
{
    // The length of 3 has to be given: without it the literal would be read as a C string and end
    // after "a".
    const CStringA s("a\0b", 3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s.GetAt(1), '\0');
    EXPECT_EQ(s.GetAt(2), 'b');
    EXPECT_EQ(s.Find('b'), 2);
    EXPECT_EQ(s.Find("b"), 2);
    EXPECT_EQ(s.Right(1), "b");
    // Comparisons, concatenation and hashing see every byte.
    EXPECT_NE(s, CStringA("a"));
    // "a" is a prefix of the three bytes, so the shorter string sorts first. The next line is
    // decided by the last byte, 'b' against 'c', which a comparison ending at the zero would never
    // reach.
    EXPECT_LT(CStringA("a"), s);
    EXPECT_LT(s, CStringA("a\0c", 3));
    EXPECT_NE(std::hash<CStringA>()(s), std::hash<CStringA>()(CStringA("a\0c", 3)));
    // The two keys have lengths 1 and 2 and differ only by a trailing zero, so the set must keep
    // both.
    EXPECT_EQ(std::unordered_set<CStringA>({CStringA("a"), CStringA("a\0", 2)}).size(), 2u);
    CStringA t("x");
    t += s;
    t += '\0';
    EXPECT_EQ(Bytes(t), std::string("xa\0b\0", 5));
    EXPECT_EQ(Bytes(s + s), std::string("a\0ba\0b", 6));
    CStringA u(s);
    EXPECT_EQ(u.Replace("\0b", "c"), 0); // a const char* ends at its first zero: "" replaces nothing
    EXPECT_EQ(u.Replace('\0', '-'), 1);
    EXPECT_EQ(u, "a-b");
}

TEST(CStringATest, NullPointersReadAsTheEmptyText)
{
    // A typed null makes the calls below resolve to their const char* forms.
    const char* none = nullptr;
    CStringA s(none);
    EXPECT_TRUE(s.IsEmpty());
    // A null pointer wins over the length given with it, and a negative length counts as no text.
    EXPECT_TRUE(CStringA(none, 5).IsEmpty());
    EXPECT_TRUE(CStringA("abc", -1).IsEmpty());
    s = "x";
    s += none;
    EXPECT_EQ(s, "x");
    s = none;
    EXPECT_EQ(s.Compare(none), 0);
    EXPECT_EQ(s, "");
    s = "abc";
    // As a pattern, null acts like "": Find answers the start index 0, FindOneOf has no byte to
    // look for, and Replace finds nothing to replace. As a replacement it deletes, so "abc"
    // becomes "ac".
    EXPECT_EQ(s.Find(none), 0);
    EXPECT_EQ(s.FindOneOf(none), -1);
    EXPECT_EQ(s.Replace(none, "x"), 0);
    EXPECT_EQ(s.Replace("b", none), 1);
    EXPECT_EQ(s, "ac");
    // Insert answers the length after the insertion, which is still 2 here.
    EXPECT_EQ(s.Insert(1, none), 2);
    EXPECT_EQ(s.Trim(none), "ac");
}

TEST(CStringATest, FormatsAsPrintfInTheCLocale)
{
    CStringA s;
    s.Format("%04d:%02d %s %.2f %X", 2026, 7, "x", 1.5, 255u);
    EXPECT_STREQ(s, "2026:07 x 1.50 FF");
    s.AppendFormat("[%u]", 42u);
    EXPECT_STREQ(s.GetString(), "2026:07 x 1.50 FF[42]");
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());

    const std::string longText(1000, 'z'); // past the first pass's stack buffer
    s.Format("<%s>", longText.c_str());
    EXPECT_EQ(Bytes(s), "<" + longText + ">");
    // The argument points into the string that is being extended, so the old text must stay
    // readable until formatting is done. The length doubles from 1002 to 2004.
    s.AppendFormat("%s", s.GetString()); // formatting from the string's own text
    EXPECT_EQ(s.GetLength(), 2004);
    s = "ab";
    // Here the target is also the source of both arguments. Clearing or overwriting it before
    // formatting ends would lose the "ab" that is read twice.
    s.Format("%s%s", s.GetString(), s.GetString());
    EXPECT_EQ(s, "abab");
}

// A locale whose decimal point is a comma: de_DE from the system, or compiled with localedef into
// a scratch folder when the system has its sources; 0 when neither can be had.
locale_t CommaLocale()
{
    locale_t loc = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (loc != static_cast<locale_t>(0))
        return loc;
    // The process id in the folder's name keeps test processes running at the same time from
    // sharing, or removing, each other's locale.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("kiv-locale-" + std::to_string(getpid()));
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    std::filesystem::create_directories(dir);
    if (std::system(cmd.c_str()) == 0) {
        // LOCPATH tells glibc where to look for locales. It is set just around the second
        // newlocale, so that later lookups in this process don't search the scratch folder.
        setenv("LOCPATH", dir.c_str(), 1);
#if KIV_ASAN
        __lsan_disable(); // glibc keeps the path list it parsed from LOCPATH
#endif
        loc = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
#if KIV_ASAN
        __lsan_enable();
#endif
        unsetenv("LOCPATH");
    }
    std::filesystem::remove_all(dir); // the loaded locale no longer needs its files
    return loc;
}

TEST(CStringATest, FormatKeepsTheCDecimalPointUnderAnotherLocale)
{
    const locale_t comma = CommaLocale();
    if (comma == static_cast<locale_t>(0))
        GTEST_SKIP() << "no de_DE locale to be had";
    // uselocale changes the locale of the calling thread alone and answers the one to put back.
    const locale_t previous = uselocale(comma);
    char probe[16];
    // The probe shows that the comma locale really is in force. Without it the test would also
    // pass where the locale had no effect.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    CStringA s;
    s.Format("%.2f %g", 1.5, 0.25);
    // The old locale returns before the checks, as a failing ASSERT leaves the function at once,
    // and before freelocale, as a locale still in use must not be freed.
    uselocale(previous);
    freelocale(comma);
    ASSERT_STREQ(probe, "1,5"); // the locale is in force for the plain C library
    EXPECT_STREQ(s, "1.50 0.25");
}

TEST(CStringATest, SearchesAnswerTheIndexOrMinusOne)
{
    struct Case
    {
        const char* text;
        const char* sub;
        int start;
        int found;
    };
    // "bc" stands at 1 and 4: starting at 2 passes over the first, and starting at 5 leaves just
    // "c". For an empty substring the length itself, 6, is still a valid start, while 7 lies
    // outside.
    const std::vector<Case> cases = {
        {"abcabc", "bc", 0, 1},  {"abcabc", "bc", 2, 4}, {"abcabc", "bc", 5, -1},
        {"abcabc", "", 3, 3},                            // an empty substring is found at the start
        {"abcabc", "", 6, 6},    {"abcabc", "a", 7, -1}, // start past the end
        {"abcabc", "a", -1, -1}, {"abc", "abcd", 0, -1}, {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        const CStringA s(c.text);
        EXPECT_EQ(s.Find(c.sub, c.start), c.found) << c.text << " / " << c.sub << " @" << c.start;
        // Substrings of one byte are also searched through the char overload, which must give the
        // same answer. Testing sub[0] first keeps sub[1] from being read past the end of "".
        if (c.sub[0] != '\0' && c.sub[1] == '\0') {
            EXPECT_EQ(s.Find(c.sub[0], c.start), c.found) << c.text << " / '" << c.sub << "' @" << c.start;
        }
    }
    // The backslashes stand at 2 and 6 and the dot at 8. FindOneOf takes its argument as a set of
    // bytes, so "./" matches at the dot though no slash follows.
    const CStringA path("C:\\dir\\a.jpg");
    EXPECT_EQ(path.ReverseFind('\\'), 6);
    EXPECT_EQ(path.ReverseFind('/'), -1);
    EXPECT_EQ(path.FindOneOf("./"), 8);
    EXPECT_EQ(path.FindOneOf(""), -1);
}

TEST(CStringATest, ReplaceCountsNonOverlappingOccurrences)
{
    struct Case
    {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
        int count;
    };
    // In "aaa" the match at 0 uses up two bytes and the search goes on at 2, where a single 'a' is
    // left: one replacement, "ba". An empty pattern matches nothing, unlike in Find.
    const std::vector<Case> cases = {
        {"a.b.c", ".", "::", "a::b::c", 2}, {"aaa", "aa", "b", "ba", 1},
        {"aa", "a", "aa", "aaaa", 2}, // the replacement is not searched again
        {"abc", "", "x", "abc", 0},         {"abc", "abc", "", "", 1},
        {"abc", "d", "x", "abc", 0},
    };
    for (const Case& c : cases) {
        CStringA s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << c.text;
        EXPECT_EQ(s, c.result) << c.text;
    }
    CStringA s("abcb");
    // Both arguments are cut from s before it changes: each "b" becomes "ab", so "abcb" turns into
    // "a" "ab" "c" "ab".
    EXPECT_EQ(s.Replace(s.Mid(1, 1), s.Left(2)), 2);
    EXPECT_EQ(s, "aabcab");
    EXPECT_EQ(s.Remove('a'), 3);
    EXPECT_EQ(s, "bcb");
    // Replacing a byte by itself counts as nothing done, although "bcb" holds two of them.
    EXPECT_EQ(s.Replace('b', 'b'), 0);
}

TEST(CStringATest, TokenizeWalksTokensAndEnds)
{
    struct Case
    {
        const char* text;
        const char* tokens;
        int start;
        std::vector<std::string> parts;
    };
    // Runs of delimiters are skipped, so no empty part comes out: "a,b,,c" gives three parts and
    // ",,," none. A start at the length, 3 for "a,b", or below zero ends the walk at once.
    const std::vector<Case> cases = {
        {"a,b,,c", ",", 0, {"a", "b", "c"}},
        {",,a;b;", ",;", 0, {"a", "b"}},
        {",,,", ",", 0, {}},
        {"", ",", 0, {}},
        {"a b", ",", 0, {"a b"}},
        {"a,b", ",", 2, {"b"}},
        {"a,b", ",", 3, {}},
        {"a,b", ",", -1, {}},
        {"a,b", "", 0, {"a,b"}}, // no tokens: the rest once, then the end
        {"a,b", nullptr, 1, {",b"}},
    };
    for (const Case& c : cases) {
        const CStringA s(c.text);
        int pos = c.start;
        std::vector<std::string> got;
        // The guard bounds the walk, so a Tokenize that never reports the end fails the check on
        // pos below instead of hanging the test.
        for (int guard = 0; guard < 10; ++guard) {
            const CStringA part = s.Tokenize(c.tokens, pos);
            // The end shows in pos, not in the part. It comes one call after the last token, so
            // "c" is still collected with a pos other than -1.
            if (pos == -1) {
                EXPECT_TRUE(part.IsEmpty());
                break;
            }
            got.push_back(Bytes(part));
        }
        EXPECT_EQ(pos, -1) << c.text;
        EXPECT_EQ(got, c.parts) << c.text;
    }
}

TEST(CStringATest, PiecesClampTheirRanges)
{
    const CStringA s("abcdef");
    struct Case
    {
        CStringA got;
        const char* want;
    };
    // A negative start counts as 0 and a negative count as nothing. With INT_MAX bytes asked for
    // from 2, start plus count would overflow an int, so the count has to be cut to the 4 bytes
    // left.
    const std::vector<Case> cases = {
        {s.Left(2), "ab"},      {s.Left(-1), ""},
        {s.Left(99), "abcdef"}, {s.Right(2), "ef"},
        {s.Right(-3), ""},      {s.Right(99), "abcdef"},
        {s.Mid(2), "cdef"},     {s.Mid(-5), "abcdef"},
        {s.Mid(6), ""},         {s.Mid(9), ""},
        {s.Mid(1, 2), "bc"},    {s.Mid(4, 99), "ef"},
        {s.Mid(1, -1), ""},     {s.Mid(2, INT_MAX), "cdef"},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;

    // Each call answers the new length, and positions outside the text move to its nearest end:
    // "abc", "axbc", "<axbc", "<axbc>".
    CStringA t("abc");
    EXPECT_EQ(t.Insert(1, 'x'), 4);
    EXPECT_EQ(t.Insert(-3, "<"), 5);
    EXPECT_EQ(t.Insert(99, ">"), 6);
    EXPECT_EQ(t, "<axbc>");
    // With no count, one byte goes: the 'x' at 2, leaving "<abc>". Deleting 99 bytes from 3 leaves
    // "<ab", index -1 counts as 0 and takes the "<", and index 9 removes nothing.
    EXPECT_EQ(t.Delete(2), 5);
    EXPECT_EQ(t.Delete(3, 99), 3);
    EXPECT_EQ(t.Delete(-1, 1), 2);
    EXPECT_EQ(t.Delete(9, 1), 2);
    EXPECT_EQ(t, "ab");
}

TEST(CStringATest, IndexingChecksItsRange)
{
    CStringA s("ab");
    EXPECT_EQ(s[0], 'a');
    EXPECT_EQ(s[size_t{1}], 'b'); // any integer type picks the member, not the pointer
    EXPECT_EQ(s[2], '\0');        // the terminating zero, as in ATL
    EXPECT_THROW(s[3], std::out_of_range);
    EXPECT_THROW(s.GetAt(-1), std::out_of_range);
    s.SetAt(1, 'c');
    EXPECT_EQ(s, "ac");
    // The index equal to the length may be read but not written, since a byte stored there would
    // overwrite the terminator.
    EXPECT_THROW(s.SetAt(2, 'x'), std::out_of_range);
}

TEST(CStringATest, BuffersTakeWrittenTextBack)
{
    CStringA s("hi");
    char* p = s.GetBuffer(10);
    EXPECT_EQ(p[0], 'h');
    // GetBuffer(10) gives room for 10 bytes and a terminator, hence the limit of 11. ReleaseBuffer
    // then measures the text up to its first zero to find the new length, 5.
    std::snprintf(p, 11, "%s", "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);

    // "hello" is cut to "hel", and the zero written at 2 shortens it again, because -1 asks for
    // the length to be measured.
    p = s.GetBufferSetLength(3);
    p[2] = '\0';
    s.ReleaseBuffer(-1);
    EXPECT_EQ(s, "he");

    // The explicit length decides here, so the 'x' stored at 3 drops out.
    p = s.GetBufferSetLength(4);
    p[3] = 'x';
    s.ReleaseBufferSetLength(2);
    EXPECT_EQ(s, "he");
    s.GetBuffer(1);      // never shrinks the text
    s.ReleaseBuffer(50); // a length past the buffer is clamped
    EXPECT_EQ(s, "he");

    p = s.GetBufferSetLength(2);
    p[0] = 'a';
    p[1] = 'b'; // no zero written: the buffer's own terminator ends the text
    s.ReleaseBuffer();
    EXPECT_EQ(s, "ab");
}

TEST(CStringATest, ComparesBytesUnsignedAndFoldsOnlyAscii)
{
    // 0xE9 is 233 unsigned and sorts after 'z', 122. As a signed char it would be -23 and sort
    // before it.
    EXPECT_GT(CStringA("\xE9").Compare("z"), 0);
    EXPECT_LT(CStringA("ab").Compare("abc"), 0);
    EXPECT_GT(CStringA("abc").Compare(CStringA("ab")), 0);
    EXPECT_EQ(CStringA("ABC").CompareNoCase("abc"), 0);
    EXPECT_LT(CStringA("ABC").CompareNoCase("abd"), 0);
    EXPECT_GT(CStringA("abc").CompareNoCase("AB"), 0);
    // These two bytes are a capital and a small letter in Latin-1. They stay different because
    // folding is limited to A to Z.
    EXPECT_NE(CStringA("\xC9").CompareNoCase("\xE9"), 0);
    EXPECT_TRUE("abc" == CStringA("abc"));
    EXPECT_TRUE("abd" > CStringA("abc"));
    CStringA s("Mixed \xC9t\xE9 1");
    EXPECT_EQ(s.MakeUpper(), "MIXED \xC9T\xE9 1");
    // MakeUpper has changed s itself, so this call starts from the capitals and not from the mixed
    // text.
    EXPECT_EQ(s.MakeLower(), "mixed \xC9t\xE9 1");
}

TEST(CStringATest, TrimRemovesWhiteSpaceOrTheGivenBytes)
{
    struct Case
    {
        const char* text;
        const char* trimmed;
        const char* left;
        const char* right;
    };
    const std::vector<Case> cases = {
        {" \t a b \r\n", "a b", "a b \r\n", " \t a b"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"x", "x", "x", "x"},
    };
    for (const Case& c : cases) {
        // Each check builds a new string, so that no trim works on the result of another.
        EXPECT_EQ(CStringA(c.text).Trim(), c.trimmed);
        EXPECT_EQ(CStringA(c.text).TrimLeft(), c.left);
        EXPECT_EQ(CStringA(c.text).TrimRight(), c.right);
    }
    EXPECT_EQ(CStringA("--a-b--").Trim('-'), "a-b");
    EXPECT_EQ(CStringA("--a-").TrimLeft('-'), "a-");
    // The argument is a set of bytes whose order doesn't matter: 'y' and then 'x' go from the end,
    // and 'a' stops the trimming.
    EXPECT_EQ(CStringA("xyaxy").TrimRight("yx"), "xya");
    EXPECT_EQ(CStringA("xyaxy").Trim("xy"), "a");
    EXPECT_EQ(CStringA("xyxy").Trim("xy"), "");
}

TEST(CStringATest, BuildsFromRepeatsAndConcatenations)
{
    EXPECT_EQ(CStringA('-', 3), "---");
    EXPECT_TRUE(CStringA('-', 0).IsEmpty());
    CStringA s;
    s = 'q';
    EXPECT_EQ(s, "q");
    EXPECT_EQ("<" + s + '>', "<q>");
    EXPECT_EQ('[' + s + "]", "[q]");
    CStringA moved(std::move(s));
    EXPECT_EQ(moved, "q");
    moved.Empty();
    EXPECT_TRUE(moved.IsEmpty());
    // The count takes the first 2 of the 3 bytes, giving "ab" before the '!' is added.
    moved.Append("abc", 2);
    moved.AppendChar('!');
    EXPECT_EQ(moved, "ab!");
}

// A text kept in a memory manager's blocks stays there as it grows and is edited; copies and
// assignments to other strings put the text where those strings keep theirs (the heap for a copy),
// so only the string itself and what is moved out of it hold the manager's blocks.
TEST(CStringATest, ATextInAMemoryManagerStaysThereAndCopiesLeaveIt)
{
    const char* longText = "a text well beyond the few bytes a string holds in itself";
    // Declared outside the inner block so that it outlives the strings using it. Their destructors
    // have run by the time Live is checked for zero.
    KivTest::CountingMemMgr memory;
    {
        CStringA kept(longText, &memory);
        EXPECT_EQ(kept, longText);
        EXPECT_EQ(memory.Live(), 1u);
        kept += " and more of it, so that the buffer has to grow at least once";
        kept.Replace("text", "TEXT");
        kept.Format("%s, formatted", longText);
        EXPECT_EQ(kept, CStringA(longText) + ", formatted");
        // Growing, replacing and formatting may each have needed a new block. One live block means
        // that every earlier one was given back.
        EXPECT_EQ(memory.Live(), 1u);

        // Later counts are taken relative to this one, because how many blocks the edits above
        // used is not fixed by the test.
        const size_t made = memory.Allocations();
        CStringA copy(kept);
        CStringA assigned;
        assigned = kept;
        CStringA moveAssigned;
        moveAssigned = std::move(copy); // both on the heap: the buffer is taken over
        CStringA fromTheManager(longText, &memory);
        moveAssigned = std::move(fromTheManager); // copied over to the heap
        EXPECT_EQ(assigned, kept);
        EXPECT_EQ(moveAssigned, longText);
        EXPECT_EQ(memory.Allocations(), made + 1); // only fromTheManager's own text

        CStringA movedOut(std::move(kept)); // the buffer goes along, still the manager's
        EXPECT_EQ(movedOut, CStringA(longText) + ", formatted");
        // The old block left with movedOut, so this assignment has to ask the manager for a new
        // one, the second since made was taken.
        kept = assigned; // the moved-from string keeps its manager
        EXPECT_EQ(memory.Allocations(), made + 2);
    }
    EXPECT_EQ(memory.Live(), 0u);
    EXPECT_EQ(CStringA(nullptr, &memory), "");
}

} // namespace
