// The handle that keeps the process-wide tags registry alive, and the questions the rest of the
// system asks it by TagKey: is a tag known, its name, title, description, type and flags, and the
// text that shows a value of it.
#pragma once

#include <cstdint>

#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagKey.h"
#include "kivlib/registry/TagsRegNode.h"
#include "kivlib/registry/TagsRegistryServer.h" // GetTagsRegistry
#include "kivlib/values/KivVar.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

class CKivImage;

// Embed one for as long as the registry is needed: the first live handle builds the registry
// (the four dictionary builders), the last one destroys it, and every handle in between shares
// it. Construction and destruction are serialised by one process-wide lock, so handles may be
// made and dropped on any threads; the answers only read the built tree and take no lock. The
// answers read the process-wide registry, whichever handle is asked.
//
// For tags that the registry does not list, the texts fall back to Exiv2's tables (Exif tags by
// group and tag id, IPTC datasets by record and number) and to Exiv2's printing of Exif values;
// a key that nothing names is "Unknown tag [%08x]".
class CTagsRegistry
{
public:
    // Counts a user; the first one builds the registry. If building fails (memory), the partly
    // built registry is destroyed, no user is counted and the exception leaves the constructor.
    CTagsRegistry();
    // Uncounts a user; the last one destroys the registry.
    ~CTagsRegistry();

    CTagsRegistry(const CTagsRegistry&) = delete;
    CTagsRegistry& operator=(const CTagsRegistry&) = delete;

    // A handle to ask while one lives (not one of the callers' own); null when none lives.
    static CTagsRegistry* GetInstance();

    // The node of a tag key (ids family, group, tag), a group key (family, group) or a family key
    // (family); null when the registry lists none or no registry lives.
    CTagsRegNode* FindNodeByKey(TagKey key) const;

    // A node makes a key known; otherwise an Exif key with an Exiv2 title, an IPTC key with an
    // Exiv2 dataset name not starting with "0x" (any case), and every XMP key.
    bool IsKnownTag(TagKey key) const;

    // The node's name; else Exiv2's title (Exif) or dataset name (IPTC); else "Unknown tag [%08x]".
    void GetTagName(CStringA& out, TagKey key) const;
    // The node's title, or its name when the title is empty; else Exiv2's title (Exif; for an Exif
    // group, Exiv2's group name) or dataset title (IPTC), "XMP_UNKOWN_TAG" for XMP; else
    // "Unknown tag [%08x]".
    void GetTagTitle(CStringA& out, TagKey key) const;
    // The node's description; else Exiv2's description (Exif tag, IPTC dataset); else empty.
    void GetTagDescription(CStringA& out, TagKey key) const;

    // Of a tag key's tag node: its type, or its flags' low 16 bits. For any other key, and when
    // the registry lists no tag for it: KivTypeInvalid, 0.
    KivTypeCode GetTagType(TagKey key) const;
    uint16_t GetTagFlags(TagKey key) const;

    // The display text of value for the tag: "<undefined>" for a null value. A listed tag gives
    // its node's display text, or "<undefined>" when the node refuses the value. An unlisted Exif
    // tag gives Exiv2's printing of the value's raw bytes; when that gives nothing, and for other
    // unlisted tags, the value's full text (empty when it has none).
    //
    // An enumerated row of a camera maker's maker-note group (Exif groups 12 to 50) gives the
    // text of its own list for the value (a byte array of up to four bytes counts as one
    // big-endian number), else Exiv2's printing of the value for that tag, as for an unlisted
    // tag (an empty printed text included), else the node's display text ("<undefined>" when it
    // refuses the value).
    void FormatTagValue(CStringA& out, TagKey key, CKivPtr<CKivVar> value) const;

    // OpenImageFile(path) (kivlib/image/KivImage.h, which declares the document); the handle
    // itself plays no part.
    CKivPtr<CKivImage> OpenImageFile(const char* path) const;

private:
    struct ServiceOnly
    {};
    // The instance that GetInstance answers: counts no user.
    explicit CTagsRegistry(ServiceOnly);

    bool m_bCountsUser;
};

} // namespace KIVLib
