// The rows of the File family: the facts of the image file itself, which the image reader fills.
#pragma once

#include "kivlib/dictionary/TagTable.h"

namespace KIVLib {

// Group 1, "Main": nine read-only facts, ids 1 to 9.
extern const TagGroupTable kFileMainGroup;

} // namespace KIVLib
