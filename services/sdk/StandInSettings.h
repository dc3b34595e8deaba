#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace sdk {

namespace detail {
void ReportBadSetting(const char* key);
}

/// A stand-in's settings record, as a JSON object: "<prefs folder>/<fileName>"
/// when one was put there (tests and scripted runs of the binary), else the
/// shipped data file "services/<fileName>", else an empty object so the
/// settings keep their defaults. An unreadable file is logged and skipped.
nlohmann::json LoadStandInSettings(const std::string& fileName);

/// Copies `json[key]` into `field` when it is there and of the field's type;
/// a value of another type is logged and the field keeps its value.
template <class T>
void ReadSetting(const nlohmann::json& json, const char* key, T& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>) fits = it->is_boolean();
    else if constexpr (std::is_integral_v<T>) fits = it->is_number_integer();
    else if constexpr (std::is_floating_point_v<T>) fits = it->is_number();
    else fits = it->is_string();
    if (!fits) {
        detail::ReportBadSetting(key);
        return;
    }
    field = it->template get<T>();
}

}  // namespace sdk
