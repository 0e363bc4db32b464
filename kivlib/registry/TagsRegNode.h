// The base of every node of the tags registry tree: an id, a name, a link to the container that
// holds it, a title and a description.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kivlib/object/KivRefCounted.h"
#include "platform/atl/AtlMemMgr.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

// Nodes are reference-counted and held through CKivPtr: a container owns its children, and the
// parent link is a plain pointer back up. The name is not copied: it must be a text that lives
// as long as the node (the dictionary passes literals); a null name reads as "". The
// description is copied (into memory, when given); none gives an empty one. The title is empty
// unless set.
//
// A node comes from the heap (new) or from a memory manager (new (memory); null: the heap), and
// its delete gives the memory back where it came from.
class CTagsRegNode : public CKivRefCounted
{
    KIV_DECLARE_RUNTIME_CLASS(CTagsRegNode)

    static void* operator new(size_t size) { return operator new(size, nullptr); }
    static void* operator new(size_t size, IAtlMemMgr* memory);
    static void operator delete(void* p);
    static void operator delete(void* p, IAtlMemMgr* memory);

    CTagsRegNode(CTagsRegNode* parent, int32_t id, const char* name, const char* description,
                 IAtlMemMgr* memory = nullptr);
    ~CTagsRegNode() override;

    CTagsRegNode(const CTagsRegNode&) = delete;
    CTagsRegNode& operator=(const CTagsRegNode&) = delete;

    int32_t GetId() const { return m_nId; }
    const char* GetName() const { return m_pszName; }
    // The container that holds the node; null for the root.
    CTagsRegNode* GetParent() const { return m_pParent; }
    const CStringA& GetTitle() const { return m_strTitle; }
    const CStringA& GetDescription() const { return m_strDescription; }

private:
    int32_t m_nId;
    const char* m_pszName;
    CTagsRegNode* m_pParent;
    CStringA m_strTitle;
    CStringA m_strDescription;
};

} // namespace KIVLib
