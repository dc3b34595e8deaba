#include "engine/prefs/PrefsStore.h"

#include "engine/resources/DurableFile.h"

#include "engine/log/Log.h"
#include "engine/log/Trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <charconv>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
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
                       ",\n \"checksum\": \"" + std::to_string(Fnv1a(compact)) + "\",\n \"entries\": [";
    if (!lines.empty()) text += "\n" + lines + "\n ";
    return text + "]\n}\n";
}

bool PrefsStore::Parse(const std::string& text, std::map<std::string, Value>& out) {
    auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    if (doc.value("format", "") != kFormat) return false;
    auto entries = doc.find("entries");
    auto checksum = doc.find("checksum");
    if (entries == doc.end() || !entries->is_array() || checksum == doc.end() || !checksum->is_string())
        return false;
    if (checksum->get<std::string>() != std::to_string(Fnv1a(entries->dump()))) return false;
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

bool PrefsStore::ReadFile(const fs::path& file, std::map<std::string, Value>& out) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), out);
}

void PrefsStore::SetAside(const fs::path& file) const {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".unreadable-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) {
            Log::Error("preferences store " + file.string() + " cannot be read, nor set aside: " + ec.message());
        } else {
            FsyncFolder(folder_);
            Log::Error("preferences store " + file.string() + " cannot be read; kept aside as " +
                       aside.filename().string());
        }
        return;
    }
    Log::Error("preferences store " + file.string() + " cannot be read; too many copies already set aside");
}

bool PrefsStore::Load() {
    entries_.clear();
    dirty_ = false;
    if (folder_.empty()) return true;
    std::error_code ec;
    const fs::path store = folder_ / kFileName;
    const fs::path backup = folder_ / kBackupName;
    fs::remove(folder_ / (std::string(kFileName) + ".tmp"), ec);
    fs::remove(folder_ / (std::string(kBackupName) + ".tmp"), ec);
    bool storeExists = fs::exists(store, ec);
    if (storeExists && ReadFile(store, entries_)) return true;
    if (storeExists) SetAside(store);
    if (fs::exists(backup, ec)) {
        if (ReadFile(backup, entries_)) {
            if (storeExists) Log::Warning("preferences store restored from its backup");
            dirty_ = true;
            return true;
        }
        SetAside(backup);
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
    const fs::path tmp = folder_ / (std::string(kFileName) + ".tmp");
    const std::string text = Serialize(entries_);
    std::string error;
    if (!WriteDurably(tmp, text, error)) {
        Log::Error("preferences store: write failed (" + error + "); the last saved store is kept");
        return false;
    }
    if (::rename(tmp.c_str(), store.c_str()) != 0) {
        Log::Error("preferences store: cannot replace " + store.string() + ": " + std::strerror(errno) +
                   "; the last saved store is kept");
        fs::remove(tmp, ec);
        return false;
    }
    if (!FsyncFolder(folder_)) {
        Log::Error("preferences store: the folder " + folder_.string() + " could not be synced: " +
                   std::strerror(errno));
        return false;
    }
    // Then the backup becomes a second copy of the new store (a copy, not a
    // link, so damage to one file leaves the other). Until it is replaced it
    // holds the previous good store.
    const fs::path backupTmp = folder_ / (std::string(kBackupName) + ".tmp");
    // Its rename is made durable by the next save's folder sync: a crash
    // before that leaves the previous backup, which is just as readable.
    if (WriteDurably(backupTmp, text, error)) {
        if (::rename(backupTmp.c_str(), backup.c_str()) != 0) fs::remove(backupTmp, ec);
    } else {
        Log::Warning("preferences store: the backup could not be refreshed (" + error + ")");
    }
    dirty_ = false;
    return true;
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
