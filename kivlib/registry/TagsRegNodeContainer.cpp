/*
 * Stores the children in one owning list and indexes them through two maps from name or id to a
 * list position, so a lookup finds the position first and then reads the child there. No method
 * removes a child, which keeps the stored positions valid.
 */
#include "kivlib/registry/TagsRegNodeContainer.h"

namespace KIVLib {

KIV_IMPLEMENT_RUNTIME_CLASS(CTagsRegNodeContainer, CTagsRegNode)

CTagsRegNodeContainer::CTagsRegNodeContainer(CTagsRegNode* parent, int32_t id, const char* name,
                                             const char* description, IAtlMemMgr* memory)
    : CTagsRegNode(parent, id, name, description, memory), m_pMemory(memory),
      m_nameIndex(17, 0.75f, 0.25f, 2.25f, 10, memory), m_idIndex(17, 0.75f, 0.25f, 2.25f, 10, memory),
      m_children(10, memory)
{
}

CTagsRegNodeContainer::~CTagsRegNodeContainer() = default;

void CTagsRegNodeContainer::AddChild(CTagsRegNode* node)
{
    if (node == nullptr)
        return;
    // The temporary pointer takes the list's reference. The node's parent link is not touched: it
    // stays as its constructor set it.
    const POSITION pos = m_children.AddTail(CKivPtr<CTagsRegNode>(node));
    m_nameIndex.SetAt(CStringA(node->GetName(), m_pMemory), pos);
    m_idIndex.SetAt(node->GetId(), pos);
}

CTagsRegNode* CTagsRegNodeContainer::FindChildById(int32_t id) const
{
    POSITION pos = nullptr;
    if (!m_idIndex.Lookup(id, pos))
        return nullptr;
    return m_children.GetAt(pos).Get();
}

CTagsRegNode* CTagsRegNodeContainer::FindChild(const CStringA& name) const
{
    // Both dot names are answered before the index, so a child with such a name is out of reach
    // here.
    if (name == ".")
        return const_cast<CTagsRegNodeContainer*>(this);
    if (name == "..")
        return GetParent();
    POSITION pos = nullptr;
    if (!m_nameIndex.Lookup(name, pos))
        return nullptr;
    return m_children.GetAt(pos).Get();
}

} // namespace KIVLib
