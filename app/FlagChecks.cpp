#include "app/FlagChecks.h"

#include "engine/net/Url.h"
#include "engine/resources/RegularFile.h"
#include "core/time/WorldTimeAPI.h"
#include "engine/time/WallClock.h"
#include "engine/log/LogQuote.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace grumbold::FlagChecks {
namespace fs = std::filesystem;
namespace {

// What the player typed, on one line whatever it holds.
std::string Quoted(const std::string& text) { return engine::LogQuote(text, engine::kPathQuoteLength); }

/// What keeps a path or a folder above it from being reached, as the
/// message says it: a loop of symbolic links, a link to nothing, or the
/// system's reason; "" when the path is there or is simply missing (a
/// missing folder may be made, a missing file is said by its flag).
std::string PathProblem(const std::string& text) {
    std::error_code ec;
    for (fs::path p = text; !p.empty(); p = p.parent_path()) {
        struct stat st;
        if (::stat(p.c_str(), &st) == 0) return "";
        const int err = errno;
        const std::string at = Quoted(p.string());
        if (err == ELOOP) return at + " is a loop of symbolic links";
        if (::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            const auto target = fs::read_symlink(p, ec);
            return at + " is a symbolic link to " + Quoted(target.string()) + ", which does not exist";
        }
        if (err != ENOENT && err != ENOTDIR) return "cannot reach " + at + ": " + std::strerror(err);
        if (p == p.parent_path()) break;
    }
    return "";
}

std::string Number(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string Given(const std::string& text) {
    if (text.empty()) return "needs a value; an empty one names nothing";
    if (text.rfind("--", 0) == 0) return "needs a value; " + Quoted(text) + " is the next flag";
    return "";
}

std::optional<double> ReadReal(const std::string& text) {
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<std::int64_t> ReadWhole(const std::string& text) {
    std::int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::string RealIn(const std::string& text, double lo, double hi) {
    auto v = ReadReal(text);
    if (v && *v >= lo && *v <= hi) return "";
    return Quoted(text) + " is not a number from " + Number(lo) + " to " + Number(hi);
}

std::string WholeIn(const std::string& text, std::int64_t lo, std::int64_t hi) {
    auto v = ReadWhole(text);
    if (v && *v >= lo && *v <= hi) return "";
    return Quoted(text) + " is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

std::optional<std::pair<int, int>> ReadSize(const std::string& text) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto w = ReadWhole(text.substr(0, x)), h = ReadWhole(text.substr(x + 1));
    if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}

std::string Size(const std::string& text) {
    if (ReadSize(text)) return "";
    auto x = text.find_first_of("xX");
    const std::string limits = std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + " pixels a side";
    if (x == std::string::npos || !ReadWhole(text.substr(0, x)) || !ReadWhole(text.substr(x + 1)))
        return Quoted(text) + " is not WxH (for example 1280x720), " + limits;
    return Quoted(text) + " is outside the limits: " + limits;
}

std::string Clock(const std::string& text) {
    engine::DateTime t;
    if (!engine::DateTime::ParseIso(text, t)) return Quoted(text) + " is not a date and time YYYY-MM-DDTHH:MM:SS";
    // The game counts days, weeks and months on from "now" and stores the
    // dates it reaches: no later start than a time service's answer may give.
    if (t > WorldTimeAPI::kLatestClock)
        return Quoted(text) + " is later than " + WorldTimeAPI::kLatestClock.ToIso() +
               ", the last start the game keeps dates from";
    return "";
}

std::optional<std::pair<int, int>> ReadLevel(const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    auto pack = ReadWhole(text.substr(0, colon)), level = ReadWhole(text.substr(colon + 1));
    if (!pack || !level || *pack < 1 || *pack > 5 || *level < 1 || *level > 12) return std::nullopt;
    return std::pair{static_cast<int>(*pack), static_cast<int>(*level)};
}

std::string Level(const std::string& text) {
    if (ReadLevel(text)) return "";
    return Quoted(text) + " is not P:L with a pack 1-5 and a level 1-12";
}

std::string KeyValue(const std::string& text, const std::string& form) {
    auto eq = text.find('=');
    if (eq != std::string::npos && eq > 0) return "";
    return Quoted(text) + " is not " + form;
}

std::string NetAddress(const std::string& text) {
    if (auto why = KeyValue(text, "NAME=URL"); !why.empty()) return why;
    const std::string url = text.substr(text.find('=') + 1);
    // The address itself, not only its scheme: a space or a control character
    // in it would be taken and fail every request of the run.
    const std::string why = engine::WebAddressProblem(url);
    if (why.empty()) return "";
    return Quoted(text) + " is not NAME=URL with an http:// or https:// address: " + why;
}

std::string Screenshot(const std::string& text) {
    auto colon = text.find(':');
    auto frame = colon == std::string::npos ? std::nullopt : ReadWhole(text.substr(0, colon));
    if (!frame || *frame < 1 || colon + 1 >= text.size())
        return Quoted(text) + " is not FRAME:FILE.png (frames count from 1)";
    const fs::path file = text.substr(colon + 1);
    std::error_code ec;
    if (fs::is_directory(file, ec)) return "cannot write " + Quoted(file.string()) + ": it is a folder";
    std::string ending = file.extension().string();
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending != ".png") return Quoted(file.string()) + " is not a .png file (screenshots are PNG pictures)";
    fs::path folder = file.parent_path();
    if (folder.empty()) return "";
    if (auto why = PathProblem(folder.string()); !why.empty())
        return "cannot write " + Quoted(text.substr(colon + 1)) + ": " + why;
    if (!fs::is_directory(folder, ec))
        return "cannot write " + Quoted(text.substr(colon + 1)) + ": the folder " + Quoted(folder.string()) +
               (fs::exists(folder, ec) ? " is not a folder" : " does not exist");
    return "";
}

std::string ReadableFile(const std::string& path) {
    if (auto why = PathProblem(path); !why.empty()) return why;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return Quoted(path) + " is a folder, not a file";
    // Opened without waiting: a FIFO would otherwise hold the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "cannot read " + Quoted(path) + ": " + std::strerror(errno);
    ::close(fd);
    if (auto why = engine::RegularFileProblem(path); !why.empty()) return Quoted(path) + " " + why;
    return "";
}

std::string WritableFolder(const std::string& path) {
    if (auto why = PathProblem(path); !why.empty()) return why;
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_directory(path, ec)) return Quoted(path) + " is a file, not a folder";
    // Nothing is made here: a later flag may still refuse the command line.
    // A missing folder is judged by the nearest folder above it that is there.
    fs::path existing = fs::absolute(path, ec);
    while (!fs::exists(existing, ec) && existing.has_relative_path()) existing = existing.parent_path();
    const bool missing = existing != fs::absolute(path, ec);
    if (missing && !fs::is_directory(existing, ec))
        return "cannot make the folder " + Quoted(path) + ": " + Quoted(existing.string()) + " is not a folder";
    // A file made and removed at once: the one sure test of a folder's
    // writability (root passes every permission check, a /proc folder
    // still refuses).
    std::string probe = (existing / ".write-test-XXXXXX").string();
    int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return (missing ? "cannot make the folder " : "cannot write in the folder ") + Quoted(path) + ": " +
               std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

std::string ReadableFolder(const std::string& path) {
    if (auto why = PathProblem(path); !why.empty()) return why;
    std::error_code ec;
    if (!fs::exists(path, ec)) return "";
    if (!fs::is_directory(path, ec)) return Quoted(path) + " is a file, not a folder";
    fs::directory_iterator probe(path, ec);
    if (ec) return "cannot read the folder " + Quoted(path) + ": " + ec.message();
    return "";
}

std::string DataFolder(const std::string& path) {
    if (auto why = PathProblem(path); !why.empty()) return why;
    std::error_code ec;
    if (!fs::is_directory(path, ec))
        return Quoted(path) + (fs::exists(path, ec) ? " is not a folder" : " does not exist");
    // Every start reads the language list; a folder without it holds no game data.
    if (!fs::is_regular_file(fs::path(path) / "languages.xml", ec))
        return Quoted(path) + " holds no game data (no languages.xml in it)";
    return "";
}

}  // namespace grumbold::FlagChecks
