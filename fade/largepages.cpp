#include "fade/largepages.h"

#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

void *allocateLarge(std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t hugePage = 2 * 1024 * 1024;
    if (bytes >= hugePage && bytes <= SIZE_MAX - hugePage) {
        const std::size_t rounded = (bytes + hugePage - 1) & ~(hugePage - 1);
        void *block = std::aligned_alloc(hugePage, rounded);
        // A hint: the block is as good without it.
        if (block)
            ::madvise(block, rounded, MADV_HUGEPAGE);
        return block;
    }
#endif
    return std::malloc(bytes ? bytes : 1);
}
