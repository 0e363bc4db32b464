// The rows of the Iptc family: one group per IPTC record, one row per dataset (id = dataset
// number, min and max = least and greatest length in bytes).
#pragma once

#include "kivlib/dictionary/TagTable.h"

namespace KIVLib {

// Record 1, group "Envelope": FileName (1:1) first, then the 14 envelope datasets.
extern const TagGroupTable kIptcEnvelopeGroup;

// Record 2, group "Application": 57 datasets.
extern const TagGroupTable kIptcApplicationGroup;

// The groups of the Iptc family in the order they are created.
inline const TagGroupTable* const kIptcGroups[] = {&kIptcEnvelopeGroup, &kIptcApplicationGroup};

} // namespace KIVLib
