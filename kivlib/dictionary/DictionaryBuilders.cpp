#include "kivlib/dictionary/DictionaryBuilders.h"

#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"
#include "kivlib/dictionary/ExifStandardTables.h"
#include "kivlib/dictionary/FileTables.h"
#include "kivlib/dictionary/IptcTables.h"
#include "kivlib/dictionary/TagTable.h"
#include "kivlib/dictionary/XmpPropertyMaps.h"
#include "kivlib/dictionary/XmpTables.h"
#include "kivlib/registry/TagFormatBindings.h"
#include "kivlib/registry/TagKey.h"
#include "kivlib/registry/TagsRegistryServer.h"

namespace KIVLib {
namespace {

// Adds one row under the current container: an enumerated tag with its values in the listed
// order, or a plain tag, followed by its formatter binding when it has one.
void AddRow(CTagsRegistryServer& registry, const TagRow& row)
{
    CTagsRegNodeTag* tag = nullptr;
    if (row.values != nullptr) {
        CTagsRegNodeEnum* enumTag =
            registry.AddEnumTag(row.id, row.name, row.type, row.flags, row.min, row.max, row.description);
        for (size_t i = 0; enumTag != nullptr && i < row.values->count; ++i)
            enumTag->AddValue(row.values->items[i].value, row.values->items[i].text);
        tag = enumTag;
    } else {
        tag = registry.AddTag(row.id, row.name, row.type, row.flags, row.min, row.max, row.description);
    }
    if (tag != nullptr && row.format != TagFormat::None) {
        const TagFormatBinding& binding = GetTagFormatBinding(row.format);
        tag->SetValueCallbacks(binding.editText, binding.parse, binding.displayText);
    }
}

// Adds a group container under the current family and replays its rows into it.
void AddGroup(CTagsRegistryServer& registry, const TagGroupTable& group, const char* description = nullptr)
{
    // The group has to be current before its rows are added. The pop makes the family current
    // again, so the next group becomes a sibling and not a child.
    registry.PushContainer(registry.AddContainer(group.id, group.name, description));
    for (size_t i = 0; i < group.rowCount; ++i)
        AddRow(registry, group.rows[i]);
    registry.PopContainer();
}

template <class Groups>
void AddGroups(CTagsRegistryServer& registry, const Groups& groups)
{
    for (const TagGroupTable* group : groups)
        AddGroup(registry, *group);
}

// Makes the root the current container and pushes a new family container under it.
CTagsRegistryServer* BeginFamily(int id, const char* name, const char* description)
{
    CTagsRegistryServer* registry = GetTagsRegistry();
    if (registry == nullptr)
        return nullptr;
    // Starting from the root makes the result independent of the container that was current
    // before. The caller pops the family when done; after a null return nothing was pushed and
    // nothing may be popped.
    registry->SetCurrentContainer(registry->FindNode("/"));
    registry->PushContainer(registry->AddContainer(id, name, description));
    return registry;
}

} // namespace

void BuildFileTags()
{
    CTagsRegistryServer* registry = BeginFamily(TagFamilyFile, "File", "File");
    if (registry == nullptr)
        return;
    AddGroup(*registry, kFileMainGroup, "File main info");
    registry->PopContainer();
}

void BuildExifTags()
{
    CTagsRegistryServer* registry = BeginFamily(TagFamilyExif, "Exif", "EXIF metadata");
    if (registry == nullptr)
        return;
    // Three lists in this order put the maker note groups between the standard ones.
    AddGroups(*registry, kExifGroupsBeforeMakerNotes);
    AddGroups(*registry, kExifMakerNoteGroups);
    AddGroups(*registry, kExifGroupsAfterMakerNotes);
    registry->PopContainer();
}

void BuildIptcTags()
{
    CTagsRegistryServer* registry = BeginFamily(TagFamilyIptc, "Iptc", nullptr);
    if (registry == nullptr)
        return;
    AddGroups(*registry, kIptcGroups);
    registry->PopContainer();
}

void BuildXmpTags()
{
    // Runs before the registry is asked for, so the property maps are built even when there is no
    // registry and the function returns early.
    BuildXmpPropertyMaps();
    CTagsRegistryServer* registry = BeginFamily(TagFamilyXmp, "Xmp", nullptr);
    if (registry == nullptr)
        return;
    AddGroups(*registry, kXmpGroups);
    registry->PopContainer();
}

} // namespace KIVLib
