// The callbacks with which a tag node replaces a value's own text operations.
#pragma once

#include "kivlib/object/KivPtr.h"
#include "kivlib/values/KivVar.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

// Writes the text of value into *out. Nonzero when it wrote the text, 0 when it cannot format
// this value (out may then hold anything; callers show nothing).
typedef int (*TagValueTextFn)(CKivPtr<CKivVar> value, CStringA* out);

// Fills value, the tag's freshly created value, from text. Nonzero when the text was accepted.
typedef int (*TagParseFn)(CKivPtr<CKivVar>& value, const CStringA& text);

} // namespace KIVLib
