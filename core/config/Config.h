#pragma once
// Data files by name: the shipped file from the game's data folder, or, when
// the config settings ask for it, a copy placed in the application's data
// folder. Every load reads and parses the file again; callers keep the
// record as long as they need it.
#include "core/config/ConfigSettings.h"
#include "core/data/LoadReport.h"
#include "core/xml/XML.h"
#include "engine/log/Log.h"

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
/// problems) as one entry of its report: their fields keep their defaults.
std::string UnreadValues(const std::vector<std::string>& problems);

template <class T>
concept CheckedRecord = requires(T& t, SerializableClasses::LoadReport& r) { T::CheckLoaded(t, r); };

/// Parses a data file's text as T and runs T's load checks (which hold every
/// number to what the game can use and mend what it cannot). Nothing when
/// the text is not a T at all, with the reason in `report`; what was wrong
/// with a record that was read is added to `report` too.
template <class T>
std::optional<T> Parse(std::string_view text, SerializableClasses::LoadReport& report) {
    std::vector<std::string> unread;
    auto record = XML::Deserialize<T>(text, &unread);
    if (!record) {
        report.insert(report.end(), unread.begin(), unread.end());
        return record;
    }
    if (!unread.empty()) report.push_back(UnreadValues(unread));
    if constexpr (CheckedRecord<T>) T::CheckLoaded(*record, report);
    return record;
}

/// One line saying a file is not a record of its kind, with why (`report`)
/// and what happens instead (`then`).
void LogNotARecord(std::string_view where, const std::string& kind, const SerializableClasses::LoadReport& report,
                   std::string_view then, engine::LogLevel level = engine::LogLevel::Error);

/// The shipped file parsed, with problems logged; nothing when it is missing
/// or unreadable (logged as an error, ending with `then`).
template <class T>
std::optional<T> TryLoadRelease(std::string_view name, std::string_view then = {}) {
    auto text = ReadShipped(name, then);
    if (!text) return std::nullopt;
    SerializableClasses::LoadReport report;
    auto record = Parse<T>(*text, report);
    if (record) LogReport(DataFileSubject(name), report);
    else LogNotARecord(DataFileSubject(name), XML::RootName<T>(), report, then);
    return record;
}

/// The shipped file as T; T's defaults when it is missing or unreadable.
template <class T>
T LoadRelease(std::string_view name) {
    auto record = TryLoadRelease<T>(name, kDefaultsUsed);
    return record ? std::move(*record) : T{};
}

/// The cached copy when there is one and it parses, else the shipped file.
template <class T>
T LoadCached(std::string_view name) {
    if (auto text = ReadCachedCopy(name)) {
        SerializableClasses::LoadReport report;
        auto record = Parse<T>(*text, report);
        const std::string where = "cached copy " + CachedFileName(name).value_or("");
        if (record) {
            LogReport(where, report);
            return std::move(*record);
        }
        LogNotARecord(where, XML::RootName<T>(), report, "; the shipped data file is used", engine::LogLevel::Warning);
    }
    return LoadRelease<T>(name);
}

/// A data file as T, from the cached copy first when `useCache` is set.
template <class T>
T Load(std::string_view name) {
    return ConfigSettings::Instance().useCache ? LoadCached<T>(name) : LoadRelease<T>(name);
}

/// As Load, but nothing (in place of T's defaults) when neither copy is a T.
template <class T>
std::optional<T> TryLoad(std::string_view name) {
    if (ConfigSettings::Instance().useCache) {
        if (auto text = ReadCachedCopy(name)) {
            SerializableClasses::LoadReport report;
            auto record = Parse<T>(*text, report);
            const std::string where = "cached copy " + CachedFileName(name).value_or("");
            if (record) {
                LogReport(where, report);
                return record;
            }
            LogNotARecord(where, XML::RootName<T>(), report, "; the shipped data file is used",
                          engine::LogLevel::Warning);
        }
    }
    return TryLoadRelease<T>(name);
}

}  // namespace Config
