// The dictionary builders: each adds one family, with its groups and tags, to the registry that
// GetTagsRegistry answers. They run once, in this order, while the registry is constructed; each
// leaves the builder stack as it found it (the root alone). Without a registry they do nothing.
#pragma once

namespace KIVLib {

void BuildFileTags();
void BuildExifTags();
void BuildIptcTags();
// Fills the XMP property maps first: the XMP rows' ids are their map indexes.
void BuildXmpTags();

} // namespace KIVLib
