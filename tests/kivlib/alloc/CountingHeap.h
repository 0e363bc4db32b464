// This program's operator new: it counts the blocks handed out and not yet deleted, and can be
// told to fail one of the next allocations with std::bad_alloc.
#pragma once

namespace KivTest {

long LiveHeapBlocks();
// The n-th allocation from now fails (1: the next one); 0 lets every allocation through.
void FailHeapAllocation(long n);

} // namespace KivTest
