// A software OpenGL's frame takes megabytes from the heap in blocks and
// frees them all after: kept in the heap, the next frame's blocks need no
// page of memory faulted in again.
#include "engine/render/FrameHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

namespace {

TEST(FrameHeap, AFramesFreedBlocksStayInTheHeapForTheNext) {
    engine::KeepFreedHeapForFrames();
    // A frame's working memory: 16 MB in blocks of 192 KB, above what glibc
    // would otherwise map apart and give back.
    constexpr std::size_t kBlock = 192 * 1024, kBlocks = 84;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::malloc(kBlock));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), 1, kBlock);
    }
    for (void* b : blocks) std::free(b);
    EXPECT_GE(mallinfo2().fordblks, kBlock * kBlocks) << "the freed blocks went back to the kernel";
}

}  // namespace
#endif
