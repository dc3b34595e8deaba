#include "engine/render/FrameHeap.h"

#include <cstdlib>  // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepFreedHeapForFrames() {
#if defined(__GLIBC__)
    // Blocks below this come from the heap (and its freed room is kept),
    // not from mappings of their own made and unmade each frame.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace engine
