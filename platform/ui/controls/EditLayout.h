// Inside the EDIT class (Edit.cpp): how an edit's text is laid out in lines, and where each byte
// offset of it lies. Lines end at "\r\n" or "\n" in a multi-line edit and, when it wraps, between
// words at the given width (a word wider than that is broken between characters). Offsets are
// byte offsets into the code-page text; a character of several bytes, and "\r\n" in a multi-line
// edit, is one step for the caret.
//
// Texts are measured in short pieces, so a line of any length costs time in step with its length;
// drawing a line piece by piece puts each character where it was measured. Tabs and line-break
// bytes that are not breaks are shown as blanks.
#pragma once

#include <string>
#include <vector>

class CDrawContext;

struct EditLine
{
    int start; // first offset
    int end;   // after the last offset shown (before the line break)
    int next;  // the next line's start (after the break); the text's length for the last line
};

class CEditLayout
{
public:
    // Lays the text out with the context's font; width (pixels) matters only when wrapping.
    void Build(CDrawContext& context, const std::string& text, bool multiLine, bool wrap, int width);

    const std::vector<EditLine>& Lines() const { return m_lines; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    int Length() const { return static_cast<int>(m_display.size()); }
    // The text as drawn: tabs and line-break bytes within a line as blanks.
    const std::string& Display() const { return m_display; }

    // The line holding an offset (a wrap point belongs to the line it starts).
    int LineOf(int offset) const;
    // The x of an offset from its line's start (XOn: of an offset of that line, its end included).
    int XOf(int offset) const;
    int XOn(int line, int offset) const;
    int LineWidth(int line) const;
    int MaxWidth() const { return m_maxWidth; }
    // The caret offset nearest x (from the line's start) on a line.
    int OffsetAt(int line, int x) const;

    // The end of the piece of text that holds an offset, within end: draw up to there at once.
    int PieceEnd(int offset, int end) const;

    // Whether the caret may stand at an offset; the caret steps before and after one.
    bool IsBoundary(int offset) const;
    int Next(int offset) const;
    int Previous(int offset) const;
    // The nearest boundary at or before an offset, within the text.
    int Snap(int offset) const;
    // The start of the word (or run of blanks, or of other signs) at or before an offset, and
    // the end of the one at or after it.
    int WordStart(int offset) const;
    int WordEnd(int offset) const;
    // Control+Left and Control+Right: the start of the word before, and of the next word.
    int WordLeft(int offset) const;
    int WordRight(int offset) const;

private:
    void Measure(CDrawContext& context, int from, int to);
    void Wrap(int from, int to, int next, int width);
    int ClassOf(int offset) const;

    std::string m_text;
    std::string m_display;
    std::vector<char> m_boundary;   // per offset, and one for the end
    std::vector<char> m_pieceStart; // per offset: a measured piece starts there
    std::vector<int> m_x;           // per offset: x from the start of its logical line
    std::vector<EditLine> m_lines;
    int m_maxWidth = 0;
};
