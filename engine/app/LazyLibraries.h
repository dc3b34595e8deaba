#pragma once
#include <string>
#include <vector>

namespace engine::LazyLibraries {

/// A library the program loaded on the first call into it (see
/// cmake/LazyLibraries.cmake): which, for which function, and how long the
/// loading took, in the order they were loaded.
struct Loaded {
    std::string soname;
    std::string firstFunction;
    double milliseconds = 0;
};

/// Every library loaded so far; empty in a build that links them as usual.
std::vector<Loaded> LoadedSoFar();

}  // namespace engine::LazyLibraries
