#include "kivlib/values/ValueFactories.h"

#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivRational.h"
#include "kivlib/values/KivTypeCode.h"
#include "kivlib/values/KivVarDates.h"
#include "kivlib/values/KivVarGpsCoord.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"
#include "kivlib/values/KivVarTexts.h"

namespace KIVLib {
namespace {

// The tags whose values have classes of their own, by whole key.
constexpr TagKey kExifDateTimeKeys[] = {
    0x02010132, // /Exif/Image/DateTime
    0x02029003, // /Exif/Photo/DateTimeOriginal
    0x02029004, // /Exif/Photo/DateTimeDigitized
};
constexpr TagKey kGpsCoordinateKeys[] = {
    0x02030002, // /Exif/Gps/Latitude
    0x02030004, // /Exif/Gps/Longitude
    0x02030014, // /Exif/Gps/DestLatitude
    0x02030016, // /Exif/Gps/DestLongitude
};
constexpr TagKey kUserCommentKey = 0x02029286; // /Exif/Photo/UserComment

template <size_t N>
bool IsOneOf(TagKey key, const TagKey (&keys)[N])
{
    for (TagKey k : keys) {
        if (k == key)
            return true;
    }
    return false;
}

// The items a new value of tag holds: the tag's minimum count, which an IPTC row gives in bytes
// (RecordVersion's 2 bytes are one 16-bit number), so that it is divided by the item's size
// there. A negative minimum counts as none.
int MinimumItems(TagKey key, const CTagsRegNodeTag& tag)
{
    const int min = tag.GetMin() > 0 ? tag.GetMin() : 0;
    if (TagKeyFamily(key) != TagFamilyIptc)
        return min;
    const int size = CKivVarType::GetElementSize(tag.GetType());
    return size > 1 ? min / size : min;
}

} // namespace

CKivPtr<CKivVar> CreateValueForTag(TagKey key)
{
    if (key <= 0xFFFF)
        return nullptr;
    const CTagsRegistryServer* registry = GetTagsRegistry();
    if (registry == nullptr)
        return nullptr;
    const CTagsRegNodeTag* tag =
        CTagsRegNodeTag::FromNode(registry->FindNodeByIds(3, TagKeyFamily(key), TagKeyGroup(key), TagKeyTag(key)));
    if (tag == nullptr)
        return nullptr;

    const int count = MinimumItems(key, *tag);
    const KivTypeCode type = tag->GetType();
    switch (type) {
    case KivTypeByte:
        return new CKivVarByte(count, 0);
    case KivTypeAscii:
        if (IsOneOf(key, kExifDateTimeKeys))
            return new CKivVarExifDateTime();
        return new CKivVarAscii(count, '\0');
    case KivTypeUShort:
        return new CKivVarShort(count, 0);
    case KivTypeULong:
        return new CKivVarLong(count, 0u);
    case KivTypeURational:
        if (IsOneOf(key, kGpsCoordinateKeys))
            return new CKivVarExifGpsCoord();
        return new CKivVarRational(count, CKivURational());
    case KivTypeUndefined:
        if (key == kUserCommentKey)
            return new CKivVarExifComment();
        return new CKivVarUndefined(count, 0);
    case KivTypeSLong:
        return new CKivVarSLong(count, 0);
    case KivTypeSRational:
        return new CKivVarSRational(count, CKivRational());
    default:
        // The other classes start with no items whatever the count: the type's own value.
        return CreateValueForType(type);
    }
}

CKivPtr<CKivVar> CreateValueForType(const CKivVarType& type)
{
    switch (type) {
    case KivTypeByte:
        return new CKivVarByte();
    case KivTypeAscii:
        return new CKivVarAscii();
    case KivTypeUShort:
        return new CKivVarShort();
    case KivTypeULong:
        return new CKivVarLong();
    case KivTypeURational:
        return new CKivVarRational();
    case KivTypeUndefined:
        return new CKivVarUndefined();
    case KivTypeSLong:
        return new CKivVarSLong();
    case KivTypeSRational:
        return new CKivVarSRational();
    case KivTypeIptcDate:
        return new CKivVarIptcDate();
    case KivTypeIptcTime:
        return new CKivVarIptcTime();
    case KivTypeSysDateTime:
        return new CKivVarSysDateTime();
    case KivTypeXmpText:
        return new CKivVarXmpText();
    case KivTypeXmpArray:
        return new CKivVarXmpArray();
    default:
        return nullptr;
    }
}

} // namespace KIVLib
