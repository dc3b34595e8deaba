/*
 * Turns resource names into files under one data folder and reads them whole. LoadBytes goes
 * through LoadText, which asks Find for a path and hands it to ReadRegularFile with the kData cap.
 * The folder is held in Dir(), worked out on first use and replaced by SetDataDir, whose counter
 * lets callers notice that earlier results may be stale.
 */
#include "engine/resources/Resources.h"

#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/resources/RegularFile.h"

#include <SDL.h>


namespace engine::Resources {
namespace fs = std::filesystem;
namespace {

// The program's own folder, so the data is found wherever the game was
// built or installed to. The kernel's link answers without SDL, which a
// headless run then never loads.
fs::path ProgramFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) return self.parent_path() / "";
    fs::path folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder;
}

fs::path& Dir() {
    static fs::path dir = DefaultDataDir(ProgramFolder());
    return dir;
}

}  // namespace

std::uint64_t detail::dataDirChanges = 0;

fs::path DefaultDataDir(const fs::path& programFolder) {
    std::error_code ec;
    // The order is the preference: a "data" folder beside the program wins over the installed one.
    for (fs::path candidate : {programFolder / "data", programFolder / GRUMBOLD_INSTALLED_DATA_DIR}) {
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
    }
    // With neither folder there, the first choice is still returned, so the result is never empty.
    return (programFolder / "data").lexically_normal();
}

void SetDataDir(fs::path dir) {
    Dir() = std::move(dir);
    ++detail::dataDirChanges;
}
const fs::path& DataDir() { return Dir(); }

// The test is on the text alone: links are not followed, and "a/../b" is refused although it would
// stay inside. A NUL is refused because system calls would cut the path there.
bool IsSafeRelativeName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    fs::path p{std::string(name)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<fs::path> Find(std::string_view name, std::string* refused) {
    if (!IsSafeRelativeName(name)) return std::nullopt;
    static const char* kEndings[] = {"", ".xml", ".json", ".txt"};
    std::error_code ec;
    std::string notAFile, notAFilePath;
    // The first regular file wins, so "cave" beats "cave.xml". A folder named "cave" is passed
    // over silently and "cave.xml" is still tried.
    for (const char* ending : kEndings) {
        fs::path p = Dir() / (std::string(name) + ending);
        auto status = fs::status(p, ec);
        if (fs::is_regular_file(status)) return p;
        // A FIFO or a device under a data file's name is never read.
        if (notAFile.empty() && fs::exists(status) && !fs::is_directory(status)) {
            notAFilePath = p.string();
            notAFile = notAFilePath + " " + RegularFileProblem(p);
        }
    }
    // Reached only when no ending gave a regular file; the first odd one met is reported.
    if (!notAFile.empty()) {
        if (refused) *refused = notAFile;
        else Log::WriteOnceARun(LogLevel::Warning, notAFilePath, "data file " + notAFile + "; not read");
    }
    return std::nullopt;
}

// A missing file or a refused name leaves `notRead` untouched, so a caller can tell that from a
// failed read by passing in an empty string.
std::optional<std::string> LoadText(std::string_view name, std::string* notRead) {
    auto p = Find(name, notRead);
    if (!p) return std::nullopt;
    auto read = ReadRegularFile(*p, FileCaps::kData);
    if (!read) {
        if (notRead) *notRead = p->string() + " " + read.why;
        else Log::WriteOnceARun(LogLevel::Error, p->string(), "data file " + p->string() + " cannot be read: it " + read.why);
    }
    return std::move(read.text);
}

std::optional<std::vector<unsigned char>> LoadBytes(std::string_view name) {
    auto text = LoadText(name);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

}  // namespace engine::Resources
