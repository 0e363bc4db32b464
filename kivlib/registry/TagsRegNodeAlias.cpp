/*
 * Keeps a process-wide count of living aliases, raised in the constructor and lowered in the
 * destructor. It spans every tree, so an alias in one tree makes AnyLive true for all.
 */
#include "kivlib/registry/TagsRegNodeAlias.h"

#include <atomic>

namespace KIVLib {
namespace {

std::atomic<long> s_liveAliases{0};

} // namespace

KIV_IMPLEMENT_RUNTIME_CLASS(CTagsRegNodeAlias, CTagsRegNode)

CTagsRegNodeAlias::CTagsRegNodeAlias(CTagsRegNode* parent, int32_t id, const char* name, CTagsRegNode* target,
                                     const char* description, IAtlMemMgr* memory)
    : CTagsRegNode(parent, id, name, description, memory), m_pTarget(target)
{
    ++s_liveAliases;
}

CTagsRegNodeAlias::~CTagsRegNodeAlias()
{
    --s_liveAliases;
}

bool CTagsRegNodeAlias::AnyLive()
{
    return s_liveAliases.load() > 0;
}

} // namespace KIVLib
