// A registry node that stands for another: path and id walks that reach it go on at its target.
#pragma once

#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagsRegNode.h"

namespace KIVLib {

// The alias holds a reference to its target (which may be null: walks through it then find
// nothing).
class CTagsRegNodeAlias : public CTagsRegNode
{
    KIV_DECLARE_RUNTIME_CLASS(CTagsRegNodeAlias)

    CTagsRegNodeAlias(CTagsRegNode* parent, int32_t id, const char* name, CTagsRegNode* target, const char* description,
                      IAtlMemMgr* memory = nullptr);
    ~CTagsRegNodeAlias() override;

    // The target, without a reference of its own.
    CTagsRegNode* GetTarget() const { return m_pTarget.Get(); }
    // Drops the reference to the target. The engine calls it on every alias when it frees the
    // tree, so that an alias to one of its own ancestors does not keep the tree alive.
    void ReleaseTarget() { m_pTarget.Release(); }

    // Whether any alias lives in the process: without one, no tree needs its aliases' targets
    // dropped.
    static bool AnyLive();

private:
    CKivPtr<CTagsRegNode> m_pTarget;
};

} // namespace KIVLib
