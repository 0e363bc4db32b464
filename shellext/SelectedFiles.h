// SelectedFiles: one list per process of the full paths of the supported files of the last
// selection any object took (Initialize), in the drop list's order. It lives from the module's
// load to its unload. Every access holds one process-wide lock, so a refill never interleaves
// with a copy taken on another thread.
#pragma once

#include <vector>

#include "platform/atl/CStringA.h"

class CSelectedFiles
{
public:
    // Empties the list and fills it with paths.
    static void Replace(const std::vector<CStringA>& paths);
    // A copy of the list as it stands.
    static std::vector<CStringA> Copy();
};
