#include "kivlib/registry/TagsRegNode.h"

#include <new>

namespace KIVLib {
namespace {

// Kept before each node: where its memory came from. The nodes need no more than a pointer's
// alignment, which a room after the header keeps.
struct NodeHeader
{
    IAtlMemMgr* memory;
};

} // namespace

KIV_IMPLEMENT_RUNTIME_CLASS(CTagsRegNode, CKivRefCounted)

CTagsRegNode::CTagsRegNode(CTagsRegNode* parent, int32_t id, const char* name, const char* description,
                           IAtlMemMgr* memory)
    : m_nId(id), m_pszName(name != nullptr ? name : ""), m_pParent(parent), m_strDescription(description, memory)
{
}

CTagsRegNode::~CTagsRegNode() = default;

void* CTagsRegNode::operator new(size_t size, IAtlMemMgr* memory)
{
    const size_t bytes = sizeof(NodeHeader) + size;
    void* room = memory != nullptr ? memory->Allocate(bytes) : ::operator new(bytes);
    return ::new (room) NodeHeader{memory} + 1;
}

void CTagsRegNode::operator delete(void* p)
{
    if (p == nullptr)
        return;
    NodeHeader* header = static_cast<NodeHeader*>(p) - 1;
    if (header->memory != nullptr)
        header->memory->Free(header);
    else
        ::operator delete(header);
}

void CTagsRegNode::operator delete(void* p, IAtlMemMgr*)
{
    operator delete(p);
}

} // namespace KIVLib
