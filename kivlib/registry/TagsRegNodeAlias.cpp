#include "kivlib/registry/TagsRegNodeAlias.h"

namespace KIVLib {

KIV_IMPLEMENT_RUNTIME_CLASS(CTagsRegNodeAlias, CTagsRegNode)

CTagsRegNodeAlias::CTagsRegNodeAlias(CTagsRegNode* parent, int32_t id, const char* name, CTagsRegNode* target,
                                     const char* description, IAtlMemMgr* memory)
    : CTagsRegNode(parent, id, name, description, memory), m_pTarget(target)
{
}

CTagsRegNodeAlias::~CTagsRegNodeAlias() = default;

} // namespace KIVLib
