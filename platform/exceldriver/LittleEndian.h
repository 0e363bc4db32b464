// Little-endian reads and writes over byte vectors, as both file formats store their numbers.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace exceldriver {

using Bytes = std::vector<uint8_t>;

inline void Put8(Bytes& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
}
inline void Put16(Bytes& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first: 0x12345678 is stored as 78 56 34 12.
inline void Put32(Bytes& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void PutDouble(Bytes& out, double v)
{
    // The bit pattern is copied with memcpy, since reading a double through an integer pointer
    // would break the aliasing rules.
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Put32(out, static_cast<uint32_t>(bits));
    Put32(out, static_cast<uint32_t>(bits >> 32));
}
// Overwrites in place and never grows the vector: at + 1 must already lie inside it, as operator[]
// does not check.
inline void Set16(Bytes& out, size_t at, uint32_t v)
{
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void Set32(Bytes& out, size_t at, uint32_t v)
{
    Set16(out, at, v & 0xFFFF);
    Set16(out, at + 2, v >> 16);
}

// Callers check that the bytes exist before reading.
inline uint32_t Get16(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}
inline uint32_t Get32(const uint8_t* p)
{
    return Get16(p) | (static_cast<uint32_t>(Get16(p + 2)) << 16);
}
inline double GetDouble(const uint8_t* p)
{
    // The upper half is widened to 64 bits before the shift, because shifting a 32-bit value by 32
    // is undefined.
    uint64_t bits = Get32(p) | (static_cast<uint64_t>(Get32(p + 4)) << 32);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace exceldriver
