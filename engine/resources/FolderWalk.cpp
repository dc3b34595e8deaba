/*
 * Lists a folder's regular files through one loop shared by the flat and the recursive walk,
 * turning errors into lines of text instead of exceptions.
 */
#include "engine/resources/FolderWalk.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

template <class Iterator>
void Walk(const fs::path& dir, FolderFiles& out) {
    std::error_code ec;
    Iterator it(dir, ec);
    for (; !ec && it != Iterator(); it.increment(ec)) {
        // Kept apart from ec, which ends the loop: an entry that fails here costs only itself.
        std::error_code kind;
        const bool regular = it->is_regular_file(kind);
        if (kind) {
            out.skipped.push_back(it->path().string() + ": " + kind.message());
            continue;
        }
        if (regular) out.files.push_back(it->path());
    }
    if (ec) out.skipped.push_back(dir.string() + ": " + ec.message());
}

}  // namespace

FolderFiles RegularFilesIn(const fs::path& dir, bool recursive) {
    FolderFiles out;
    if (recursive) Walk<fs::recursive_directory_iterator>(dir, out);
    else Walk<fs::directory_iterator>(dir, out);
    return out;
}

}  // namespace engine
