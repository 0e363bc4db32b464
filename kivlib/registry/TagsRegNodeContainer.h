// A registry node that holds children: the root, the families and the groups.
#pragma once

#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagsRegNode.h"
#include "platform/atl/CAtlList.h"
#include "platform/atl/CAtlMap.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

// Children are kept in insertion order and found by name (exact bytes, case and blanks
// included) or by id. A second child with a name or id already present is kept in the list,
// and the index then leads to the later one.
class CTagsRegNodeContainer : public CTagsRegNode
{
    KIV_DECLARE_RUNTIME_CLASS(CTagsRegNodeContainer)

    // memory, when given, supplies the description, the blocks of the child list and of the
    // indexes, and the names the name index keeps.
    CTagsRegNodeContainer(CTagsRegNode* parent, int32_t id, const char* name, const char* description,
                          IAtlMemMgr* memory = nullptr);
    ~CTagsRegNodeContainer() override;

    // Appends node (taking a reference) and indexes it by its name and id. A null node is ignored.
    void AddChild(CTagsRegNode* node);

    // The child with the id, or null.
    CTagsRegNode* FindChildById(int32_t id) const;
    // "." gives the container itself, ".." its parent (null for the root), any other text the
    // child with exactly that name, or null.
    CTagsRegNode* FindChild(const CStringA& name) const;

    // The children in insertion order: pos = GetFirstChildPosition(); while (pos) GetNextChild(pos);
    size_t GetChildCount() const { return m_children.GetCount(); }
    POSITION GetFirstChildPosition() const { return m_children.GetHeadPosition(); }
    // The child at pos (no reference taken); pos moves on, null after the last.
    CTagsRegNode* GetNextChild(POSITION& pos) const { return m_children.GetNext(pos).Get(); }

private:
    IAtlMemMgr* m_pMemory; // null: the heap
    CAtlMap<CStringA, POSITION> m_nameIndex;
    CAtlMap<int, POSITION> m_idIndex;
    CAtlList<CKivPtr<CTagsRegNode>> m_children;
};

} // namespace KIVLib
