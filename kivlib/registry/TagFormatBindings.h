// The callbacks that each TagFormat of the dictionary's rows stands for.
#pragma once

#include "kivlib/dictionary/TagTable.h"
#include "kivlib/registry/TagValueCallbacks.h"

namespace KIVLib {

// The triple handed to CTagsRegNodeTag::SetValueCallbacks; a null member leaves the value's own
// text operation in place.
struct TagFormatBinding
{
    TagFormat format;
    TagValueTextFn editText;
    TagParseFn parse;
    TagValueTextFn displayText;
};

// The binding of format; TagFormat::None, and a value outside the enumeration, bind nothing
// (all three callbacks null).
const TagFormatBinding& GetTagFormatBinding(TagFormat format);

} // namespace KIVLib
