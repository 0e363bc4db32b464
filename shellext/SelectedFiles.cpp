/*
 * Keeps one list of paths for the process behind a mutex. Replace and Copy both reach it through
 * State and copy the whole vector under the lock, so no caller holds a reference into the shared
 * list.
 */
#include "shellext/SelectedFiles.h"

#include <mutex>

namespace {

struct SelectedFilesState
{
    std::mutex mutex;
    std::vector<CStringA> paths;
};

SelectedFilesState& State()
{
    static SelectedFilesState state;
    return state;
}

} // namespace

void CSelectedFiles::Replace(const std::vector<CStringA>& paths)
{
    SelectedFilesState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.paths = paths;
}

std::vector<CStringA> CSelectedFiles::Copy()
{
    SelectedFilesState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.paths;
}
