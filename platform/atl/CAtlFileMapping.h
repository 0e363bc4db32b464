// Stands in for ATL's CAtlFileMapping: CAtlFileMappingBase whose view reads as an array of T.
#pragma once

#include "platform/atl/CAtlFileMappingBase.h"

template <typename T = char>
class CAtlFileMapping : public CAtlFileMappingBase
{
public:
    operator T*() const { return static_cast<T*>(GetData()); } // intended implicit conversion, as in ATL
};
