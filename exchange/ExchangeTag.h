// What the XML and text exchange formats share: the registry tag of an entry that an export
// writes, the stores of the imports, and the roles of the collection's four working texts.
#pragma once

#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagKey.h"
#include "kivlib/registry/TagsRegNodeTag.h"
#include "kivlib/values/KivVar.h"
#include "platform/atl/CStringA.h"
#include "platform/atl/Position.h"

namespace KIVLib {

// The index of each working text of CKivMetadata while an exchange operation runs.
enum ExchangeWorkText : int {
    WorkTextPath = 0,  // the tag's registry path
    WorkTextType = 1,  // the name of the tag's type code
    WorkTextCount = 2, // the value's item count
    WorkTextValue = 3, // the tag's text of the value
};

// The tag node of key when the exports may write it: the live registry has a node for key
// (CTagsRegistry::FindNodeByKey), the node is a tag, and its flags lack TagFlagInternal.
// Read-only tags pass. On success path gets the node's path ("/Exif/Image/Make"); otherwise
// the result is null and path is left as it was (also when no registry lives).
CTagsRegNodeTag* FindExportTag(TagKey key, CStringA& path);

class CKivMetadata;

// A repeatable tag (TagFlagRepeatable: IPTC datasets such as the keywords) is exported as one
// line or Property per entry; the imports give the n-th of them to the n-th entry of the key,
// so that every dataset comes back in its place. Every other tag keeps one value: each line or
// Property of it stores into the first entry of its key, and the last one wins.
bool IsRepeatableTag(const CTagsRegNodeTag* tag);

// The n-th entry (0 is the first) of key in metadata; null when it holds fewer.
POSITION FindNthEntry(const CKivMetadata& metadata, TagKey key, int n);

// The n-th entry of key takes value (CKivMetadataEntry::SetValue, marked modified); when
// metadata holds fewer entries of key, value is appended instead (CKivMetadata::AddEntry, which
// shares it).
void StoreNthEntry(CKivMetadata& metadata, TagKey key, int n, CKivPtr<CKivVar> value);

} // namespace KIVLib
