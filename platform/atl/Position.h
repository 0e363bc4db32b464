// Stands in for ATL's POSITION: an opaque place in a CAtlList or CAtlMap, null for "none".
// Only the container that handed a position out may take it back.
#pragma once

struct AtlPositionTag
{};
typedef AtlPositionTag* POSITION;
