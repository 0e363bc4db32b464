// The tag path reader: any text names a tag or nothing, and the path of an Exif or IPTC tag that
// it names reads back as a tag of that path (the imports take those paths; XMP rows are never
// imported, and an XMP property's name may hold a slash). Two tags of one group may share a name:
// the path then names the later one.
#include <string>

#include "FuzzSupport.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"

using namespace KIVLib;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KivFuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CStringA text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CTagsRegistryServer* engine = GetTagsRegistry();
    engine->FindNode(text);
    const TagKey key = engine->TagKeyFromPath(text);
    CTagsRegNode* node = CTagsRegistry::GetInstance()->FindNodeByKey(key);
    if (node == nullptr || (TagKeyFamily(key) != TagFamilyExif && TagKeyFamily(key) != TagFamilyIptc))
        return 0;
    CStringA path;
    engine->GetNodePath(path, node);
    CStringA again;
    engine->GetNodePath(again, CTagsRegistry::GetInstance()->FindNodeByKey(engine->TagKeyFromPath(path)));
    if (again != path)
        KivFuzz::Broken("the path \"" + std::string(path.GetString()) + "\" of a tag reads as \"" +
                        std::string(again.GetString()) + "\"");
    return 0;
}
