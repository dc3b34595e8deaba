#include "engine/app/LazyLibraries.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <dlfcn.h>

namespace engine::LazyLibraries {
namespace {

std::recursive_mutex& Lock() {
    static std::recursive_mutex m;
    return m;
}

std::vector<Loaded>& Records() {
    static std::vector<Loaded> records;
    return records;
}

}  // namespace

std::vector<Loaded> LoadedSoFar() {
    std::lock_guard lock(Lock());
    return Records();
}

}  // namespace engine::LazyLibraries

#if GRUMBOLD_LAZY_LIBRARIES

namespace {

/// Laid out by the generated stubs: { soname, names, table, count }.
struct LazyLibrary {
    const char* soname;
    const char* const* names;
    void** table;
    std::size_t count;
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "grumbold: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace

/// Called by a stub on the first call of its function: opens the library
/// (once), points every entry of its table at the real functions and
/// returns the one asked for.
extern "C" void* grumbold_lazy_resolve(const LazyLibrary* lib, std::size_t index) {
    using namespace engine::LazyLibraries;
    std::lock_guard lock(Lock());
    const auto start = std::chrono::steady_clock::now();
    // The library stays open for the rest of the run, as one linked at exec.
    void* handle = dlopen(lib->soname, RTLD_LAZY | RTLD_GLOBAL | RTLD_NOLOAD);
    const bool fresh = handle == nullptr;
    if (fresh) handle = dlopen(lib->soname, RTLD_LAZY | RTLD_GLOBAL);
    if (!handle) {
        const char* why = dlerror();
        Fail(std::string("cannot load ") + lib->soname + " for " + lib->names[index] + ": " + (why ? why : "?"));
    }
    for (std::size_t i = 0; i < lib->count; ++i)
        if (void* f = dlsym(handle, lib->names[i])) __atomic_store_n(&lib->table[i], f, __ATOMIC_RELEASE);
    void* f = dlsym(handle, lib->names[index]);
    if (!f) Fail(std::string(lib->names[index]) + " is missing from " + lib->soname);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (fresh) Records().push_back({lib->soname, lib->names[index], ms});
    return f;
}

#endif
