/*
 * Pulls the levels, colours, decals and list lengths of one car's stored record into the ranges
 * its tables allow, changing the record in place. The top of each level comes from the car table
 * and is then lowered by the garage's prices. Levels are clamped first, because the rocket lookup
 * after them relies on a level already in range; the flag lists and the ram slots follow. Each
 * correction logs a warning and feeds the one result the caller gets back.
 */
#include "core/progress/UpgradeChecks.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cstdint>

namespace progress {

bool ClampStored(int& value, int low, int high, const std::string& what) {
    if (value >= low && value <= high) return false;
    const int used = std::clamp(value, low, high);
    // INT32_MAX stands for no upper limit, so a value that fails then can only be too low and the
    // message names just that bound.
    const std::string range = high == INT32_MAX ? "below " + std::to_string(low)
                                                : "outside " + std::to_string(low) + ".." + std::to_string(high);
    engine::Log::Warning("progress: " + what + " " + std::to_string(value) + " is " + range + "; " +
                         std::to_string(used) + " is used");
    value = used;
    return true;
}

namespace {

/// A flag list brought to the length its table has (new entries false,
/// surplus dropped), logged.
bool Resize(std::vector<bool>& flags, std::size_t size, const std::string& what) {
    if (flags.size() == size) return false;
    engine::Log::Warning("progress: " + what + " holds " + std::to_string(flags.size()) + " entries, not " +
                         std::to_string(size) + "; brought to " + std::to_string(size));
    flags.resize(size, false);
    return true;
}

}  // namespace

bool CheckStoredUpgrades(CarUpgrades& u, int car, const SerializableClasses::CarData* t,
                         const SerializableClasses::ShopData* prices) {
    const std::string who = "car " + std::to_string(car) + " ";
    // Without the table the levels are kept as they are, only never below 0.
    auto levels = [&](std::size_t size) { return t ? static_cast<int>(size) : INT32_MAX; };
    // The garage sells level k at entry k of its part's prices.
    auto priced = [&](int top, const std::vector<int> SerializableClasses::ShopData::*part) {
        // A list that passes this test has at least one price, so the result is never below 0 and
        // std::clamp gets a valid range. With six table entries and five prices the top is min(6,
        // 5 - 1) = 4.
        if (!prices || (prices->*part).empty()) return top;
        return std::min(top, static_cast<int>((prices->*part).size()) - 1);
    };
    using Shop = SerializableClasses::ShopData;
    bool changed = false;
    struct Level {
        const char* field;
        int& value;
        int top;
    };
    // Each row holds a reference into the record, so clamping a row changes the record itself
    // although the array is const.
    const Level rows[] = {
        {"armorActLev", u.armorActLev, priced(levels(t ? t->Health.size() : 0), &Shop::Armor)},
        {"engineActLev", u.engineActLev, priced(levels(t ? t->Engine.size() : 0), &Shop::Engine)},
        {"nitroActLev", u.nitroActLev, priced(levels(t ? t->Turbo.size() : 0), &Shop::Nitro)},
        {"activeWheel", u.activeWheel, priced(levels(t ? t->Wheels.size() : 0), &Shop::Wheels)},
        {"boughtWheels", u.boughtWheels, priced(levels(t ? t->Wheels.size() : 0), &Shop::Wheels)},
        {"activeAbsorber", u.activeAbsorber, priced(levels(t ? t->Suspansion.size() : 0), &Shop::Absorbers)},
        {"boughtAbsorbers", u.boughtAbsorbers, priced(levels(t ? t->Suspansion.size() : 0), &Shop::Absorbers)},
        {"activeWeapon", u.activeWeapon, priced(levels(t ? t->Rockets.size() : 0), &Shop::Weapons)},
        {"boughtWeapons", u.boughtWeapons, priced(levels(t ? t->Rockets.size() : 0), &Shop::Weapons)},
    };
    // The |= runs the check whatever changed already holds; a short-circuit || would skip the rows
    // after the first correction.
    for (const auto& r : rows) changed |= ClampStored(r.value, 0, r.top, who + r.field);
    // A launcher level whose entry the table leaves empty has nothing to fit.
    if (t && u.activeWeapon >= 1 && !t->Rockets[static_cast<std::size_t>(u.activeWeapon - 1)]) {
        engine::Log::Warning("progress: " + who + "activeWeapon " + std::to_string(u.activeWeapon) +
                             " has no rocket entry in its table; 0 is used");
        u.activeWeapon = 0;
        changed = true;
    }
    // With kColors at 8 the accepted range is -1..7, so a stored 9 becomes 7.
    changed |= ClampStored(u.activeColor, kOwnPaint, kColors - 1, who + "activeColor");
    changed |= ClampStored(u.activeDecal, -1, kDecals - 1, who + "activeDecal");
    changed |= Resize(u.boughtColors, kColors, who + "boughtColors");
    changed |= Resize(u.boughtDecals, kDecals, who + "boughtDecals");
    // One entry per ram slot of the table; a slot the table has no ram for
    // is left empty.
    const std::size_t rams = t ? t->Ram.size() : SerializableClasses::CarData::kRams;
    if (u.ramSkiner.size() != SerializableClasses::CarData::kRams) {
        engine::Log::Warning("progress: " + who + "ramSkiner holds " + std::to_string(u.ramSkiner.size()) +
                             " entries, not " + std::to_string(SerializableClasses::CarData::kRams));
        // Added slots start at -1, no ram, since 0 would already be a ram level. The list keeps
        // the length kRams even when the table has fewer rams.
        u.ramSkiner.resize(SerializableClasses::CarData::kRams, -1);
        changed = true;
    }
    for (std::size_t j = 0; j < u.ramSkiner.size(); ++j) {
        const std::string field = who + "ramSkiner[" + std::to_string(j) + "]";
        // A slot past the table's rams loses its level whatever it was. A negative value there
        // goes on to the clamp instead, which turns -5 into -1.
        if (j >= rams && u.ramSkiner[j] >= 0) {
            engine::Log::Warning("progress: " + field + " " + std::to_string(u.ramSkiner[j]) +
                                 " names a ram the car's table does not have; -1 is used");
            u.ramSkiner[j] = -1;
            changed = true;
            continue;
        }
        changed |= ClampStored(u.ramSkiner[j], -1, kTopRamLevel, field);
    }
    return changed;
}

}  // namespace progress
