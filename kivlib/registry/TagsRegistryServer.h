// The tags registry engine: the tree of families, groups and tags under the root "dbroot", the
// builder operations that fill it, and the lookups by path, key and ids.
#pragma once

#include <cstdint>
#include <memory>

#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagKey.h"
#include "kivlib/registry/TagsRegArena.h"
#include "kivlib/registry/TagsRegNode.h"
#include "kivlib/registry/TagsRegNodeAlias.h"
#include "kivlib/registry/TagsRegNodeContainer.h"
#include "kivlib/registry/TagsRegNodeEnum.h"
#include "kivlib/registry/TagsRegNodeTag.h"
#include "platform/atl/CAtlList.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

// The tree is filled once by the builders and only read afterwards. Nodes handed out are raw
// pointers into the tree, valid while the engine lives.
//
// A tag path is a sequence of tokens separated by "/" (empty tokens are skipped): a leading "/"
// starts at the root, anything else at the current container. A token that begins with a digit
// is a child's id: hexadecimal when it is longer than 2 characters with a lower-case "x" second
// ("0x132"), otherwise decimal, "0x"/"0X" hexadecimal or leading-0 octal ("010" is 8); only its
// leading number counts ("12ab" is 12), and a number beyond 2147483647 names nothing. "." is
// the container itself, ".." its parent, any other token a child's exact name. A path names
// nothing when it is empty or 260 bytes or longer. A walk that reaches a tag stops there and
// ignores the remaining tokens; an alias on the way is replaced by its target.
class CTagsRegistryServer
{
public:
    // An empty tree: the root container "dbroot" (id -1), alone on the builder stack. The new
    // engine becomes the one that GetTagsRegistry answers.
    CTagsRegistryServer();
    // Frees the whole tree; GetTagsRegistry then answers null (when it answered this engine).
    virtual ~CTagsRegistryServer();

    CTagsRegistryServer(const CTagsRegistryServer&) = delete;
    CTagsRegistryServer& operator=(const CTagsRegistryServer&) = delete;

    // Builder operations. Each adds a node under the current container and returns it; names
    // are kept without copying (they must live as long as the engine), descriptions are copied
    // (null gives an empty one). When the current container is not a container, nothing is added
    // and the result is null.
    CTagsRegNodeContainer* AddContainer(int id, const char* name, const char* description);
    CTagsRegNodeTag* AddTag(int id, const char* name, KivTypeCode type, int flags, int min, int max,
                            const char* description);
    CTagsRegNodeEnum* AddEnumTag(int id, const char* name, KivTypeCode type, int flags, int min, int max,
                                 const char* description);
    CTagsRegNodeAlias* AddAlias(int id, const char* name, CTagsRegNode* target, const char* description);

    // The builder stack; its last entry is the current container. A null node is ignored.
    void SetCurrentContainer(CTagsRegNode* node); // replaces the last entry
    void PushContainer(CTagsRegNode* node);
    // Removes the last entry and returns it (the tree still owns it). The root stays: on a stack
    // that holds only the root, nothing is removed and the result is null.
    CTagsRegNode* PopContainer();
    CTagsRegNode* GetCurrentContainer() const;

    CTagsRegNode* GetRoot() const { return m_pRoot.Get(); }

    // The node that path names, or null (path null, empty or too long included).
    CTagsRegNode* FindNode(const char* path) const;
    // The node that path names when it is a tag (enumerated tags included), otherwise null.
    CTagsRegNodeTag* FindTag(const char* path) const;
    // The key of the node that path names; 0 when it names nothing.
    TagKey TagKeyFromPath(const char* path) const;
    // The key of node from its own id and those of its ancestors below the root: a family key,
    // a group key or a tag key; the root gives 0xFFFFFFFF and a null node 0.
    TagKey TagKeyFromNode(const CTagsRegNode* node) const;
    // The absolute path of names of node ("/Exif/Image/DateTime"; the root gives "/dbroot"); at
    // most three levels are written. A null node gives an empty text.
    void GetNodePath(CStringA& out, const CTagsRegNode* node) const;

    // The node reached from the root by count ids, or null. A walk that reaches a tag stops there
    // and ignores the remaining ids; an alias is replaced by its target. count 0 gives the root.
    CTagsRegNode* FindNodeByIds(int count, ...) const;
    CTagsRegNode* FindNodeByIdArray(int count, const int* ids) const;

private:
    CTagsRegNodeContainer* CurrentForAdding() const;

    struct ArenaRelease
    {
        void operator()(CTagsRegArena* arena) const { arena->Detach(); }
    };
    // The tree's memory. Declared first, so that it is let go after the tree, also when the
    // constructor throws.
    std::unique_ptr<CTagsRegArena, ArenaRelease> m_pArena;
    CKivPtr<CTagsRegNode> m_pRoot;
    CAtlList<CKivPtr<CTagsRegNode>> m_builderStack;
};

// The engine constructed last that still lives, or null.
CTagsRegistryServer* GetTagsRegistry();

} // namespace KIVLib
