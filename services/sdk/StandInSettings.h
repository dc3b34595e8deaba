#pragma once
#include "engine/resources/DataRange.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace sdk {

/// The latest a stand-in answers a request: ten seconds of frames.
inline constexpr int kMostAnswerFrames = 600;

namespace detail {
/// Logs one line, naming `where` (the file) when there is one.
void ReportSetting(const std::string& where, const std::string& what);
}

/// Copies `json[key]` into `field` when it is there and of the field's type;
/// a value of another type is logged (naming `where`, the file) and the
/// field keeps its value.
template <class T>
bool ReadSetting(const nlohmann::json& json, const char* key, T& field, const std::string& where = {}) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>) fits = it->is_boolean();
    else if constexpr (std::is_integral_v<T>) fits = it->is_number_integer();
    else if constexpr (std::is_floating_point_v<T>) fits = it->is_number();
    else fits = it->is_string();
    if (!fits) {
        detail::ReportSetting(where, "\"" + std::string(key) + "\" has the wrong type; its default is kept");
        return false;
    }
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // A number past the field's type is held to it, not wrapped round.
        const auto lo = static_cast<long long>(std::numeric_limits<T>::min());
        const auto hi = static_cast<long long>(std::numeric_limits<T>::max());
        if (it->is_number_unsigned() && it->template get<unsigned long long>() > static_cast<unsigned long long>(hi)) {
            field = static_cast<T>(hi);
        } else {
            const auto n = it->template get<long long>();
            field = static_cast<T>(n < lo ? lo : n > hi ? hi : n);
        }
    } else {
        field = it->template get<T>();
    }
    return true;
}

/// A stand-in's settings record, a JSON object, with the file it came from.
struct StandInSettingsFile {
    nlohmann::json json = nlohmann::json::object();
    /// "<prefs folder>/<name>" or "services/<name>"; empty when neither was read.
    std::string origin;

    template <class T>
    void Read(const char* key, T& field) const {
        ReadSetting(json, key, field, origin);
    }
    /// Read, then the number held to [lo, hi] (logged when it is not).
    template <class T>
    void Read(const char* key, T& field, T lo, T hi) const {
        ReadSetting(json, key, field, origin);
        std::vector<std::string> report;
        engine::HoldToRange("\"" + std::string(key) + "\"", field, lo, hi, report);
        for (const auto& line : report) detail::ReportSetting(origin, line);
    }
};

/// A stand-in's settings record: "<prefs folder>/<fileName>" when one was put
/// there (tests and scripted runs of the binary), else the shipped data file
/// "services/<fileName>", else an empty object so the settings keep their
/// defaults. An unreadable file is logged and skipped.
StandInSettingsFile LoadStandInSettings(const std::string& fileName);

}  // namespace sdk
