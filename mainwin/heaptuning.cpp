#include "heaptuning.h"

#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Serve large blocks from the heap rather than from mappings of their own, which are returned
    // on every free, and keep up to this much free memory at the top of the heap.
    constexpr int keptBytes = std::numeric_limits<int>::max();
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, keptBytes);
#endif
}
