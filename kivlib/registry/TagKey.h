// Tag keys: the 32-bit identity of a family, group or tag of the tags registry, and the free
// accessors that take a key apart.
#pragma once

#include <cstdint>

namespace KIVLib {

// A key comes in three forms, told apart by its bits:
//   tag key     above 0xFFFF: family in bits 24-31, group in bits 16-23, tag in bits 0-15
//                             ("/Exif/Image/DateTime" is 0x02010132)
//   group key   below 0x10000 with bits 8-15 set: family in bits 8-15, group in bits 0-7
//                             ("/Exif/Gps" is 0x0203)
//   family key  below 0x100: the family id ("/Exif" is 0x2)
// 0 means no key; every lookup that finds nothing answers 0.
typedef uint32_t TagKey;

// Picks metadata entries by the upper half of their key: 0 every entry, 1 to 0xFF the entries
// of one family, 0x100 and above those of one group (family * 256 + group).
typedef uint16_t TagGroupSelector;

// The metadata families: the ids of the registry's family containers.
enum TagFamily : int {
    TagFamilyFile = 1,
    TagFamilyExif = 2,
    TagFamilyIptc = 3,
    TagFamilyXmp = 4,
};

// The family id of any form of key.
constexpr int TagKeyFamily(TagKey key)
{
    if (key > 0xFFFF)
        return static_cast<int>(key >> 24);
    if ((key & 0xFF00) != 0)
        return static_cast<int>((key >> 8) & 0xFF);
    return static_cast<int>(key & 0xFF);
}

// The group id of a tag or group key; -1 for a family key.
constexpr int TagKeyGroup(TagKey key)
{
    if (key > 0xFFFF)
        return static_cast<int>((key >> 16) & 0xFF);
    if ((key & 0xFF00) != 0)
        return static_cast<int>(key & 0xFF);
    return -1;
}

// The tag id of a tag key; -1 for a group or family key.
constexpr int TagKeyTag(TagKey key)
{
    return key > 0xFFFF ? static_cast<int>(key & 0xFFFF) : -1;
}

} // namespace KIVLib
