#pragma once
// Data files by name: the shipped file from the game's data folder, or, when
// the config settings ask for it, a copy placed in the application's data
// folder. Every load reads and parses the file again; callers keep the
// record as long as they need it. What a shipped file cannot give (it is
// missing or damaged, or a value cannot be read or used) comes from the
// game's built-in copy of it (BuiltInData.h).
#include "core/config/BuiltInData.h"
#include "core/config/ConfigSettings.h"
#include "core/data/LoadReport.h"
#include "core/xml/XML.h"
#include "engine/log/Log.h"

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Config {

/// The text after the last "/" ("a/b/LevelData" -> "LevelData").
std::string removeFolderNames(std::string_view path);

/// The cached copy's file name, "<name without folders>.xml", or nothing when
/// that is not a plain file name inside the data folder ("..", "a\b", "").
std::optional<std::string> CachedFileName(std::string_view resourceName);

/// The name every line about a shipped data file goes under, and begins
/// with ("data file \"LevelData\""): once one is written, whatever else the
/// same file causes in that run stays quiet (engine/log/LogOnce.h).
inline std::string DataFileSubject(std::string_view name) { return "data file \"" + std::string(name) + "\""; }

/// What a caller that falls back on a record's defaults adds to the line
/// saying why; one that refuses, or tries another file, adds nothing.
inline constexpr std::string_view kDefaultsUsed = "; its defaults are used";
/// What a load adds when the game's built-in copy takes a file's place.
inline constexpr std::string_view kBuiltInUsed = "; the game's built-in copy is used";

/// The shipped text of a data file; nothing (and an error line, ending with
/// `then`) when missing.
std::optional<std::string> ReadShipped(std::string_view name, std::string_view then = {});
/// The text of the cached copy when one is there.
std::optional<std::string> ReadCachedCopy(std::string_view name);

/// A report in one line: its entries joined, the first few in full.
std::string ReportText(const SerializableClasses::LoadReport& report);

/// The report as one warning under the file's name ("data file \"X\": ..."):
/// one fault, or a whole file of them, is one line. The same line is written
/// once a run, however often the file is loaded: whatever else is said
/// about the same file in that run (see engine/log/LogOnce.h) stays quiet.
void LogReport(std::string_view where, const SerializableClasses::LoadReport& report);

/// The values of a record that could not be read (XML::Deserialize's
/// problems) as one entry of its report: their fields keep their defaults,
/// or take the shipped values (`shipped`).
std::string UnreadValues(const std::vector<std::string>& problems, bool shipped = false);

template <class T>
concept CheckedRecord = requires(T& t, SerializableClasses::LoadReport& r) { T::CheckLoaded(t, r); };
/// A record whose checks give a value they cannot use the shipped one.
template <class T>
concept CheckedAgainstShipped =
    requires(T& t, SerializableClasses::LoadReport& r, const T* shipped) { T::CheckLoaded(t, r, shipped); };

/// Runs T's load checks (which hold every number to what the game can use
/// and mend what it cannot), against the shipped record when given.
template <class T>
void Check(T& record, SerializableClasses::LoadReport& report, const T* shipped = nullptr) {
    if constexpr (CheckedAgainstShipped<T>) T::CheckLoaded(record, report, shipped);
    else if constexpr (CheckedRecord<T>) T::CheckLoaded(record, report);
}

/// Parses a data file's text as T and runs T's load checks. Nothing when
/// the text is not a T at all, with the reason in `report`; what was wrong
/// with a record that was read is added to `report` too. Given the shipped
/// record, a value that cannot be read or used takes the shipped one.
template <class T>
std::optional<T> Parse(std::string_view text, SerializableClasses::LoadReport& report, const T* shipped = nullptr) {
    std::vector<std::string> unread;
    auto record = XML::Deserialize<T>(text, &unread, shipped);
    if (!record) {
        report.insert(report.end(), unread.begin(), unread.end());
        return record;
    }
    if (!unread.empty()) report.push_back(UnreadValues(unread, shipped != nullptr));
    Check(*record, report, shipped);
    return record;
}

/// The game's built-in copy of data file `name` as T (BuiltInData.h), read
/// and checked once a run of the program; null when the game builds in no
/// file of that name or it is not a T (a fault of the build that the
/// content tests catch). Only the records whose checks take shipped values
/// (the levels, the cars, their prices and the economy's tuning) have one:
/// for the rest a damaged file keeps its defaults.
template <class T>
const T* BuiltInRecord(std::string_view name) {
    if constexpr (!CheckedAgainstShipped<T>) return nullptr;
    static std::map<std::string, std::optional<T>, std::less<>> records;
    auto it = records.find(name);
    if (it == records.end()) {
        std::optional<T> record;
        if (auto text = BuiltInText(name)) {
            SerializableClasses::LoadReport unused;
            record = Parse<T>(*text, unused);
        }
        it = records.emplace(std::string(name), std::move(record)).first;
    }
    return it->second ? &*it->second : nullptr;
}

/// One line saying a file is not a record of its kind, with why (`report`)
/// and what happens instead (`then`).
void LogNotARecord(std::string_view where, const std::string& kind, const SerializableClasses::LoadReport& report,
                   std::string_view then, engine::LogLevel level = engine::LogLevel::Error);
/// One line saying a cached copy is refused whole for what its checks found.
void LogCachedCopyRefused(std::string_view where, const SerializableClasses::LoadReport& report);

/// The shipped file parsed, with problems logged, a value it cannot give
/// taking the built-in copy's. When it is missing or unreadable (logged as
/// an error, ending with `then` when the game has no built-in copy of it):
/// the built-in copy, or nothing without one.
template <class T>
std::optional<T> TryLoadRelease(std::string_view name, std::string_view then = {}) {
    const T* builtIn = BuiltInRecord<T>(name);
    const std::string_view instead = builtIn ? kBuiltInUsed : then;
    auto text = ReadShipped(name, instead);
    std::optional<T> record;
    if (text) {
        SerializableClasses::LoadReport report;
        record = Parse<T>(*text, report, builtIn);
        if (record) LogReport(DataFileSubject(name), report);
        else LogNotARecord(DataFileSubject(name), XML::RootName<T>(), report, instead);
    }
    if (!record && builtIn) record = *builtIn;
    return record;
}

/// The shipped file as T; T's defaults when it is missing or unreadable and
/// the game has no built-in copy of it.
template <class T>
T LoadRelease(std::string_view name) {
    auto record = TryLoadRelease<T>(name, kDefaultsUsed);
    return record ? std::move(*record) : T{};
}

/// A copy that a server may have sent, taken whole or not at all: the record
/// when the text is a T whose every value reads and passes T's checks
/// untouched; else nothing, with why in `report` (empty when the text is
/// not a T at all and says nothing more).
template <class T>
std::optional<T> ParseWhole(std::string_view text, SerializableClasses::LoadReport& report, bool& notARecord) {
    std::vector<std::string> unread;
    auto record = XML::Deserialize<T>(text, &unread);
    notARecord = !record;
    if (!record) {
        report = unread;
        return std::nullopt;
    }
    if (!unread.empty()) report.push_back(UnreadValues(unread));
    T checked = *record;
    Check(checked, report);
    bool changed = !report.empty();
    // What the checks say once a run, the record still shows.
    if constexpr (std::equality_comparable<T>) changed = changed || !(checked == *record);
    if (changed) return std::nullopt;
    return record;
}

/// The cached copy as it stands, when there is one and ParseWhole takes it;
/// one it refuses is one line, and the caller reads the shipped file.
template <class T>
std::optional<T> TryLoadCachedCopy(std::string_view name) {
    auto text = ReadCachedCopy(name);
    if (!text) return std::nullopt;
    const std::string where = "cached copy " + CachedFileName(name).value_or("");
    SerializableClasses::LoadReport report;
    bool notARecord = false;
    auto record = ParseWhole<T>(*text, report, notARecord);
    if (record) return record;
    if (notARecord)
        LogNotARecord(where, XML::RootName<T>(), report, "; the shipped data file is used", engine::LogLevel::Warning);
    else
        LogCachedCopyRefused(where, report);
    return std::nullopt;
}

/// The cached copy when there is one and it passes its checks, else the
/// shipped file.
template <class T>
T LoadCached(std::string_view name) {
    if (auto record = TryLoadCachedCopy<T>(name)) return std::move(*record);
    return LoadRelease<T>(name);
}

/// A data file as T, from the cached copy first when `useCache` is set.
template <class T>
T Load(std::string_view name) {
    return ConfigSettings::Instance().useCache ? LoadCached<T>(name) : LoadRelease<T>(name);
}

/// As Load, but nothing (in place of T's defaults) when neither copy is a T
/// and the game has no built-in copy of it.
template <class T>
std::optional<T> TryLoad(std::string_view name) {
    if (ConfigSettings::Instance().useCache)
        if (auto record = TryLoadCachedCopy<T>(name)) return record;
    return TryLoadRelease<T>(name);
}

}  // namespace Config
