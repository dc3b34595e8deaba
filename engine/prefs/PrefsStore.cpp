#include "engine/prefs/PrefsStore.h"

#include "engine/resources/DurableFile.h"
#include "engine/resources/RegularFile.h"

#include "engine/log/Log.h"
#include "engine/log/Trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

std::string FloatToText(float value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string DoubleToText(double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

namespace {

constexpr const char* kFormat = "grumbold-prefs";
constexpr int kVersion = 1;
constexpr int kMaxDepth = 3;
constexpr const char* kTempSuffix = ".tmp";

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// JSON string text from the parser's own dump, so that the checksum (taken
// over the parser's dump of the entries) matches. Bytes that are not UTF-8
// become U+FFFD: a store must always read back.
void AppendJsonString(std::string& out, std::string_view text) {
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// One entry as the parser's compact dump gives it: {"k":..,"t":..,"v":..}.
std::string EntryText(const std::string& key, const PrefsStore::Value& value) {
    std::string e = "{\"k\":";
    AppendJsonString(e, key);
    if (auto i = std::get_if<int>(&value)) {
        e += ",\"t\":\"i\",\"v\":" + std::to_string(*i);
    } else if (auto f = std::get_if<float>(&value)) {
        e += ",\"t\":\"f\",\"v\":";
        AppendJsonString(e, FloatToText(*f));
    } else {
        e += ",\"t\":\"s\",\"v\":";
        AppendJsonString(e, std::get<std::string>(value));
    }
    return e + "}";
}


PrefsStore* g_current = nullptr;

}  // namespace

PrefsStore::PrefsStore(fs::path folder) : folder_(std::move(folder)) {}

std::string PrefsStore::Checksum(const std::string& compactEntries) { return std::to_string(Fnv1a(compactEntries)); }

std::string PrefsStore::Serialize(const std::map<std::string, Value>& entries) {
    // The checksum covers the compact form of the entries; the file lays them
    // out one per line.
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    size_t total = 0;
    for (const auto& [key, value] : entries) {
        texts.push_back(EntryText(key, value));
        total += texts.back().size() + 4;
    }
    std::string compact = "[";
    std::string lines;
    compact.reserve(total);
    lines.reserve(total);
    for (const auto& e : texts) {
        if (compact.size() > 1) {
            compact += ',';
            lines += ",\n";
        }
        compact += e;
        lines += "  ";
        lines += e;
    }
    compact += ']';
    std::string text = "{\n \"format\": \"" + std::string(kFormat) + "\",\n \"version\": " + std::to_string(kVersion) +
                       ",\n \"checksum\": \"" + Checksum(compact) + "\",\n \"entries\": [";
    if (!lines.empty()) text += "\n" + lines + "\n ";
    return text + "]\n}\n";
}

bool PrefsStore::Parse(const std::string& text, std::map<std::string, Value>& out) {
    // Whatever the library objects to in stored text (a wrong type where a
    // string belongs, ...) makes the store unreadable, never the game stop.
    try {
        return ParseDocument(text, out);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

bool PrefsStore::ParseDocument(const std::string& text, std::map<std::string, Value>& out) {
    // The store nests three deep (the file, its entries, an entry); deeper
    // text is refused while it is read, before any recursive walk over it
    // (the dump for the checksum) could run out of stack.
    bool tooDeep = false;
    const nlohmann::ordered_json::parser_callback_t depthCheck =
        [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
            using Event = nlohmann::ordered_json::parse_event_t;
            if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxDepth) {
                tooDeep = true;
                return false;
            }
            return true;
        };
    auto doc = nlohmann::ordered_json::parse(text, depthCheck, false);
    if (tooDeep || doc.is_discarded() || !doc.is_object()) return false;
    if (doc.value("format", "") != kFormat) return false;
    auto entries = doc.find("entries");
    auto checksum = doc.find("checksum");
    if (entries == doc.end() || !entries->is_array() || checksum == doc.end() || !checksum->is_string())
        return false;
    if (checksum->get<std::string>() != Checksum(entries->dump())) return false;
    std::map<std::string, Value> parsed;
    for (const auto& e : *entries) {
        if (!e.is_object() || !e.contains("k") || !e.contains("t") || !e.contains("v")) return false;
        if (!e["k"].is_string() || !e["t"].is_string()) return false;
        std::string key = e["k"];
        std::string type = e["t"];
        const auto& v = e["v"];
        if (type == "i" && v.is_number_integer()) {
            if (v.is_number_unsigned() && v.get<unsigned long long>() > INT32_MAX) return false;
            auto n = v.get<long long>();
            if (n < INT32_MIN || n > INT32_MAX) return false;
            parsed[key] = static_cast<int>(n);
        } else if (type == "f" && v.is_string()) {
            std::string s = v;
            float f = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), f);
            if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
            parsed[key] = f;
        } else if (type == "s" && v.is_string()) {
            parsed[key] = v.get<std::string>();
        } else {
            return false;
        }
    }
    out = std::move(parsed);
    return true;
}

bool PrefsStore::ReadFile(const fs::path& file, std::map<std::string, Value>& out, std::string& why) const {
    auto read = ReadRegularFile(file, FileCaps::kStore);
    if (!read) {
        why = read.why;
        return false;
    }
    if (Parse(*read.text, out)) return true;
    why = "is not a whole, intact store";
    return false;
}

void PrefsStore::SetAside(const fs::path& file, const std::string& why) const {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".unreadable-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) {
            Log::Error("preferences store " + file.string() + " cannot be read (it " + why + "), nor set aside: " +
                       ec.message());
        } else {
            FsyncFolder(folder_);
            Log::Error("preferences store " + file.string() + " cannot be read (it " + why + "); kept aside as " +
                       aside.filename().string());
        }
        return;
    }
    Log::Error("preferences store " + file.string() + " cannot be read (it " + why +
               "); too many copies already set aside");
}

bool PrefsStore::Load() { return LoadFrom(LoadMode::Owner); }

bool PrefsStore::LoadReadOnly() { return LoadFrom(LoadMode::ReadOnly); }

void PrefsStore::RemoveStaleTemporaries() const {
    // Only the folder's one writer loads as owner: any temporary file left
    // is from a write that never finished.
    std::error_code ec;
    std::vector<fs::path> stale;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const char* file : {kFileName, kBackupName})
            if (name.rfind(std::string(file) + kTempSuffix, 0) == 0) stale.push_back(it->path());
    }
    for (const auto& p : stale) fs::remove(p, ec);
}

bool PrefsStore::LoadFrom(LoadMode mode) {
    entries_.clear();
    dirty_ = false;
    storeGood_ = false;
    if (folder_.empty()) return true;
    const bool owner = mode == LoadMode::Owner;
    std::error_code ec;
    const fs::path store = folder_ / kFileName;
    const fs::path backup = folder_ / kBackupName;
    if (owner) RemoveStaleTemporaries();
    // A name that is there at all counts, also a FIFO or a link to a device:
    // it is read only if it is a regular file, and set aside if not.
    const auto present = [&ec](const fs::path& p) { return fs::exists(fs::symlink_status(p, ec)); };
    std::string why;
    bool storeExists = present(store);
    if (storeExists && ReadFile(store, entries_, why)) {
        storeGood_ = true;
        return true;
    }
    if (storeExists) {
        if (owner) SetAside(store, why);
        else Log::Warning("preferences store " + store.string() + " cannot be read (it " + why + "); its backup is read");
    }
    if (present(backup)) {
        if (ReadFile(backup, entries_, why)) {
            if (storeExists) Log::Warning("preferences store restored from its backup");
            dirty_ = true;
            return true;
        }
        if (owner) SetAside(backup, why);
        else Log::Warning("preferences store " + backup.string() + " cannot be read (it " + why + ")");
    }
    if (storeExists) Log::Error("preferences store: no readable copy left, starting from defaults");
    return !storeExists;
}

bool PrefsStore::Save() {
    Trace::Emit("flush", "");
    if (folder_.empty()) {
        dirty_ = false;
        return true;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path store = folder_ / kFileName;
    const fs::path backup = folder_ / kBackupName;
    const std::string text = Serialize(entries_);
    fs::path tmp;
    std::string error;
    if (!WriteDurablyToNewFile(folder_ / (std::string(kFileName) + kTempSuffix), text, tmp, error)) {
        Log::Error("preferences store: write failed (" + error + "); the last saved store is kept");
        ++failedSaves_;
        return false;
    }
    // The store about to be replaced becomes the backup: the previous good
    // copy, so a save that went wrong can still be undone by hand.
    if (storeGood_) KeepAsBackup(store, backup);
    if (::rename(tmp.c_str(), store.c_str()) != 0) {
        Log::Error("preferences store: cannot replace " + store.string() + ": " + std::strerror(errno) +
                   "; the last saved store is kept");
        fs::remove(tmp, ec);
        ++failedSaves_;
        return false;
    }
    storeGood_ = true;
    if (!FsyncFolder(folder_)) {
        // The new store is in place but not known to survive a power cut:
        // a failed save, tried again by the next one. Nothing is undone.
        Log::Error("preferences store: the folder " + folder_.string() + " could not be synced: " +
                   std::strerror(errno) + "; the new store may not survive a power cut");
        ++failedSaves_;
        return false;
    }
    dirty_ = false;
    return true;
}

void PrefsStore::KeepAsBackup(const fs::path& store, const fs::path& backup) const {
    // A second name for the store's file, renamed over the backup: the
    // store's own rename then leaves the backup holding the old file. Where
    // the file system has no hard links, a copy does the same.
    const std::string tmpPrefix = backup.string() + kTempSuffix;
    fs::path tmp;
    std::string error;
    std::error_code ec;
    for (int attempt = 0; attempt < 8 && tmp.empty(); ++attempt) {
        fs::path candidate = tmpPrefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        if (::link(store.c_str(), candidate.c_str()) == 0) tmp = candidate;
        else if (errno != EEXIST) break;
    }
    if (tmp.empty()) {
        auto read = ReadRegularFile(store, FileCaps::kStore);
        if (!read || !WriteDurablyToNewFile(tmpPrefix, *read.text, tmp, error)) {
            Log::Warning("preferences store: the backup could not be refreshed (" +
                         (error.empty() ? "the store " + read.why : error) + ")");
            return;
        }
    }
    if (::rename(tmp.c_str(), backup.c_str()) != 0) {
        Log::Warning("preferences store: the backup could not be refreshed (" + std::string(std::strerror(errno)) + ")");
        fs::remove(tmp, ec);
    }
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (auto v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (auto v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (auto v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    entries_[key] = value;
    dirty_ = true;
}
void PrefsStore::SetFloat(const std::string& key, float value) {
    entries_[key] = value;
    dirty_ = true;
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    entries_[key] = value;
    dirty_ = true;
}
bool PrefsStore::HasKey(const std::string& key) const { return entries_.count(key) > 0; }
void PrefsStore::DeleteKey(const std::string& key) {
    if (entries_.erase(key)) dirty_ = true;
}
void PrefsStore::DeleteAll() {
    entries_.clear();
    dirty_ = true;
}

std::string PrefsStore::Printable(const Value& value) {
    if (auto i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&value)) return FloatToText(*f);
    std::string out;
    for (char c : std::get<std::string>(value)) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

namespace Prefs {
namespace {
std::uint64_t g_installs = 0;
}
std::uint64_t Installs() { return g_installs; }
PrefsStore& Current() {
    static PrefsStore memoryOnly;
    return g_current ? *g_current : memoryOnly;
}
void Install(PrefsStore* store) {
    g_current = store;
    ++g_installs;
}
}  // namespace Prefs

}  // namespace engine
