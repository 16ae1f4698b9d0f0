#pragma once

#include <cstddef>

/// A block of memory of at least bytes, released with std::free and grown with std::realloc, or
/// null when there is no memory. A large one starts on a huge-page boundary and is backed by huge
/// pages where the system offers them on request (Linux's transparent huge pages in "madvise"
/// mode): a long line's per-character tables otherwise take a page fault for every 4 KiB they
/// fill, and on a virtual machine the faults cost more than filling them.
void *allocateLarge(std::size_t bytes);
