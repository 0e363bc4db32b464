#include "kivlib/registry/TagsRegistryServer.h"

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <string_view>

namespace KIVLib {
namespace {

// A node's room follows a header of one pointer (TagsRegNode.cpp).
static_assert(alignof(CTagsRegNodeContainer) <= alignof(void*) && alignof(CTagsRegNodeEnum) <= alignof(void*) &&
                  alignof(CTagsRegNodeAlias) <= alignof(void*),
              "a node needs no more than a pointer's alignment");

// Paths of this many bytes or more name nothing.
constexpr size_t kPathLimit = 260;

// A plain pointer that owns nothing: it does not keep the engine alive for whoever reads it.
std::atomic<CTagsRegistryServer*> s_pCurrentRegistry{nullptr};

bool IsDecimalDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The value of ch as a digit of base, or -1.
int DigitValue(char ch, int base)
{
    int value = -1;
    if (ch >= '0' && ch <= '9')
        value = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
        value = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
        value = ch - 'A' + 10;
    // A digit too large for the base counts as no digit, which ends the number: '8' in base 8
    // gives -1, so "089" scans as 0.
    return value < base ? value : -1;
}

// The id of a token that begins with a decimal digit: its leading number as "%x" reads it when the
// token is longer than 2 characters with a lower-case "x" second, otherwise as "%i" reads it (base
// from the prefix). False when the number does not fit a 32-bit signed int.
bool ScanPathId(std::string_view token, int32_t& id)
{
    const bool hasHexPrefix =
        token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X') && DigitValue(token[2], 16) >= 0;
    int base = 10;
    size_t at = 0;
    if (token.size() > 2 && token[1] == 'x') {
        base = 16;
        at = hasHexPrefix ? 2 : 0;
    } else if (hasHexPrefix) {
        base = 16;
        at = 2;
    } else if (token[0] == '0') {
        base = 8;
    }
    uint32_t value = 0;
    for (; at < token.size(); ++at) {
        const int digit = DigitValue(token[at], base);
        if (digit < 0)
            break;
        if (value > (static_cast<uint32_t>(INT32_MAX) - static_cast<uint32_t>(digit)) / static_cast<uint32_t>(base))
            return false;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    id = static_cast<int32_t>(value);
    return true;
}

// One step of a walk: an alias gives way to its target; a node that is not a container ends the
// walk (false, node kept as the result).
CTagsRegNodeContainer* WalkInto(CTagsRegNode*& node)
{
    // Rewrites the caller's node, so a walk that ends here reports the target and not the alias.
    // Only one alias is replaced: a target that is itself an alias ends the walk.
    if (node != nullptr && node->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeAlias)))
        node = static_cast<CTagsRegNodeAlias*>(node)->GetTarget();
    if (node == nullptr || !node->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)))
        return nullptr;
    return static_cast<CTagsRegNodeContainer*>(node);
}

// The id of a node as a key part: 0 for a missing node and for the root.
int32_t KeyPartOf(const CTagsRegNode* node)
{
    // The root's id is -1, which would fill a key part with one bits; 0 marks the level as absent
    // instead.
    return node == nullptr || node->GetParent() == nullptr ? 0 : node->GetId();
}

// Drops the targets of all aliases below root, which breaks any cycle an alias to an ancestor
// makes. Containers are walked with a list of their own, not by recursion.
void ReleaseAliasTargets(CTagsRegNode* root)
{
    CAtlList<CTagsRegNodeContainer*> pending;
    if (root != nullptr && root->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)))
        pending.AddTail(static_cast<CTagsRegNodeContainer*>(root));
    while (!pending.IsEmpty()) {
        const CTagsRegNodeContainer* container = pending.RemoveHead();
        for (POSITION pos = container->GetFirstChildPosition(); pos != nullptr;) {
            CTagsRegNode* child = container->GetNextChild(pos);
            // Aliases are cut but never followed, so one that points to an ancestor cannot make
            // this loop run forever.
            if (child->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeAlias)))
                static_cast<CTagsRegNodeAlias*>(child)->ReleaseTarget();
            else if (child->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)))
                pending.AddTail(static_cast<CTagsRegNodeContainer*>(child));
        }
    }
}

} // namespace

CTagsRegistryServer* GetTagsRegistry()
{
    return s_pCurrentRegistry.load();
}

CTagsRegistryServer::CTagsRegistryServer() : m_pArena(CTagsRegArena::Create()), m_builderStack(10)
{
    m_pRoot = new (m_pArena.get()) CTagsRegNodeContainer(nullptr, -1, "dbroot", nullptr, m_pArena.get());
    m_builderStack.AddTail(m_pRoot);
    s_pCurrentRegistry.store(this);
}

CTagsRegistryServer::~CTagsRegistryServer()
{
    CTagsRegistryServer* self = this;
    s_pCurrentRegistry.compare_exchange_strong(self, nullptr);
    m_builderStack.RemoveAll();
    if (CTagsRegNodeAlias::AnyLive()) // the dictionary has none: no walk of the whole tree
        ReleaseAliasTargets(m_pRoot.Get());
    m_pRoot.Release();
}

CTagsRegNodeContainer* CTagsRegistryServer::CurrentForAdding() const
{
    CTagsRegNode* current = GetCurrentContainer();
    if (current == nullptr || !current->IsKindOf(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)))
        return nullptr;
    return static_cast<CTagsRegNodeContainer*>(current);
}

CTagsRegNodeContainer* CTagsRegistryServer::AddContainer(int id, const char* name, const char* description)
{
    CTagsRegNodeContainer* parent = CurrentForAdding();
    if (parent == nullptr)
        return nullptr;
    CKivPtr<CTagsRegNodeContainer> node =
        new (m_pArena.get()) CTagsRegNodeContainer(parent, id, name, description, m_pArena.get());
    parent->AddChild(node.Get());
    return node.Get();
}

CTagsRegNodeTag* CTagsRegistryServer::AddTag(int id, const char* name, KivTypeCode type, int flags, int min, int max,
                                             const char* description)
{
    CTagsRegNodeContainer* parent = CurrentForAdding();
    if (parent == nullptr)
        return nullptr;
    CKivPtr<CTagsRegNodeTag> node = new (m_pArena.get())
        CTagsRegNodeTag(parent, id, name, type, static_cast<uint32_t>(flags), min, max, description, m_pArena.get());
    parent->AddChild(node.Get());
    return node.Get();
}

CTagsRegNodeEnum* CTagsRegistryServer::AddEnumTag(int id, const char* name, KivTypeCode type, int flags, int min,
                                                  int max, const char* description)
{
    CTagsRegNodeContainer* parent = CurrentForAdding();
    if (parent == nullptr)
        return nullptr;
    CKivPtr<CTagsRegNodeEnum> node = new (m_pArena.get())
        CTagsRegNodeEnum(parent, id, name, type, static_cast<uint32_t>(flags), min, max, description, m_pArena.get());
    parent->AddChild(node.Get());
    return node.Get();
}

CTagsRegNodeAlias* CTagsRegistryServer::AddAlias(int id, const char* name, CTagsRegNode* target,
                                                 const char* description)
{
    CTagsRegNodeContainer* parent = CurrentForAdding();
    if (parent == nullptr)
        return nullptr;
    CKivPtr<CTagsRegNodeAlias> node =
        new (m_pArena.get()) CTagsRegNodeAlias(parent, id, name, target, description, m_pArena.get());
    parent->AddChild(node.Get());
    return node.Get();
}

void CTagsRegistryServer::SetCurrentContainer(CTagsRegNode* node)
{
    // Replaces without changing the depth, so one later PopContainer still matches the earlier
    // PushContainer.
    if (node != nullptr)
        m_builderStack.SetAt(m_builderStack.GetTailPosition(), CKivPtr<CTagsRegNode>(node));
}

void CTagsRegistryServer::PushContainer(CTagsRegNode* node)
{
    if (node != nullptr)
        m_builderStack.AddTail(CKivPtr<CTagsRegNode>(node));
}

CTagsRegNode* CTagsRegistryServer::PopContainer()
{
    // Keeping the last entry means the stack is never empty while the engine lives, which
    // GetCurrentContainer relies on when it reads the tail.
    if (m_builderStack.GetCount() <= 1)
        return nullptr;
    // The tree holds the node as well, so the raw pointer outlives the stack's reference.
    return m_builderStack.RemoveTail().Get();
}

CTagsRegNode* CTagsRegistryServer::GetCurrentContainer() const
{
    return m_builderStack.GetTail().Get();
}

CTagsRegNode* CTagsRegistryServer::FindNode(const char* path) const
{
    if (path == nullptr)
        return nullptr;
    const size_t length = strnlen(path, kPathLimit);
    // strnlen reads at most 260 bytes, so a result of 260 means the text is too long or
    // unterminated; 259 is the longest path accepted.
    if (length == 0 || length >= kPathLimit)
        return nullptr;
    const std::string_view rest(path, length);
    // A relative path depends on the builder stack at the time of the call.
    CTagsRegNode* node = path[0] == '/' ? m_pRoot.Get() : GetCurrentContainer();
    size_t at = 0;
    for (;;) {
        while (at < rest.size() && rest[at] == '/')
            ++at;
        // Reached before WalkInto sees the last node, so a path that ends at an alias returns the
        // alias itself, with or without a trailing "/". A path of slashes alone returns its
        // starting node.
        if (at == rest.size())
            return node;
        size_t end = rest.find('/', at);
        if (end == std::string_view::npos)
            end = rest.size();
        const std::string_view token = rest.substr(at, end - at);
        at = end;

        CTagsRegNodeContainer* container = WalkInto(node);
        if (container == nullptr)
            return node;
        if (IsDecimalDigit(token[0])) {
            int32_t id = 0;
            if (!ScanPathId(token, id))
                return nullptr;
            node = container->FindChildById(id);
        } else {
            node = container->FindChild(CStringA(token.data(), static_cast<int>(token.size())));
        }
        if (node == nullptr)
            return nullptr;
    }
}

CTagsRegNodeTag* CTagsRegistryServer::FindTag(const char* path) const
{
    return CTagsRegNodeTag::FromNode(FindNode(path));
}

TagKey CTagsRegistryServer::TagKeyFromPath(const char* path) const
{
    const CTagsRegNode* node = FindNode(path);
    // The key follows the found node's own parents, not the path: a tag reached through an alias
    // gets the key of its real place.
    return node != nullptr ? TagKeyFromNode(node) : 0;
}

TagKey CTagsRegistryServer::TagKeyFromNode(const CTagsRegNode* node) const
{
    if (node == nullptr)
        return 0;
    const CTagsRegNode* parent = node->GetParent();
    const uint32_t a = static_cast<uint32_t>(node->GetId());
    const uint32_t b = static_cast<uint32_t>(KeyPartOf(parent));
    const uint32_t c = static_cast<uint32_t>(KeyPartOf(parent != nullptr ? parent->GetParent() : nullptr));
    if (b == 0)
        return a;
    if (c == 0)
        return (b & 0xFF) << 8 | (a & 0xFF);
    // Family 1, group 2, tag 0x132 gives 0x01020132; the group alone gives 0x0102 above, and the
    // family 1. Higher bits of an id are masked off so they cannot spill into a neighbouring part.
    return (c & 0xFF) << 24 | (b & 0xFF) << 16 | (a & 0xFFFF);
}

void CTagsRegistryServer::GetNodePath(CStringA& out, const CTagsRegNode* node) const
{
    out.Empty();
    if (node == nullptr)
        return;
    // The node and up to two containers above it that are not the root, written from the top.
    const CTagsRegNode* levels[3] = {node, nullptr, nullptr};
    int count = 1;
    const CTagsRegNode* parent = node->GetParent();
    if (parent != nullptr && parent->GetParent() != nullptr) {
        levels[count++] = parent;
        const CTagsRegNode* grandparent = parent->GetParent();
        if (grandparent->GetParent() != nullptr)
            levels[count++] = grandparent;
    }
    while (count > 0) {
        out += '/';
        out += levels[--count]->GetName();
    }
}

CTagsRegNode* CTagsRegistryServer::FindNodeByIds(int count, ...) const
{
    // The caller must pass at least count arguments of type int. The loop leaves by break, not
    // return, so that va_end runs on each way out.
    va_list args;
    va_start(args, count);
    CTagsRegNode* node = m_pRoot.Get();
    for (int i = 0; i < count && node != nullptr; ++i) {
        const int id = va_arg(args, int);
        CTagsRegNodeContainer* container = WalkInto(node);
        if (container == nullptr)
            break;
        node = container->FindChildById(id);
    }
    va_end(args);
    return node;
}

CTagsRegNode* CTagsRegistryServer::FindNodeByIdArray(int count, const int* ids) const
{
    if (ids == nullptr && count > 0)
        return nullptr;
    CTagsRegNode* node = m_pRoot.Get();
    for (int i = 0; i < count && node != nullptr; ++i) {
        CTagsRegNodeContainer* container = WalkInto(node);
        if (container == nullptr)
            break;
        node = container->FindChildById(ids[i]);
    }
    return node;
}

} // namespace KIVLib
