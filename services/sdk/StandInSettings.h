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

/// Copies `json[key]` into `field` when it is there and of the field's type;
/// a value of another type is added to `faults` and the field keeps its
/// value.
template <class T>
bool ReadSetting(const nlohmann::json& json, const char* key, T& field, std::vector<std::string>* faults = nullptr) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>) fits = it->is_boolean();
    else if constexpr (std::is_integral_v<T>) fits = it->is_number_integer();
    else if constexpr (std::is_floating_point_v<T>) fits = it->is_number();
    else fits = it->is_string();
    if (!fits) {
        if (faults) faults->push_back("\"" + std::string(key) + "\" has the wrong type; its default is kept");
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
/// What is wrong in it is gathered as it is read and told by Tell, as one
/// line naming the file, once a run.
struct StandInSettingsFile {
    nlohmann::json json = nlohmann::json::object();
    /// "<prefs folder>/<name>" or "services/<name>"; empty when neither was read.
    std::string origin;
    mutable std::vector<std::string> faults;

    template <class T>
    void Read(const char* key, T& field) const {
        ReadSetting(json, key, field, &faults);
    }
    /// Read, then the number held to [lo, hi] (a fault when it is not).
    template <class T>
    void Read(const char* key, T& field, T lo, T hi) const {
        ReadSetting(json, key, field, &faults);
        engine::HoldToRange("\"" + std::string(key) + "\"", field, lo, hi, faults);
    }
    void Fault(std::string what) const { faults.push_back(std::move(what)); }
    /// The faults found, in one line ("stand-in settings <origin>: ...").
    void Tell() const;
};

/// A stand-in's settings record: "<prefs folder>/<fileName>" when one was put
/// there (tests and scripted runs of the binary), else the shipped data file
/// "services/<fileName>", else an empty object so the settings keep their
/// defaults. An unreadable file is logged and skipped.
StandInSettingsFile LoadStandInSettings(const std::string& fileName);

}  // namespace sdk
