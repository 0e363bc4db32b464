// The value factories: the only places that decide which value class a tag or a type code gets.
#pragma once

#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagKey.h"
#include "kivlib/values/KivVar.h"
#include "kivlib/values/KivVarType.h"

namespace KIVLib {

// A new value for the tag that key names in the process-wide registry: of the class of the tag's
// type (the Exif date-times, the GPS coordinates and the user comment get their own classes),
// holding as many zero items as the tag's minimum count (none when the minimum is negative; an
// IPTC row's minimum is a byte length, so there it is divided by the size of an item).
// Null for a key that is not a tag key, a tag the registry does not list, a node that is no tag,
// a type without a class, and when no registry lives. The caller holds the only reference.
CKivPtr<CKivVar> CreateValueForTag(TagKey key);

// A new, empty value of the general class of type; null for a code without a class (0, 6, 8, 14
// and above 16).
CKivPtr<CKivVar> CreateValueForType(const CKivVarType& type);

} // namespace KIVLib
