#include "kivlib/registry/TagsRegistry.h"

#include <memory>
#include <mutex>
#include <vector>

#include "kivlib/dictionary/DictionaryBuilders.h"
#include "kivlib/registry/Exiv2Bridge.h"
#include "kivlib/registry/TagsRegNodeEnum.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivTypeCode.h"
#include "kivlib/values/KivVarType.h"

namespace KIVLib {
namespace {

constexpr char kUnknownTagFormat[] = "Unknown tag [%08x]";
constexpr char kXmpUnknownTitle[] = "XMP_UNKOWN_TAG";
constexpr char kXmpKnownName[] = "xmp unknown tag";
constexpr char kUndefinedText[] = "<undefined>";

// Exiv2's byte order id for little-endian.
constexpr int kLittleEndian = 1;

// The Exif groups of the camera makers' maker-note IFDs.
constexpr int kFirstMakerNoteGroup = 12;
constexpr int kLastMakerNoteGroup = 50;

// The process-wide state. Never destroyed, so that a handle that outlives static destruction
// still finds its lock.
struct RegistryState
{
    std::mutex lock;
    int users = 0;
    CTagsRegistryServer* engine = nullptr;
};

RegistryState& State()
{
    static RegistryState* const state = new RegistryState;
    return *state;
}

// A tag key's tag node, or null.
CTagsRegNodeTag* FindTagNode(TagKey key)
{
    CTagsRegistryServer* engine = GetTagsRegistry();
    if (engine == nullptr || TagKeyTag(key) < 0)
        return nullptr;
    return CTagsRegNodeTag::FromNode(engine->FindNodeByIds(3, TagKeyFamily(key), TagKeyGroup(key), TagKeyTag(key)));
}

// Exiv2's title of an Exif key: the tag's label, or for a group key the group's Exiv2 name.
bool ExifTitle(TagKey key, CStringA& out)
{
    if (TagKeyTag(key) >= 0)
        return Exiv2ExifTagLabel(TagKeyGroup(key), TagKeyTag(key), out);
    const char* group = TagKeyGroup(key) >= 0 ? Exiv2GroupNameFromId(TagKeyGroup(key)) : nullptr;
    if (group == nullptr)
        return false;
    out = group;
    return true;
}

void FormatUnknown(CStringA& out, TagKey key)
{
    out.Format(kUnknownTagFormat, key);
}

// Exiv2's printing of value as the Exif tag of key (ids from the key's bits); false when any
// step gives nothing. With emptyIsText, an empty printed text is a text.
bool PrintWithExiv2(TagKey key, const CKivVar& value, CStringA& out, bool emptyIsText = false)
{
    const int size = value.GetSize();
    if (size <= 0)
        return false;
    std::vector<uint8_t> raw(static_cast<size_t>(size));
    if (!value.WriteRaw(raw.data(), size, kLittleEndian))
        return false;
    uint32_t exivType = 0;
    if (!CKivVarType::ToExivTypeId(value.GetType(), exivType))
        return false;
    const int group = static_cast<int>((key >> 16) & 0xFF);
    const int tag = static_cast<int>(key & 0xFFFF);
    return emptyIsText ? Exiv2PrintExifValueText(group, tag, exivType, raw.data(), raw.size(), out)
                       : Exiv2PrintExifValue(group, tag, exivType, raw.data(), raw.size(), out);
}

// The enumerated row of a camera maker's maker-note group that key names (ids from the key's
// bits), or null.
CTagsRegNodeEnum* MakerNoteEnumRow(TagKey key, CTagsRegNodeTag* node)
{
    const int group = static_cast<int>((key >> 16) & 0xFF);
    if (node == nullptr || (key >> 24) != TagFamilyExif || group < kFirstMakerNoteGroup ||
        group > kLastMakerNoteGroup || !node->IsKindOf(KIV_RUNTIME_CLASS(CTagsRegNodeEnum)))
        return nullptr;
    return static_cast<CTagsRegNodeEnum*>(node);
}

// The number under which a maker-note row's own list holds a value. Bytes (byte or undefined
// items) read as one big-endian number of up to four bytes, as Exiv2 reads the byte arrays that
// stand for one number (Pentax's ImageProcessing 02 00 00 00 is 33554432); other integer values
// are their first item. False for longer byte arrays and values without integer items.
bool OwnListNumber(const CKivVar& value, int32_t& number)
{
    const int count = value.GetCount();
    const KivTypeCode type = value.GetType();
    if (type != KivTypeByte && type != KivTypeUndefined)
        return value.GetLong(&number, 0);
    if (count < 1 || count > 4)
        return false;
    uint32_t combined = 0;
    for (int i = 0; i < count; ++i) {
        int32_t item = 0;
        if (!value.GetLong(&item, i))
            return false;
        combined = (combined << 8) | (static_cast<uint32_t>(item) & 0xFF);
    }
    number = static_cast<int32_t>(combined);
    return true;
}

// The display text of a value of an enumerated maker-note row: the text of the row's own list
// for the value; else Exiv2's printing of the value for the tag, even when Exiv2 prints it as
// nothing; else the row's own display text. 0 when none gives a text.
int MakerNoteEnumText(TagKey key, CTagsRegNodeEnum& row, const CKivPtr<CKivVar>& value, CStringA& out)
{
    int32_t number = 0;
    if (OwnListNumber(*value, number) && row.LookupText(number, out))
        return 1;
    CStringA printed;
    if (PrintWithExiv2(key, *value, printed, true)) {
        out = printed;
        return 1;
    }
    return row.ValueToDisplayText(value, out);
}

} // namespace

CTagsRegistry::CTagsRegistry() : m_bCountsUser(true)
{
    RegistryState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.users == 0) {
        SilenceExiv2Log();
        InitializeExiv2Xmp();
        auto engine = std::make_unique<CTagsRegistryServer>();
        BuildFileTags();
        BuildExifTags();
        BuildIptcTags();
        BuildXmpTags();
        state.engine = engine.release();
    }
    ++state.users;
}

CTagsRegistry::CTagsRegistry(ServiceOnly) : m_bCountsUser(false) {}

CTagsRegistry::~CTagsRegistry()
{
    if (!m_bCountsUser)
        return;
    RegistryState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (--state.users == 0) {
        delete state.engine;
        state.engine = nullptr;
    }
}

CTagsRegistry* CTagsRegistry::GetInstance()
{
    static CTagsRegistry service{ServiceOnly{}};
    RegistryState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.users > 0 ? &service : nullptr;
}

CTagsRegNode* CTagsRegistry::FindNodeByKey(TagKey key) const
{
    CTagsRegistryServer* engine = GetTagsRegistry();
    if (engine == nullptr)
        return nullptr;
    const int family = TagKeyFamily(key);
    const int group = TagKeyGroup(key);
    const int tag = TagKeyTag(key);
    if (tag >= 0)
        return engine->FindNodeByIds(3, family, group, tag);
    if (group >= 0)
        return engine->FindNodeByIds(2, family, group);
    return engine->FindNodeByIds(1, family);
}

bool CTagsRegistry::IsKnownTag(TagKey key) const
{
    if (FindNodeByKey(key) != nullptr)
        return true;
    CStringA text;
    switch (TagKeyFamily(key)) {
    case TagFamilyExif:
        ExifTitle(key, text);
        break;
    case TagFamilyIptc:
        Exiv2IptcDataSetName(TagKeyGroup(key), TagKeyTag(key), text);
        break;
    case TagFamilyXmp:
        text = kXmpKnownName;
        break;
    default:
        break;
    }
    return !text.IsEmpty() && text.Left(2).CompareNoCase("0x") != 0;
}

void CTagsRegistry::GetTagName(CStringA& out, TagKey key) const
{
    if (const CTagsRegNode* node = FindNodeByKey(key)) {
        out = node->GetName();
        return;
    }
    CStringA text;
    switch (TagKeyFamily(key)) {
    case TagFamilyExif:
        ExifTitle(key, text);
        break;
    case TagFamilyIptc:
        Exiv2IptcDataSetName(TagKeyGroup(key), TagKeyTag(key), text);
        break;
    default:
        break;
    }
    if (text.IsEmpty())
        FormatUnknown(text, key);
    out = text;
}

void CTagsRegistry::GetTagTitle(CStringA& out, TagKey key) const
{
    CStringA text;
    if (const CTagsRegNode* node = FindNodeByKey(key)) {
        text = node->GetTitle().IsEmpty() ? CStringA(node->GetName()) : node->GetTitle();
    } else {
        switch (TagKeyFamily(key)) {
        case TagFamilyExif:
            ExifTitle(key, text);
            break;
        case TagFamilyIptc:
            Exiv2IptcDataSetTitle(TagKeyGroup(key), TagKeyTag(key), text);
            break;
        case TagFamilyXmp:
            text = kXmpUnknownTitle;
            break;
        default:
            break;
        }
    }
    if (text.IsEmpty())
        FormatUnknown(text, key);
    out = text;
}

void CTagsRegistry::GetTagDescription(CStringA& out, TagKey key) const
{
    if (const CTagsRegNode* node = FindNodeByKey(key)) {
        out = node->GetDescription();
        return;
    }
    CStringA text;
    switch (TagKeyFamily(key)) {
    case TagFamilyExif:
        Exiv2ExifTagDescription(TagKeyGroup(key), TagKeyTag(key), text);
        break;
    case TagFamilyIptc:
        Exiv2IptcDataSetDescription(TagKeyGroup(key), TagKeyTag(key), text);
        break;
    default:
        break;
    }
    out = text;
}

KivTypeCode CTagsRegistry::GetTagType(TagKey key) const
{
    const CTagsRegNodeTag* tag = FindTagNode(key);
    return tag != nullptr ? tag->GetType() : KivTypeInvalid;
}

uint16_t CTagsRegistry::GetTagFlags(TagKey key) const
{
    const CTagsRegNodeTag* tag = FindTagNode(key);
    return tag != nullptr ? static_cast<uint16_t>(tag->GetFlags() & 0xFFFF) : 0;
}

void CTagsRegistry::FormatTagValue(CStringA& out, TagKey key, CKivPtr<CKivVar> value) const
{
    // The three ids are taken from the key's bits whatever its form.
    CTagsRegNodeTag* node = nullptr;
    if (CTagsRegistryServer* engine = GetTagsRegistry()) {
        node = CTagsRegNodeTag::FromNode(engine->FindNodeByIds(
            3, static_cast<int>(key >> 24), static_cast<int>((key >> 16) & 0xFF), static_cast<int>(key & 0xFFFF)));
    }
    if (!value) {
        out = kUndefinedText;
        return;
    }
    CStringA text;
    if (node != nullptr) {
        CTagsRegNodeEnum* makerNoteRow = MakerNoteEnumRow(key, node);
        const int made = makerNoteRow != nullptr ? MakerNoteEnumText(key, *makerNoteRow, value, text)
                                                 : node->ValueToDisplayText(value, text);
        if (made == 0)
            text = kUndefinedText;
        out = text;
        return;
    }
    if ((key >> 24) == TagFamilyExif)
        PrintWithExiv2(key, *value, text);
    if (text.IsEmpty())
        value->ToText(text, 0);
    out = text;
}

} // namespace KIVLib
