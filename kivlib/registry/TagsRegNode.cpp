/*
 * Stores a node's identity and its parent link; the constructor does not add the node to the
 * parent's children.
 */
#include "kivlib/registry/TagsRegNode.h"

namespace KIVLib {

KIV_IMPLEMENT_RUNTIME_CLASS(CTagsRegNode, CKivRefCounted)

CTagsRegNode::CTagsRegNode(CTagsRegNode* parent, int32_t id, const char* name, const char* description)
    : m_nId(id), m_pszName(name != nullptr ? name : ""), m_pParent(parent), m_strDescription(description)
{
}

CTagsRegNode::~CTagsRegNode() = default;

} // namespace KIVLib
