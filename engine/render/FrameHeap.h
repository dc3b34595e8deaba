#pragma once

namespace engine {

/// A software OpenGL (llvmpipe) takes a frame's working memory (its drawings
/// binned by tile) from the heap afresh every frame and frees it after.
/// glibc gives the freed top of a heap back to the kernel past a threshold,
/// and each frame then faults the same megabytes in again: a turning wheel
/// of fortune's frame spent a third of its CPU so. Called before a window's
/// renderer is made, this keeps freed heap for the next frame instead (up to
/// a few tens of megabytes). Nothing elsewhere than glibc.
void KeepFreedHeapForFrames();

}  // namespace engine
