#pragma once
#include "core/config/Config.h"
#include "core/config/ConfigSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace grumbold {

/// What the one line on a car's missing or unreadable data file adds.
inline constexpr std::string_view kCarNotBuilt = "; the car cannot be built without it";

/// A data file a car cannot be built without: as Config::Load reads it
/// (the cached copy first when the settings ask for it and it passes its
/// checks; a value the shipped file cannot give taken from the built-in
/// copy), but none when the file is missing or is not a record of its kind,
/// so that the caller can refuse instead of running on empty defaults.
template <class T>
std::optional<T> LoadRequiredDataFile(const std::string& name) {
    if (ConfigSettings::Instance().useCache)
        if (auto cached = Config::TryLoadCachedCopy<T>(name)) return cached;
    auto text = Config::ReadShipped(name, kCarNotBuilt);
    if (!text) return std::nullopt;
    SerializableClasses::LoadReport report;
    auto record = Config::Parse<T>(*text, report, Config::BuiltInRecord<T>(name));
    const std::string where = Config::DataFileSubject(name);
    if (record) Config::LogReport(where, report);
    else Config::LogNotARecord(where, XML::RootName<T>(), report, kCarNotBuilt);
    return record;
}

}  // namespace grumbold
