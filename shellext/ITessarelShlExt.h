// The class's own dual interface: IDispatch, with no methods of its own.
#pragma once

#include "platform/com/IDispatch.h"

struct ITessarelShlExt : IDispatch
{
protected:
    ~ITessarelShlExt() = default;
};
