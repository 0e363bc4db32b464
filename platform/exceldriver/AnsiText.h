// Windows-1252 <-> UTF-16 for the cell texts. The driver is a module of its own, so it keeps its
// own copy of the 32 positions (0x80-0x9F) where 1252 differs from Latin-1. The five positions
// that 1252 leaves undefined map to the C1 controls of the same value, so every byte round-trips.
#pragma once

#include <string>

namespace exceldriver {

// UTF-16 code unit for one 1252 byte.
char16_t Cp1252ToUtf16(unsigned char byte);

// 1252 byte for one UTF-16 code unit; false (and out untouched) when 1252 has no such character.
bool Utf16ToCp1252(char16_t unit, unsigned char& out);

// Upper case of a 1252 letter (ASCII and the accented letters of 1252), other bytes unchanged;
// sheet and column names compare through it, as Excel compares them without regard to case.
unsigned char Cp1252Upper(unsigned char byte);
bool EqualNoCase(const std::string& a, const std::string& b);

// Characters without a 1252 form (and lone surrogate halves) become '?', as the system's
// conversion does; a surrogate pair becomes one '?'. lossy (when given) is set when that happened.
std::string Utf16ToCp1252(const std::u16string& text, bool* lossy = nullptr);

}  // namespace exceldriver
