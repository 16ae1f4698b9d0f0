// Every block this program allocates with new comes from allocateLarge, so that the large ones,
// a long line's per-character tables, are backed by huge pages. Not under the address sanitizer,
// which keeps new and delete to itself.
#include "fade/largepages.h"

#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FADEWRIGHT_ADDRESS_SANITIZER
#endif
#endif
#ifdef __SANITIZE_ADDRESS__
#define FADEWRIGHT_ADDRESS_SANITIZER
#endif

#if defined(__linux__) && !defined(FADEWRIGHT_ADDRESS_SANITIZER)

namespace {

void *allocate(std::size_t size)
{
    if (void *block = allocateLarge(size))
        return block;
    throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t size)
{
    return allocate(size);
}

void *operator new[](std::size_t size)
{
    return allocate(size);
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete[](void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

#endif
