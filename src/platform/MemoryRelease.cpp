#include "MemoryRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MemoryRelease {

void returnLargeBlocksAtOnce()
{
#if defined(__GLIBC__)
    // Setting the threshold also stops the library from raising it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace MemoryRelease
