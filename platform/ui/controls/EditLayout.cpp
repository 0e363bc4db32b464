/*
 * Turns a text into tables indexed by byte offset: the x within its logical line, whether a caret
 * may stand there, and whether a measured piece starts there. Build fills them, splitting the text
 * into logical lines, measuring these and, when asked, wrapping them by the measured widths. The
 * queries read the tables without measuring again, so Build has to run first and again after a
 * change of text, font or width. The display copy keeps the text's byte count, so one offset
 * serves both strings.
 */
#include "platform/ui/controls/EditLayout.h"

#include <algorithm>

#include "platform/ui/CodePageText.h"
#include "platform/ui/DrawContext.h"

namespace {

// The longest piece of text measured at once.
constexpr int kPiece = 32;

enum CharacterClass {
    Blank,
    Word,
    Sign,
    Break,
};

} // namespace

void CEditLayout::Build(CDrawContext& context, const std::string& text, bool multiLine, bool wrap, int width)
{
    const int length = static_cast<int>(text.size());
    m_text = text;
    m_display = text;
    m_lines.clear();
    m_maxWidth = 0;
    // One entry more than there are bytes, so the offset after the last character has an x and is
    // a boundary too.
    m_x.assign(static_cast<size_t>(length) + 1, 0);
    m_boundary.assign(static_cast<size_t>(length) + 1, 1);
    m_pieceStart.assign(static_cast<size_t>(length) + 1, 0);

    // Bytes of one character share a UTF-8 offset, so an offset equal to the one before it lies
    // inside a character.
    const WindowTextUtf8 converted = WindowTextToUtf8(text.data(), length);
    for (int i = 1; i < length; ++i)
        m_boundary[i] = converted.offsets[i] != converted.offsets[i - 1];

    // Logical lines and their breaks.
    struct Span
    {
        int start;
        int end;
        int next;
    };
    std::vector<Span> spans;
    if (!multiLine) {
        spans.push_back({0, length, length});
    } else {
        int start = 0;
        for (int i = 0; i < length; ++i) {
            if (text[i] != '\n')
                continue;
            // "ab\r\ncd" gives the spans {0,2,4} and {4,6,6}; offset 3, between "\r" and "\n",
            // stops being a boundary.
            const int end = i > start && text[i - 1] == '\r' ? i - 1 : i;
            if (end < i)
                m_boundary[i] = 0; // "\r\n" is one step
            spans.push_back({start, end, i + 1});
            start = i + 1;
        }
        // Pushed even when nothing is left, so an empty text has one line and a text ending in a
        // break has an empty last one.
        spans.push_back({start, length, length});
    }
    for (char& each : m_display) {
        if (each == '\t' || each == '\r' || each == '\n')
            each = ' ';
    }
    // Spans go in order: the loop over the break bytes also writes the next span's first x, which
    // Measure then resets to 0.
    for (const Span& span : spans) {
        Measure(context, span.start, span.end);
        // The break bytes stand where the line ends.
        for (int i = span.end + 1; i <= span.next && i <= length; ++i)
            m_x[i] = m_x[span.end];
        if (wrap)
            Wrap(span.start, span.end, span.next, width);
        else
            m_lines.push_back({span.start, span.end, span.next});
    }
    for (int line = 0; line < LineCount(); ++line)
        m_maxWidth = std::max(m_maxWidth, LineWidth(line));
}

void CEditLayout::Measure(CDrawContext& context, int from, int to)
{
    int base = 0;
    m_x[from] = 0;
    for (int start = from; start < to;) {
        int end = std::min(to, start + kPiece);
        // A piece grows past kPiece bytes rather than split a character.
        while (end < to && !m_boundary[end])
            ++end;
        m_pieceStart[start] = 1;
        const std::vector<int> offsets = context.CharacterOffsets(m_display.data() + start, end - start);
        for (int k = 1; k <= end - start; ++k)
            m_x[start + k] = base + offsets[k];
        base += offsets[end - start];
        start = end;
    }
}

// Breaks after the last blank that fits, else before the character that does not. With 10-pixel
// characters and a width of 50, "aaa bbbb" reaches 60 at offset 6, so the line is cut at 4, blank
// included, and the scan resumes there.
void CEditLayout::Wrap(int from, int to, int next, int width)
{
    int lineStart = from;
    int lastBreak = -1; // after the last blank of the line so far
    for (int i = from; i < to;) {
        const int after = Next(i) > to ? to : Next(i);
        // The test on i leaves at least one character on a line, so a width of 0 still moves
        // forward.
        if (m_x[after] - m_x[lineStart] > width && i > lineStart) {
            const int at = lastBreak > lineStart ? lastBreak : i;
            m_lines.push_back({lineStart, at, at});
            lineStart = at;
            lastBreak = -1;
            i = at;
            continue;
        }
        if (m_display[i] == ' ')
            lastBreak = after;
        i = after;
    }
    m_lines.push_back({lineStart, to, next});
}

int CEditLayout::PieceEnd(int offset, int end) const
{
    ++offset;
    while (offset < end && !m_pieceStart[offset])
        ++offset;
    return std::min(offset, end);
}

int CEditLayout::LineOf(int offset) const
{
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), offset,
                                        [](int value, const EditLine& line) { return value < line.start; });
    return after == m_lines.begin() ? 0 : static_cast<int>(after - m_lines.begin()) - 1;
}

int CEditLayout::XOf(int offset) const
{
    offset = std::clamp(offset, 0, Length());
    const EditLine& line = m_lines[LineOf(offset)];
    return m_x[std::min(offset, line.end)] - m_x[line.start];
}

// A wrapped line's end is also the next line's start, where XOf would answer 0; naming the line
// gives its full width instead.
int CEditLayout::XOn(int line, int offset) const
{
    const EditLine& each = m_lines[std::clamp(line, 0, LineCount() - 1)];
    return m_x[std::clamp(offset, each.start, each.end)] - m_x[each.start];
}

int CEditLayout::LineWidth(int line) const
{
    const EditLine& each = m_lines[line];
    return m_x[each.end] - m_x[each.start];
}

// With boundaries at 0, 10 and 20 pixels, x 14 finds offset 2 and then prefers offset 1, 4 pixels
// away against 6. A tie goes to the left.
int CEditLayout::OffsetAt(int line, int x) const
{
    line = std::clamp(line, 0, LineCount() - 1);
    const EditLine& each = m_lines[line];
    const int target = m_x[each.start] + x;
    // The first offset at or right of x, then the better of it and the boundary before it.
    const auto first = m_x.begin() + each.start;
    const auto last = m_x.begin() + each.end + 1;
    int at = static_cast<int>(std::lower_bound(first, last, target) - m_x.begin());
    at = std::min(at, each.end);
    while (at < each.end && !m_boundary[at])
        ++at;
    const int before = at > each.start ? Previous(at) : at;
    if (before >= each.start && std::abs(m_x[before] - target) <= std::abs(m_x[at] - target))
        at = before;
    return at;
}

bool CEditLayout::IsBoundary(int offset) const
{
    return offset >= 0 && offset <= Length() && m_boundary[offset] != 0;
}

int CEditLayout::Next(int offset) const
{
    if (offset >= Length())
        return Length();
    ++offset;
    while (offset < Length() && !m_boundary[offset])
        ++offset;
    return offset;
}

int CEditLayout::Previous(int offset) const
{
    if (offset <= 0)
        return 0;
    --offset;
    while (offset > 0 && !m_boundary[offset])
        --offset;
    return offset;
}

int CEditLayout::Snap(int offset) const
{
    offset = std::clamp(offset, 0, Length());
    while (offset > 0 && !m_boundary[offset])
        --offset;
    return offset;
}

// Reads m_text because m_display has turned tabs and breaks into blanks. Bytes from 0x80 up count
// as Word, so accented letters don't split a word.
int CEditLayout::ClassOf(int offset) const
{
    const unsigned char c = static_cast<unsigned char>(m_text[offset]);
    if (c == '\r' || c == '\n')
        return Break;
    if (c == ' ' || c == '\t')
        return Blank;
    if (c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return Word;
    return Sign;
}

// Judges by the character before the offset: in "foo  bar", offset 5 goes back to 3, the start of
// the blanks, while WordLeft skips them and reaches 0.
int CEditLayout::WordStart(int offset) const
{
    offset = Snap(offset);
    if (offset == 0)
        return 0;
    const int cls = ClassOf(Previous(offset));
    while (offset > 0 && ClassOf(Previous(offset)) == cls)
        offset = Previous(offset);
    return offset;
}

int CEditLayout::WordEnd(int offset) const
{
    offset = Snap(offset);
    if (offset >= Length())
        return Length();
    const int cls = ClassOf(offset);
    while (offset < Length() && ClassOf(offset) == cls)
        offset = Next(offset);
    return offset;
}

int CEditLayout::WordLeft(int offset) const
{
    offset = Snap(offset);
    while (offset > 0 && ClassOf(Previous(offset)) == Blank)
        offset = Previous(offset);
    return WordStart(offset);
}

// From 0 in "foo  bar", WordEnd gives 3 and the blanks are passed to reach 5. Line breaks are not
// blanks, so the move stops at them.
int CEditLayout::WordRight(int offset) const
{
    offset = WordEnd(offset);
    while (offset < Length() && ClassOf(offset) == Blank)
        offset = Next(offset);
    return offset;
}
