#include "platform/exceldriver/Cp1252.h"

#include <iterator>

namespace exceldriver {
namespace {

// 0x80-0x9F of Windows-1252; undefined positions keep their C1 value.
constexpr char16_t kHighPositions[] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};
static_assert(std::size(kHighPositions) == 32, "one entry per byte 0x80-0x9F");

}  // namespace

char16_t Cp1252ToUtf16(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighPositions[byte - 0x80];
  return byte;
}

bool Utf16ToCp1252(char16_t unit, unsigned char& out) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
    out = static_cast<unsigned char>(unit);
    return true;
  }
  for (size_t i = 0; i < std::size(kHighPositions); ++i) {
    if (kHighPositions[i] == unit) {
      out = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

unsigned char Cp1252Upper(unsigned char byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<unsigned char>(byte - 0x20);
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<unsigned char>(byte - 0x20);
  switch (byte) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: return byte;
  }
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Cp1252Upper(static_cast<unsigned char>(a[i])) != Cp1252Upper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string Utf16ToCp1252(const std::u16string& text, bool* lossy) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;  // the pair stands for one character
      out.push_back('?');
      if (lossy) *lossy = true;
      continue;
    }
    unsigned char byte = 0;
    if (Utf16ToCp1252(unit, byte)) {
      out.push_back(static_cast<char>(byte));
    } else {
      out.push_back('?');
      if (lossy) *lossy = true;
    }
  }
  return out;
}

}  // namespace exceldriver
