/*
 * Compares two lists of game data files, one local and one from a server, and replaces single
 * cached copies with downloads that pass the game's own parser. The local list has to be loaded
 * first, because pairing and downloading both look names up in it, and each cached file found
 * overwrites its entry's date. The two network routines share one pattern: a request fills a
 * shared answer, the routine waits on its flag, then checks the result before changing any state.
 * File names pass through one gate, IsCachedDataFile, before a cached copy is read, written or
 * deleted. Dates are held as UTC throughout.
 */
#include "devtools/debug/DebugConfig.h"

#include "core/config/Config.h"
#include "core/config/ConfigSettings.h"
#include "core/data/CarData.h"
#include "core/data/CarsValues.h"
#include "core/data/GameData.h"
#include "core/data/ShopData.h"
#include "core/time/DateFormat.h"
#include "core/xml/XML.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/log/LogOnce.h"
#include "engine/log/Trace.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/FolderWalk.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <set>

namespace {

using engine::DateTime;

// Added only when a date is turned into text for the screen; comparisons and stored dates never
// include it.
constexpr double kShownOffsetSeconds = 2 * 3600;
/// A version list is a few hundred bytes a file; a data file some tens of kilobytes.
constexpr std::size_t kMaxListBytes = 256 * 1024;
// Both limits are handed to the HTTP request as its maxBytes, one for the server's list and this
// one for a single data file.
constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;

DateTime FromUnix(std::int64_t seconds) { return DateTime::FromUnixSeconds(static_cast<double>(seconds)); }

// Empty text counts as not a number. Callers rely on that to refuse a bare "CarSettings.xml" or a
// time that ends in a lone dot.
bool Digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Needs text already known to be digits, since it checks nothing itself. Callers pass at most four
// digits, so the int cannot overflow.
int Number(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

/// The data files the game reads through the cache, and the record each one
/// must parse as: a name, or a stem followed by the car's number.
enum class Kind { None, GameData, CarData, StartData, ShopData };

// Decides by name alone, case-sensitively. "CarSettings12.xml" loses its extension, matches the
// prefix "CarSettings" and leaves "12", which gives CarData.
Kind KindOf(std::string_view fileName) {
    constexpr std::string_view ext = ".xml";
    // The size test comes first so that the subtraction cannot wrap, and a file named just ".xml"
    // is refused.
    if (fileName.size() <= ext.size() || fileName.substr(fileName.size() - ext.size()) != ext) return Kind::None;
    const std::string_view stem = fileName.substr(0, fileName.size() - ext.size());
    if (stem == "LevelData") return Kind::GameData;
    const std::pair<std::string_view, Kind> numbered[] = {
        {"CarSettings", Kind::CarData}, {"CarStartValue_", Kind::StartData}, {"ShopPricesCar", Kind::ShopData}};
    for (auto [prefix, kind] : numbered) {
        if (stem.size() > prefix.size() && stem.substr(0, prefix.size()) == prefix) {
            const std::string_view n = stem.substr(prefix.size());
            // One spelling per number: "7" and "12" pass, "07" and "123" do not. A single "0"
            // passes, because the leading-zero rule applies only to two digits.
            if (Digits(n) && n.size() <= 2 && (n.size() == 1 || n[0] != '0')) return kind;
        }
    }
    return Kind::None;
}

template <class T>
std::string ParseProblem(std::string_view text) {
    // Stored only when the game would take it: a copy its reader refuses
    // whole would sit in the folder doing nothing.
    SerializableClasses::LoadReport report;
    // Tells the two failures apart: text of another record type, and the right type with content
    // that is refused.
    bool notARecord = false;
    // Acceptance alone decides. Remarks left in the report by an accepted text are dropped.
    if (::Config::ParseWhole<T>(text, report, notARecord)) return "";
    std::string why = notARecord ? "it is not a " + XML::RootName<T>() : "it fails the game's checks";
    // Only the first remark is quoted, which keeps the reason short enough for one log line.
    if (!report.empty()) why += " (" + report.front() + ")";
    return why;
}

engine::HttpOptions Capped(std::size_t maxBytes) {
    engine::HttpOptions options;
    options.maxBytes = maxBytes;
    return options;
}

/// The server account, for an address that may carry it.
engine::HttpAccount AccountFor(const std::string& url) {
    // An empty account is returned both when no user name is set and when the address may not
    // carry one. The request is still made in either case, just without credentials.
    const auto& settings = ConfigSettings::Instance();
    if (settings.username.empty()) return {};
    if (engine::MayCarryAccount(url)) return {settings.username, settings.password};
    engine::Log::Warning("config cache: the server address is neither HTTPS nor this machine; "
                         "the request goes without the account");
    return {};
}

// Null when there is no current world, so callers test the pointer before using it.
engine::Http* HttpOf() {
    auto* world = engine::World::Current();
    return world ? world->GetSubsystem<engine::Http>() : nullptr;
}

bool Reachable() {
    auto* http = HttpOf();
    return http && http->IsReachable();
}

/// One answer, waited for by a routine; shared so that a callback that
/// comes after the routine has gone writes into something alive.
struct Answer {
    // Set last, after the response has been copied, because the waiting routine reads the response
    // as soon as this turns true.
    bool done = false;
    engine::HttpResponse response;
};

std::string Child(pugi::xml_node node, const char* name) { return node.child(name).text().as_string(); }

}  // namespace

// -- Config --

std::string DebugConfig::Config::ToString() const {
    // The shift is made on the seconds, so day and month roll over with it: 23:30 UTC is shown as
    // 01:30 of the next day. It is a fixed two hours, whatever the season or the machine's time
    // zone.
    return grumbold::DateFormat::Format(DateTime::FromUnixSeconds(lastModified.ToUnixSeconds() + kShownOffsetSeconds),
                                        "dd.MM HH:mm");
}

int DebugConfig::Config::CompareTo(const Config& other) const {
    if (lastModified > other.lastModified) return 1;
    if (lastModified < other.lastModified) return -1;
    return 0;
}

// -- the lists --

DebugConfig::Config* DebugConfig::LocalEntry(const std::string& fileName) {
    // Returns the first entry of that name. The pointer goes into the vector, so it must not be
    // kept across anything that reloads or changes localConfigs, such as a co_await.
    for (auto& c : localConfigs.allConfigs)
        if (c.fileName == fileName) return &c;
    return nullptr;
}

bool DebugConfig::GetLocalConfigs() {
    // Cleared before anything can fail, so the early return below leaves an empty list and not the
    // previous one.
    localConfigs = {};
    auto text = engine::Resources::LoadText(kLocalList);
    if (!text) {
        engine::Log::Warning(std::string("config cache: the game has no \"") + kLocalList +
                             "\"; the list is made from its data files");
        // A missing list is not a failure: the list is built from the files themselves and the
        // function still returns true.
        localConfigs = CreateDebugVersions();
    } else {
        // The list's faults are its one line a run, however often the
        // debug window lists it.
        const std::string subject = std::string("config cache: ") + kLocalList;
        std::vector<std::string> problems;
        auto list = Deserialize(*text, &problems);
        if (!list) {
            engine::Log::WriteOnceARun(engine::LogLevel::Error, subject,
                                       std::string("config cache: \"") + kLocalList + "\" is not a version list" +
                                           (problems.empty() ? "" : " (" + engine::Log::JoinFaults(problems) + ")") +
                                           "; nothing is listed");
            return false;
        }
        engine::Log::FileFaults{subject, std::move(problems)}.Tell();
        localConfigs = std::move(*list);
    }
    auto& folder = engine::DataFolder::Current();
    for (const auto& file : folder.List("", ".xml")) {
        // No break after a match, so if the list names a file twice, both entries are marked.
        for (auto& entry : localConfigs.allConfigs) {
            if (entry.fileName != file) continue;
            entry.cached = true;
            // The cached copy's time replaces the shipped date, so later comparisons are with the
            // copy in the folder. If the time cannot be read, the listed date stays and the entry
            // is still marked as cached.
            if (auto t = folder.LastWriteTime(file)) entry.lastModified = FromUnix(*t);
        }
    }
    return true;
}

engine::Routine DebugConfig::GetServerConfigs(bool* ok) {
    // Starts as false and turns true only on the last line, so each early exit reports failure.
    // The pointed-to bool must outlive the routine, which writes to it after the wait.
    if (ok) *ok = false;
    serverConfigs = {};
    auto* http = HttpOf();
    if (!http || !http->IsReachable()) {
        // Offline is a state the screen expects and says, not a fault.
        engine::Log::Warning("Network is not reachable");
        co_return;
    }
    const auto& address = ConfigSettings::Instance().httpAddress;
    if (address.empty()) {
        engine::Log::Error("config cache: no config server address is set; nothing is listed");
        co_return;
    }
    // The two parts are joined as they are, so the address must already end with its separator.
    const std::string url = address + kServerList;
    auto answer = std::make_shared<Answer>();
    requests_.Get(*http, url, [answer](const engine::HttpResponse& r) {
        answer->response = r;
        answer->done = true;
    }, Capped(kMaxListBytes), AccountFor(url));
    // The raw pointer is enough here: the routine's own shared pointer stays in its frame for as
    // long as it waits.
    co_await engine::WaitUntil([a = answer.get()] { return a->done; });
    if (!answer->response.ok) {
        engine::Log::Error("config cache: the server's list could not be had (" + answer->response.error +
                           "); nothing is listed");
        co_return;
    }
    std::vector<std::string> problems;
    auto list = Deserialize(answer->response.body, &problems);
    if (!list) {
        engine::Log::Error(std::string("config cache: the server's ") + kServerList +
                           " is not a version list; nothing is listed");
        co_return;
    }
    // Faults in single entries are only warnings; the remaining entries are still used.
    for (const auto& p : problems) engine::Log::Warning(std::string("config cache: ") + kServerList + ": " + p);
    serverConfigs = std::move(*list);
    if (ok) *ok = true;
}

engine::Routine DebugConfig::Init() {
    // The result is ignored, so the server's list is fetched even when the local one could not be
    // read. In that case no server entry finds a partner later.
    GetLocalConfigs();
    co_await GetServerConfigs();
}

DebugConfig::AvailableConfigs DebugConfig::GetAvailableConfigs() const {
    AvailableConfigs available;
    std::set<std::string> listed;
    for (const auto& s : serverConfigs.allConfigs) {
        // Server names are outside input, so they are checked before being matched, and quoted
        // with LogQuote when logged.
        if (!IsCachedDataFile(s.fileName)) {
            engine::Log::Warning("config cache: the server lists " + engine::LogQuote(s.fileName) +
                                 ", which is not a data file of the game; left out");
            continue;
        }
        if (listed.count(s.fileName)) continue;  // the first entry of a name holds
        for (const auto& l : localConfigs.allConfigs) {
            if (l.fileName != s.fileName) continue;
            // An uncached file is offered only if the server's date is strictly later; equal dates
            // are left out. A cached file is offered whatever the dates, so a copy older on the
            // server can still be fetched again.
            if (l.cached || s.lastModified > l.lastModified) {
                available.push_back({s.fileName, ConfigPair{s.fileName, s, l}});
                // A name is recorded only once it has been paired. If its first server entry finds
                // no fitting local entry, a later entry of the same name is still tried.
                listed.insert(s.fileName);
                break;
            }
        }
    }
    return available;
}

// The callback and the name are taken by value because the routine suspends: references could
// dangle by the time it resumes.
engine::Routine DebugConfig::UpdateFile(std::function<void(bool)> callback, std::string fileName) {
    auto finish = [&](bool stored) {
        if (callback) callback(stored);
    };
    // Both tests are needed: the first limits names to the known patterns, the second to files in
    // localConfigs. Before GetLocalConfigs has run, that list is empty and each download is
    // refused.
    if (!IsCachedDataFile(fileName) || !LocalEntry(fileName)) {
        // Not traced: a name from outside could hold anything, line breaks too.
        engine::Log::Error("config cache: a download of a file the game does not list was refused");
        finish(false);
        co_return;
    }
    if (!Reachable()) {
        engine::Log::Warning("Network is not reachable");
        engine::Trace::Emit("cache", fileName + " refused");
        finish(false);
        co_return;
    }
    const std::string url = ConfigSettings::Instance().httpAddress + fileName;
    auto answer = std::make_shared<Answer>();
    // HttpOf() can be dereferenced because Reachable() has just found it non-null, with no
    // suspension in between.
    requests_.Get(*HttpOf(), url, [answer](const engine::HttpResponse& r) {
        answer->response = r;
        answer->done = true;
    }, Capped(kMaxFileBytes), AccountFor(url));
    co_await engine::WaitUntil([a = answer.get()] { return a->done; });

    // Stays empty as long as all goes well. Download, parse check and write run in that order,
    // each only if the one before succeeded, so bad text never reaches the folder.
    std::string why;
    if (!answer->response.ok) why = "the download failed: " + answer->response.error;
    else why = CheckDownload(fileName, answer->response.body);
    auto& folder = engine::DataFolder::Current();
    if (why.empty() && !folder.WriteText(fileName, answer->response.body)) why = "it could not be written";
    if (!why.empty()) {
        engine::Log::Error("config cache: " + fileName + " was not stored, " + why + "; the copy before stays");
        engine::Trace::Emit("cache", fileName + " refused");
        finish(false);
        co_return;
    }
    engine::Trace::Emit("cache", fileName + " stored");
    // Looked up again and not carried over from the first check, since localConfigs may have been
    // reloaded during the wait.
    if (Config* entry = LocalEntry(fileName); entry && folder.Exists(fileName)) {
        if (auto t = folder.LastWriteTime(fileName)) entry->lastModified = FromUnix(*t);
        entry->cached = true;
    }
    // Called after the entry is updated, so a callback that reads localConfigs sees the new date
    // and the cached mark.
    finish(true);
}

// -- files --

void DebugConfig::ClearCache() {
    // Works from a freshly read list, being static. The cached marks in an existing localConfigs
    // are left as they were until GetLocalConfigs runs again.
    AllConfigs list;
    if (auto text = engine::Resources::LoadText(kLocalList)) {
        // When the text is unreadable the list stays empty, so the loop below deletes nothing.
        if (auto read = Deserialize(*text)) list = std::move(*read);
        else engine::Log::Error(std::string("config cache: \"") + kLocalList + "\" is not a version list; nothing is cleared");
    } else {
        list = CreateDebugVersions();
    }
    auto& folder = engine::DataFolder::Current();
    for (const auto& entry : list.allConfigs) {
        // The name is checked again although the list is the game's own, so an odd entry in it
        // cannot lead to the deletion of some other file.
        if (!IsCachedDataFile(entry.fileName) || !folder.Exists(entry.fileName)) continue;
        if (folder.Delete(entry.fileName)) engine::Trace::Emit("cache", entry.fileName + " cleared");
    }
}

DebugConfig::AllConfigs DebugConfig::CreateDebugVersions() {
    AllConfigs list;
    std::error_code ec;
    const auto found = engine::RegularFilesIn(engine::Resources::DataDir());
    for (const auto& why : found.skipped) engine::Log::Warning("config cache: " + why + "; skipped");
    for (const auto& file : found.files) {
        const std::string name = file.filename().string();
        if (!IsCachedDataFile(name)) continue;
        // The error_code form does not throw: a file whose time cannot be read is left out and the
        // rest are still listed.
        const auto written = std::filesystem::last_write_time(file, ec);
        if (ec) continue;
        // The file clock may count from another epoch than Unix time, so the value is converted to
        // the system clock before it is cut to seconds.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::file_clock::to_sys(written).time_since_epoch());
        list.allConfigs.emplace_back(name, FromUnix(seconds.count()));
    }
    // Makes the order independent of how the folder was walked. It is plain text order, so
    // "CarSettings10.xml" comes before "CarSettings2.xml".
    std::sort(list.allConfigs.begin(), list.allConfigs.end(),
              [](const Config& a, const Config& b) { return a.fileName < b.fileName; });
    return list;
}

bool DebugConfig::HasLocalVersion(const std::string& fileName) {
    return IsCachedDataFile(fileName) && engine::DataFolder::Current().Exists(fileName);
}

engine::DateTime DebugConfig::LastModifiedLocal(const std::string& fileName) {
    if (!IsCachedDataFile(fileName)) return {};
    auto t = engine::DataFolder::Current().LastWriteTime(fileName);
    return t ? FromUnix(*t) : DateTime{};
}

// Each failure gives the smallest date, which HasNewVersion then reads as "nothing newer".
engine::DateTime DebugConfig::LastModifiedOnServer(const std::string& fileName) {
    if (!IsCachedDataFile(fileName)) return {};
    auto request = ConfigSettings::Instance().CreateRequest("MDTM", fileName);
    if (!request) return {};
    auto result = request->Perform();
    if (!result.ok) {
        engine::Log::Warning("config cache: the server did not give the time of " + fileName + ": " + result.error);
        return {};
    }
    auto time = ReadMdtmAnswer(result.body);
    if (!time) engine::Log::Warning("config cache: the server's time of " + fileName + " is not a time");
    return time.value_or(DateTime{});
}

bool DebugConfig::HasNewVersion(const std::string& fileName) {
    DateTime local, server;
    return HasNewVersion(fileName, local, server);
}

bool DebugConfig::HasNewVersion(const std::string& fileName, engine::DateTime& local, engine::DateTime& server) {
    local = LastModifiedLocal(fileName);
    server = LastModifiedOnServer(fileName);
    // With no cached copy, local is the smallest date, so any later server time counts as new.
    // Both dates are written to the caller's variables whatever the result.
    return local < server;
}

// -- text forms --

std::string DebugConfig::Serialize(const AllConfigs& list) {
    // Writes the nesting that Deserialize expects: AllConfigs, allConfigs, then one Config per
    // file. The cached mark is left out, as it describes the folder and not the file.
    pugi::xml_document doc;
    pugi::xml_node root = XML::detail::StartDocument(doc, "AllConfigs");
    pugi::xml_node all = root.append_child("allConfigs");
    for (const auto& c : list.allConfigs) {
        pugi::xml_node e = all.append_child("Config");
        e.append_child("fileName").text().set(c.fileName.c_str());
        e.append_child("lastModified").text().set(WriteXmlDateTime(c.lastModified).c_str());
    }
    return XML::detail::DocumentText(doc);
}

std::optional<DebugConfig::AllConfigs> DebugConfig::Deserialize(std::string_view text,
                                                                std::vector<std::string>* problems) {
    pugi::xml_document doc;
    pugi::xml_node root = XML::detail::OpenDocument(doc, text, "AllConfigs", problems);
    if (!root) return std::nullopt;
    AllConfigs list;
    int index = 0;
    // A missing "allConfigs" node simply yields no children, so the result is an empty list and
    // not nullopt.
    for (pugi::xml_node e : root.child("allConfigs").children("Config")) {
        // Counts from 1 and includes entries that are left out, so the number in a message matches
        // the position in the file.
        const std::string at = "entry " + std::to_string(++index);
        Config c;
        c.fileName = Child(e, "fileName");
        if (c.fileName.empty()) {
            if (problems) problems->push_back(at + ": no file name; left out");
            continue;
        }
        // An unreadable date does not cost the entry its place. It keeps the smallest date, so any
        // later server date counts as newer.
        if (auto t = ReadXmlDateTime(Child(e, "lastModified"))) {
            c.lastModified = *t;
        } else if (problems) {
            problems->push_back(at + ": the date of " + engine::LogQuote(c.fileName) + " is not a date; the smallest date is used");
        }
        list.allConfigs.push_back(std::move(c));
    }
    return list;
}

// Goes through the replies line by line and returns the first valid time, since other replies may
// stand around the one that matters.
std::optional<engine::DateTime> DebugConfig::ReadMdtmAnswer(std::string_view replies) {
    std::size_t start = 0;
    while (start < replies.size()) {
        std::size_t end = replies.find('\n', start);
        std::string_view line = replies.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Moved on before any test, so each continue below goes to the next line. A last line
        // without a line break is read too.
        start = end == std::string_view::npos ? replies.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // 18 is the four characters of "213 " plus 14 digits of time.
        if (line.size() < 18 || line.substr(0, 4) != "213 ") continue;
        std::string_view stamp = line.substr(4);
        if (auto dot = stamp.find('.'); dot != std::string_view::npos) {
            // The fraction must be digits but is then dropped, so the result is in whole seconds.
            // A dot with nothing after it is refused.
            if (!Digits(stamp.substr(dot + 1))) continue;
            stamp = stamp.substr(0, dot);
        }
        if (stamp.size() != 14 || !Digits(stamp)) continue;
        DateTime t;
        t.year = Number(stamp.substr(0, 4));
        t.month = Number(stamp.substr(4, 2));
        t.day = Number(stamp.substr(6, 2));
        t.hour = Number(stamp.substr(8, 2));
        t.minute = Number(stamp.substr(10, 2));
        t.second = Number(stamp.substr(12, 2));
        // Digits alone do not make a date: a month of 13 fails here and the search goes on.
        if (t.Valid()) return t;
    }
    return std::nullopt;
}

std::optional<engine::DateTime> DebugConfig::ReadXmlDateTime(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // 19 characters is the length of the part up to the seconds; fraction and zone are read from
    // what follows.
    if (text.size() < 19) return std::nullopt;
    DateTime t;
    if (!DateTime::ParseIso(std::string(text.substr(0, 19)), t)) return std::nullopt;
    std::string_view rest = text.substr(19);
    if (!rest.empty() && rest.front() == '.') {
        std::size_t n = 1;
        while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
        // A dot without digits makes the whole text invalid.
        if (n == 1) return std::nullopt;
        // Cut to three digits, without rounding, and scaled to milliseconds: ".5" gives 5 * 100 =
        // 500, ".25" gives 25 * 10 = 250, ".123456" gives 123.
        const std::string_view fraction = rest.substr(1, std::min<std::size_t>(n - 1, 3));
        t.millisecond = Number(fraction) * (fraction.size() == 1 ? 100 : fraction.size() == 2 ? 10 : 1);
        rest = rest.substr(n);
    }
    int offsetMinutes = 0;
    if (rest == "Z" || rest.empty()) {
        // UTC, or a time with no zone: taken as UTC.
    } else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':' && Digits(rest.substr(1, 2)) &&
               Digits(rest.substr(4, 2))) {
        const int hours = Number(rest.substr(1, 2)), minutes = Number(rest.substr(4, 2));
        if (hours > 14 || minutes > 59) return std::nullopt;
        // Minutes ahead of UTC: "+02:00" gives 120, "-01:30" gives -90.
        offsetMinutes = (rest[0] == '+' ? 1 : -1) * (hours * 60 + minutes);
    } else {
        return std::nullopt;
    }
    if (offsetMinutes != 0) {
        // Subtracted to get back to UTC: 14:30 with "+02:00" becomes 12:30. The result is checked
        // again because the shift can push a date at the edge out of range.
        t = DateTime::FromUnixSeconds(t.ToUnixSeconds() - offsetMinutes * 60.0);
        if (!t.Valid()) return std::nullopt;
    }
    return t;
}

std::string DebugConfig::WriteXmlDateTime(const engine::DateTime& t) {
    // Works on a copy and drops the milliseconds, so a time written and read back can be up to 999
    // ms earlier.
    DateTime whole = t;
    whole.millisecond = 0;
    return whole.ToIso() + "Z";
}

// -- checks --

bool DebugConfig::IsCachedDataFile(std::string_view fileName) {
    // Must come first: a known kind guarantees the ".xml" ending, so cutting four characters below
    // cannot wrap.
    if (KindOf(fileName) == Kind::None) return false;
    // The same rule as the reader of the cached copies.
    auto cached = ::Config::CachedFileName(fileName.substr(0, fileName.size() - 4));
    // The name built by the cache reader must equal the one given, otherwise a stored copy would
    // lie where it is not looked for.
    return cached && *cached == fileName;
}

std::string DebugConfig::CheckDownload(std::string_view fileName, std::string_view text) {
    if (!IsCachedDataFile(fileName)) return "it is not a data file the game reads through the cache";
    // Each kind is parsed as its own record type, so valid text of one kind cannot replace a file
    // of another.
    switch (KindOf(fileName)) {
        case Kind::GameData: return ParseProblem<SerializableClasses::GameData>(text);
        case Kind::CarData: return ParseProblem<SerializableClasses::CarData>(text);
        case Kind::StartData: return ParseProblem<SerializableClasses::CarsValues::StartData>(text);
        case Kind::ShopData: return ParseProblem<SerializableClasses::ShopData>(text);
        case Kind::None: break;
    }
    return "it is not a data file the game reads through the cache";
}
