/*
 * Reads, writes, lists and deletes files under one root folder. Names go through PathOf, which
 * refuses those that lead out of the root, before a file is opened, replaced or removed; the full
 * path it returns is what the other methods work on. Both write methods end in WriteRaw, which
 * fills a temporary file and renames it over the target, and List leaves such temporary files out.
 * One folder can be installed for the whole process.
 */
#include "engine/resources/DataFolder.h"

#include "engine/log/Log.h"
#include "engine/resources/FolderWalk.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Not owned; while it is null, Current() answers with a folder that has no root.
DataFolder* g_current = nullptr;
// A write in progress; List never shows these.
constexpr std::string_view kPartialEnding = ".partial-write";

// An empty `end` matches every string, which List relies on for its default ending.
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Compares whole path components, so "/data/save2" does not count as inside "/data/save", as it
// would in a comparison of plain characters.
bool StartsWith(const fs::path& path, const fs::path& prefix) {
    auto p = path.begin();
    for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
        if (q->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *q) return false;
    }
    return true;
}

}  // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> DataFolder::PathOf(std::string_view name) const {
    if (root_.empty()) {
        Log::Warning("no data folder: \"" + std::string(name) + "\" refused");
        return std::nullopt;
    }
    if (!Resources::IsSafeRelativeName(name)) {
        Log::Warning("data folder: the name \"" + std::string(name) + "\" leaves the folder; refused");
        return std::nullopt;
    }
    fs::path full = root_ / std::string(name);
    // A symbolic link inside the folder must not lead out of it either.
    std::error_code ec;
    // weakly_canonical follows links in the part of the path that exists and only normalises the
    // rest, so a file not yet written can be checked too. The root is resolved the same way, or a
    // root itself reached through a link would never match.
    fs::path realRoot = fs::weakly_canonical(root_, ec);
    fs::path realFull = ec ? fs::path() : fs::weakly_canonical(full, ec);
    if (ec || !StartsWith(realFull, realRoot)) {
        Log::Warning("data folder: \"" + std::string(name) + "\" resolves outside the folder; refused");
        return std::nullopt;
    }
    // The path goes back as joined, not with its links resolved.
    return full;
}

bool DataFolder::Exists(std::string_view name) const {
    auto p = PathOf(name);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

// Goes through ReadText, so the name check, the size cap and the log lines are the same for both.
std::optional<std::vector<unsigned char>> DataFolder::ReadBytes(std::string_view name) const {
    auto text = ReadText(name);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) const {
    auto p = PathOf(name);
    if (!p) return std::nullopt;
    auto read = ReadRegularFile(*p, FileCaps::kData);
    // A missing file is an ordinary answer and gets no log line.
    if (!read && !read.missing)
        Log::Warning("data folder: \"" + std::string(name) + "\" cannot be read: it " + read.why);
    return std::move(read.text);
}

bool DataFolder::WriteRaw(std::string_view name, const char* data, std::size_t size) {
    auto p = PathOf(name);
    if (!p) return false;
    std::error_code ec;
    // The error is not looked at here: without its folder the temporary file cannot be opened, and
    // the check after the write reports that.
    fs::create_directories(p->parent_path(), ec);
    fs::path tmp = *p;
    tmp += kPartialEnding;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(data, static_cast<std::streamsize>(size));
        if (!out) {
            Log::Error("data folder: cannot write \"" + std::string(name) + "\"");
            fs::remove(tmp, ec);
            return false;
        }
    }
    // The temporary file lies beside its target, so the rename stays within one folder and swaps
    // the file in one step; if it fails, the old contents are still there.
    fs::rename(tmp, *p, ec);
    if (ec) {
        Log::Error("data folder: cannot replace \"" + std::string(name) + "\": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) {
    return WriteRaw(name, text.data(), text.size());
}

bool DataFolder::WriteBytes(std::string_view name, const std::vector<unsigned char>& bytes) {
    return WriteRaw(name, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool DataFolder::Delete(std::string_view name) {
    auto p = PathOf(name);
    if (!p) return false;
    std::error_code ec;
    // fs::remove would also take an empty folder, so folders are turned away first.
    if (fs::is_directory(*p, ec)) {
        Log::Warning("data folder: \"" + std::string(name) + "\" is a folder; not deleted");
        return false;
    }
    fs::remove(*p, ec);
    // Removing a file that does not exist sets no error, so that counts as success.
    return !ec;
}

std::optional<std::int64_t> DataFolder::LastWriteTime(std::string_view name) const {
    auto p = PathOf(name);
    if (!p) return std::nullopt;
    struct stat st {};
    if (::stat(p->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // st_mtime already counts seconds from the unix epoch, so no clock conversion is needed.
    return static_cast<std::int64_t>(st.st_mtime);
}

bool DataFolder::MakeFolder(std::string_view name) {
    auto p = PathOf(name);
    if (!p) return false;
    std::error_code ec;
    fs::create_directories(*p, ec);
    // create_directories returns false for a folder that was already there, so the answer comes
    // from looking at the result.
    return fs::is_directory(*p, ec);
}

std::vector<std::string> DataFolder::List(std::string_view folder, std::string_view ending, bool recursive) const {
    std::vector<std::string> out;
    std::optional<fs::path> dir;
    // The empty name stands for the root and skips PathOf, so a missing root gives an empty list
    // without a log line.
    if (folder.empty()) {
        if (root_.empty()) return out;
        dir = root_;
    } else {
        dir = PathOf(folder);
    }
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec)) return out;
    const auto found = RegularFilesIn(*dir, recursive);
    for (const auto& why : found.skipped) Log::Warning("data folder: " + why + "; skipped");
    for (const auto& file : found.files) {
        // Listing "cars" recursively turns "cars/old/a.xml" into "old/a.xml"; a caller must put
        // "cars/" back in front before reading it.
        std::string rel = fs::relative(file, *dir, ec).generic_string();
        if (EndsWith(rel, ending) && !EndsWith(rel, kPartialEnding)) out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

DataFolder& DataFolder::Current() {
    static DataFolder none;
    return g_current ? *g_current : none;
}

// Keeps the bare pointer, so the folder must outlive its use here; null brings back the refusing
// one.
void DataFolder::Install(DataFolder* folder) { g_current = folder; }

}  // namespace engine
