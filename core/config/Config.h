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

/// What a caller that falls back on a record's defaults adds to the line
/// saying why; one that refuses, or tries another file, adds nothing.
inline constexpr std::string_view kDefaultsUsed = "; its defaults are used";

/// The shipped text of a data file; nothing (and an error line, ending with
/// `then`) when missing.
std::optional<std::string> ReadShipped(std::string_view name, std::string_view then = {});
/// The text of the cached copy when one is there.
std::optional<std::string> ReadCachedCopy(std::string_view name);

/// Writes each report line as a warning, under the file's name.
void LogReport(std::string_view where, const SerializableClasses::LoadReport& report);

template <class T>
concept CheckedRecord = requires(T& t, SerializableClasses::LoadReport& r) { T::CheckLoaded(t, r); };

/// Parses a data file's text as T and runs T's load checks (which mend what
/// the game cannot use). Nothing when the text is not a T at all; every
/// problem, also of a record that was read, is added to `report`.
template <class T>
std::optional<T> Parse(std::string_view text, SerializableClasses::LoadReport& report) {
    auto record = XML::Deserialize<T>(text, &report);
    if (record) {
        if constexpr (CheckedRecord<T>) T::CheckLoaded(*record, report);
    }
    return record;
}

/// The shipped file parsed, with problems logged; nothing when it is missing
/// or unreadable (logged as an error, ending with `then`).
template <class T>
std::optional<T> TryLoadRelease(std::string_view name, std::string_view then = {}) {
    auto text = ReadShipped(name, then);
    if (!text) return std::nullopt;
    SerializableClasses::LoadReport report;
    auto record = Parse<T>(*text, report);
    LogReport("data file \"" + std::string(name) + "\"", report);
    if (!record)
        engine::Log::Error("data file \"" + std::string(name) + "\" is not a " + XML::RootName<T>() + std::string(then));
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
        LogReport(where, report);
        if (record) return std::move(*record);
        engine::Log::Warning(where + " is not a " + XML::RootName<T>() + "; the shipped data file is used");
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
            LogReport("cached copy " + CachedFileName(name).value_or(""), report);
            if (record) return record;
        }
    }
    return TryLoadRelease<T>(name);
}

}  // namespace Config
