/*
 * Reads and mends a car's upgrade tables. The Fields() tables tie XML names to members,
 * CheckLoaded repairs a record in place after loading, and ValueAt and RocketAt turn an upgrade
 * level into an entry. The repair runs in a fixed order: lengths first, then empty rocket slots,
 * then ranges, since each step relies on the one before. The lookups count levels from 1 and
 * tolerate a level past the table, so they also work on a record of another length.
 */
#include "core/data/CarData.h"

#include "core/data/CarsValues.h"
#include "engine/log/Log.h"
#include "engine/resources/DataRange.h"

namespace SerializableClasses {
namespace {

// Appends until the table has `length` entries; a longer table is kept whole. `fill` receives the
// growing vector on each turn, so a filler that returns the last entry copies it onward: four
// entries 10, 20, 30, 40 padded to six end in 40, 40.
template <class V, class Fill>
void PadTo(std::vector<V>& values, std::size_t length, const char* name, LoadReport& report, Fill fill) {
    if (values.size() >= length) return;
    // The line is written before the loop because it quotes the size as loaded.
    report.push_back(std::string(name) + " holds " + std::to_string(values.size()) + " entries, not " +
                     std::to_string(length) + "; the rest repeat " + (values.empty() ? "a default" : "its last one"));
    while (values.size() < length) values.push_back(fill(values));
}

}  // namespace

const XML::Record<CarData::Rocket>& CarData::Rocket::Fields() {
    static const XML::Record<Rocket> table{"SerializableClasses+CarData+Rocket", {
        {"spriteName", &Rocket::spriteName},
        {"number", &Rocket::number},
        {"dmg", &Rocket::dmg},
    }};
    return table;
}

const XML::Record<CarData>& CarData::Fields() {
    static const XML::Record<CarData> table{"SerializableClasses+CarData", {
        {"Health", &CarData::Health},
        {"Turbo", &CarData::Turbo},
        {"Engine", &CarData::Engine},
        {"Wheels", &CarData::Wheels},
        {"Suspansion", &CarData::Suspansion},
        {"Rockets", &CarData::Rockets},
        {"Ram", &CarData::Ram},
    }};
    return table;
}

float CarData::ValueAt(const std::vector<float>& values, int level, float startValue) {
    // Levels of 0 or below must leave here: the casts below would turn a negative level into a
    // huge unsigned index.
    if (level <= 0 || values.empty()) return startValue;
    if (static_cast<std::size_t>(level) > values.size()) {
        engine::Log::Warning("upgrade level " + std::to_string(level) + " is past the car's table of " +
                             std::to_string(values.size()) + "; its last value is used");
        return values.back();
    }
    // Level 1 reads entry 0, and level 6 of a six-entry table reads entry 5.
    return values[static_cast<std::size_t>(level - 1)];
}

std::optional<CarData::Rocket> CarData::RocketAt(int level) const {
    if (level <= 0 || Rockets.empty()) return std::nullopt;
    // With six slots, level 9 is cut to 6 and gives index 5. The guard above keeps both operands
    // at 1 or more, so the subtraction cannot wrap.
    std::size_t i = std::min(static_cast<std::size_t>(level), Rockets.size()) - 1;
    return Rockets[i];
}

// Changes `data` in place and adds a line to `report` for each repair. Afterwards every rocket
// slot holds a value, which RocketAt's callers depend on for levels of 1 or more.
void CarData::CheckLoaded(CarData& data, LoadReport& report, const CarData* shipped) {
    const CarData& o = shipped ? *shipped : data;  // without one, a value is held to its range's end
    auto last = [](const std::vector<float>& v) { return v.empty() ? 0.0f : v.back(); };
    PadTo(data.Health, kLevels, "Health", report, last);
    PadTo(data.Turbo, kLevels, "Turbo", report, last);
    PadTo(data.Engine, kLevels, "Engine", report, last);
    PadTo(data.Wheels, kLevels, "Wheels", report, last);
    PadTo(data.Suspansion, kLevels, "Suspansion", report, last);
    // Rams are padded with 0, which adds nothing to the damage factor, instead of repeating the
    // last entry.
    PadTo(data.Ram, kRams, "Ram", report, [](const std::vector<float>&) { return 0.0f; });
    PadTo(data.Rockets, kLevels, "Rockets", report,
          [](const std::vector<std::optional<Rocket>>& v) { return v.empty() ? std::nullopt : v.back(); });
    // Runs upwards so that a filled slot can serve the next one. If slots 2 and 3 are empty and
    // there is no shipped record, slot 2 copies slot 1 and slot 3 then copies slot 2; only slot 0
    // can end up with the defaults.
    for (std::size_t i = 0; i < data.Rockets.size(); ++i) {
        if (data.Rockets[i]) continue;
        // The shipped slot, else the slot before; the weapon's own defaults
        // only without either.
        const std::optional<Rocket>* same = shipped && i < shipped->Rockets.size() ? &shipped->Rockets[i] : nullptr;
        const std::optional<Rocket>* before = i > 0 ? &data.Rockets[i - 1] : nullptr;
        const char* from = "the launcher's defaults";
        Rocket fill{"game_rocket1", 1, 50};
        if (same && *same) fill = **same, from = "the shipped slot";
        else if (before && *before) fill = **before, from = "the slot before it";
        report.push_back("Rockets slot " + std::to_string(i) + " is empty; it takes " + from);
        data.Rockets[i] = fill;
    }
    // Each level's value within what the start values allow (CarsValues.cpp):
    // an upgrade replaces the start value it improves.
    using CV = CarsValues;
    // The rows hold references, so the loop below writes straight into `data`.
    const struct {
        const char* name;
        std::vector<float>& values;
        const std::vector<float>& same;
        float lo, hi;
    } tables[] = {
        {"Health", data.Health, o.Health, 1, 10000},
        {"Turbo", data.Turbo, o.Turbo, 0, 10000},
        {"Engine", data.Engine, o.Engine, 0, 20000},
        {"Wheels", data.Wheels, o.Wheels, 0, 10},
        {"Suspansion", data.Suspansion, o.Suspansion, 0.1f, CV::kMaxSpringFrequency},
        {"Ram", data.Ram, o.Ram, 0, 100},  // added to the ram's damage factor
    };
    auto at = [](const char* name, std::size_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; };
    // The shipped table may be shorter than the loaded one, hence the size test before taking an
    // entry's address; entries beyond it have no counterpart to fall back on.
    for (const auto& t : tables)
        for (std::size_t i = 0; i < t.values.size(); ++i)
            engine::HoldToRange(at(t.name, i), t.values[i], t.lo, t.hi, report, i < t.same.size() ? &t.same[i] : nullptr);
    for (std::size_t i = 0; i < data.Rockets.size(); ++i) {
        // Dereferenced without a test because the slot loop above has left none empty.
        auto& rocket = *data.Rockets[i];
        const Rocket* same = i < o.Rockets.size() && o.Rockets[i] ? &*o.Rockets[i] : nullptr;
        engine::HoldToRange(at("Rockets", i) + "/number", rocket.number, 0.0f, CV::kMaxSalvo, report,
                            same ? &same->number : nullptr);
        engine::HoldToRange(at("Rockets", i) + "/dmg", rocket.dmg, 0.0f, CV::kMaxDamage, report,
                            same ? &same->dmg : nullptr);
    }
}

}  // namespace SerializableClasses
