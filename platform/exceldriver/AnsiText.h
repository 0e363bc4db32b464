// The driver's texts: the ANSI code page of the system, UTF-8, in and out of the SQL functions,
// and UTF-16 in the workbook's cells. The driver is a module of its own, so it keeps its own codec
// and its own copy of the 32 positions (0x80-0x9F) where Windows-1252 differs from Latin-1: a byte
// that is not part of a UTF-8 character is taken as its Windows-1252 character, as the system
// reads the texts of older files. The five positions that 1252 leaves undefined map to the C1
// controls of the same value.
#pragma once

#include <string>
#include <string_view>

namespace exceldriver {

// Whether every byte of text is below 0x80: an ASCII text is its own UTF-8 and, unit for byte,
// its own UTF-16.
bool IsAscii(std::string_view text);

// The UTF-16 units of an ANSI text: well-formed UTF-8 as UTF-8, every other byte as its
// Windows-1252 character.
std::u16string AnsiToUtf16(const std::string& text);

// The UTF-8 of UTF-16 units. A lone surrogate half, which UTF-8 cannot hold, becomes U+FFFD and
// sets lossy (when given).
std::string Utf16ToAnsi(const std::u16string& units, bool* lossy = nullptr);

// Whether every byte of text belongs to a well-formed UTF-8 character: such a text is its own
// WellFormedAnsi.
bool IsWellFormedUtf8(std::string_view text);

// An ANSI text in well-formed UTF-8: AnsiToUtf16, then Utf16ToAnsi.
std::string WellFormedAnsi(const std::string& text);

// The number of UTF-16 units of an ANSI text: its length as Excel counts the characters of a cell
// or a sheet name.
size_t Utf16Length(std::string_view text);

// The two texts compared as Excel compares sheet and column names, without regard to case: ASCII
// letters and the accented letters of Windows-1252 (Latin-1 and S, Z, OE with caron or ligature,
// Y with diaeresis) are taken in upper case; every other character as it is.
bool EqualNoCase(std::string_view a, std::string_view b);

} // namespace exceldriver
