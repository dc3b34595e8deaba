#pragma once
// What the fuzz targets share: a quiet log, the game's data folder, the
// input as text, and a check that stops the run with a message (libFuzzer
// keeps the input that did it).
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz_support {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetDataDir(GRUMBOLD_DATA);
        return true;
    }();
    (void)quiet;
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void Expect(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

/// A folder of the process's own for targets that read files, memory-backed
/// where the machine has it (every save syncs its files, which on a disk
/// leaves a few runs a second); removed when the process ends.
inline const std::filesystem::path& ScratchFolder() {
    namespace fs = std::filesystem;
    struct Scratch {
        fs::path dir;
        Scratch() {
            std::error_code ec;
            const fs::path root = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
            std::string name = (root / "grumbold-fuzz-XXXXXX").string();
            if (::mkdtemp(name.data())) dir = name;
        }
        ~Scratch() {
            std::error_code ec;
            if (!dir.empty()) fs::remove_all(dir, ec);
        }
    };
    static const Scratch scratch;
    return scratch.dir;
}

/// The scratch folder emptied: each input starts from a folder with nothing
/// an earlier one left (its files, and what was set aside from them).
inline const std::filesystem::path& EmptyScratchFolder() {
    namespace fs = std::filesystem;
    const fs::path& dir = ScratchFolder();
    std::error_code ec;
    std::vector<fs::path> old;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        old.push_back(it->path());
    for (const auto& p : old) fs::remove_all(p, ec);
    return dir;
}

}  // namespace fuzz_support
