#pragma once
#include "core/data/LoadReport.h"
#include "core/xml/Record.h"

#include <optional>
#include <string>
#include <vector>

namespace SerializableClasses {

/// A car's upgrade values, the data file "CarSettings<n>". The value of
/// upgrade level k (k >= 1) is entry k - 1 of a part's array; level 0 keeps
/// the car's start value.
struct CarData {
    static constexpr std::size_t kLevels = 6;
    static constexpr std::size_t kRams = 4;

    struct Rocket {
        std::string spriteName;
        float number = 0;
        float dmg = 0;

        static const XML::Record<Rocket>& Fields();
        bool operator==(const Rocket&) const = default;
    };

    std::vector<float> Health = std::vector<float>(kLevels);
    std::vector<float> Turbo = std::vector<float>(kLevels);
    std::vector<float> Engine = std::vector<float>(kLevels);
    std::vector<float> Wheels = std::vector<float>(kLevels);
    std::vector<float> Suspansion = std::vector<float>(kLevels);
    std::vector<std::optional<Rocket>> Rockets = std::vector<std::optional<Rocket>>(kLevels);
    std::vector<float> Ram = std::vector<float>(kRams);

    /// The value of a part at an upgrade level: `startValue` for level 0 or
    /// below, else entry level - 1, the last entry for a level past the table
    /// (with a log line), `startValue` for an empty table.
    static float ValueAt(const std::vector<float>& values, int level, float startValue);
    /// The rocket launcher of weapon level 1 or more; nothing for level 0 or
    /// an empty table, the last slot for a level past it.
    std::optional<Rocket> RocketAt(int level) const;

    /// Brings short arrays up to their length (repeating the last value, rams
    /// with 0) and fills empty rocket slots from the slot before, so that
    /// every level the garage sells has a value, and holds every value to
    /// what a car can run on, a value outside taking the same entry of
    /// `shipped`, or without it its range's end; each change is reported.
    static void CheckLoaded(CarData& data, LoadReport& report, const CarData* shipped = nullptr);

    static const XML::Record<CarData>& Fields();
    bool operator==(const CarData&) const = default;
};

}  // namespace SerializableClasses
