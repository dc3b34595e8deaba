/*
 * Holds the player's progress in memory and moves it to and from the preferences store. The base
 * class loads the records through the PersistedFields table and then runs OnLoaded, which repairs
 * values against fixed ranges and the cars' upgrade and price tables. Callers then change records
 * in place through the getters. Those changes reach the store when a setter, cars() or SaveAll
 * writes them, and of these only SaveAll flushes. Rockets and the "noads" mark lie outside the
 * records, under preference keys of their own.
 */
#include "core/progress/ProgressManager.h"

#include "core/config/Config.h"
#include "core/progress/PrefKeys.h"
#include "core/progress/UpgradeChecks.h"
#include "core/xml/Codec.h"
#include "engine/log/Trace.h"
#include "engine/resources/Resources.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>

namespace {

// Falls back to the low end, not to the nearest bound: an active level of 15 in 1..12 becomes 1,
// not 12. Returns true when the value was changed.
template <class N>
bool Clamp(N& value, int low, int high, const char* what) {
    if (value >= low && value <= high) return false;
    engine::Log::Warning(std::string("progress: ") + what + " " + std::to_string(static_cast<long long>(value)) +
                         " is out of range; using " + std::to_string(low));
    value = static_cast<N>(low);
    return true;
}

}  // namespace

// Also runs for the temporary object that instance() assigns when another store has been
// installed, so that store gets the mark before its fields are loaded.
ProgressManager::ProgressManager() { engine::Prefs::Current().SetInt(PrefKeys::kNoAds, 1); }

// The names here must match the strings given to SaveField, which silently writes nothing for an
// unknown one. They are also part of the store key, as in "ProgressManager+Review+p_review", so
// renaming one leaves the saved entry unread. Loading and SaveAll follow this order.
const std::vector<PersistedField<ProgressManager>>& ProgressManager::PersistedFields() {
    static const std::vector<PersistedField<ProgressManager>> fields{
        {"p_game", &ProgressManager::p_game},
        {"p_cars", &ProgressManager::p_cars},
        {"p_levels", &ProgressManager::p_levels},
        {"p_review", &ProgressManager::p_review},
        {"p_settings", &ProgressManager::p_settings},
        {"p_notifications", &ProgressManager::p_notifications},
        {"p_facebook", &ProgressManager::p_facebook},
        {"p_tutorial", &ProgressManager::p_tutorial},
    };
    return fields;
}

void ProgressManager::OnLoaded() {
    const int lastCar = static_cast<int>(p_cars.size()) - 1;
    Clamp(p_game.activeCar, 0, lastCar, "active car");
    Clamp(p_game.realActiveCar, 0, lastCar, "chosen car");
    Clamp(p_levels.activePack, 1, 5, "active pack");
    Clamp(p_levels.activeLevel, 1, 12, "active level");
    Clamp(p_settings.forDailyStart, 0, Settings::kDailyChallenges - 1, "daily challenge");
    // Every level and index of a car is checked against the car's table
    // now, not when a race finds it past the table and cannot start.
    for (std::size_t car = 0; car < p_cars.size(); ++car) {
        // The pointer is used at once because, with useCache on, the next CarTable call overwrites
        // the object it points to.
        const auto* table = CarTable(static_cast<int>(car));
        progress::CheckStoredUpgrades(p_cars[car], static_cast<int>(car), table, PriceTable(static_cast<int>(car)));
    }
    // The purse: a negative amount, or a number that is not one, never
    // reaches a screen or a sum.
    progress::ClampStored(p_game.currency, 0, INT32_MAX, "coins");
    for (auto [value, what, fallback] : {std::tuple{&p_game.bitcoins, "bitcoins", 0.0},
                                         std::tuple{&p_game.bitcoinsValue, "bitcoin value", 1.0}})
        if (!std::isfinite(*value)) {
            engine::Log::Warning(std::string("progress: ") + what + " " + XML::detail::FormatDouble(*value) +
                                 " is not a finite number; " + XML::detail::FormatDouble(fallback) + " is used");
            *value = fallback;
        }
    auto& store = engine::Prefs::Current();
    // The rocket count is not part of a record, so a repaired value has to be written back here.
    // An absent key stays absent.
    if (store.HasKey(PrefKeys::kNumRocket)) {
        int rockets = store.GetInt(PrefKeys::kNumRocket);
        if (progress::ClampStored(rockets, 0, INT32_MAX, "rockets")) store.SetInt(PrefKeys::kNumRocket, rockets);
    }
}

// Loads the tables of all cars together and again whenever the data folder counter changes. A
// table that could not be read stays empty and gives nullptr, as does a car outside the array. A
// reload replaces the tables, so a returned pointer should not be kept.
const SerializableClasses::ShopData* ProgressManager::PriceTable(int car) {
    struct Shipped {
        // The largest 64-bit value serves as "nothing loaded yet", so that the first comparison
        // with the counter triggers a load.
        std::uint64_t dataDir = ~std::uint64_t{0};
        std::vector<std::optional<SerializableClasses::ShopData>> tables;
    };
    static Shipped shipped;
    if (shipped.dataDir != engine::Resources::DataDirChanges()) {
        shipped.dataDir = engine::Resources::DataDirChanges();
        shipped.tables.assign(Game::kCarCount, std::nullopt);
        for (int n = 0; n < Game::kCarCount; ++n)
            shipped.tables[static_cast<std::size_t>(n)] =
                Config::TryLoadRelease<SerializableClasses::ShopData>("ShopPricesCar" + std::to_string(n));
    }
    if (car < 0 || car >= static_cast<int>(shipped.tables.size())) return nullptr;
    const auto& table = shipped.tables[static_cast<std::size_t>(car)];
    return table ? &*table : nullptr;
}

const SerializableClasses::CarData* ProgressManager::CarTable(int car) {
    // The shipped tables are read once per data folder (the progress is
    // loaded again for every store a test installs); a cached copy that the
    // settings ask for is read every time, as it may have been downloaded since.
    struct Shipped {
        std::uint64_t dataDir = ~std::uint64_t{0};
        std::vector<std::optional<SerializableClasses::CarData>> tables;
    };
    static Shipped shipped;
    // One slot shared by all cars: in cache mode, asking for car 1 replaces the table returned for
    // car 0.
    static std::optional<SerializableClasses::CarData> cached;
    const std::string name = "CarSettings" + std::to_string(car);
    if (ConfigSettings::Instance().useCache) {
        cached = Config::TryLoad<SerializableClasses::CarData>(name);
        return cached ? &*cached : nullptr;
    }
    if (shipped.dataDir != engine::Resources::DataDirChanges()) {
        shipped.dataDir = engine::Resources::DataDirChanges();
        shipped.tables.assign(Game::kCarCount, std::nullopt);
        for (int n = 0; n < Game::kCarCount; ++n)
            shipped.tables[static_cast<std::size_t>(n)] =
                Config::TryLoadRelease<SerializableClasses::CarData>("CarSettings" + std::to_string(n));
    }
    if (car < 0 || car >= static_cast<int>(shipped.tables.size())) return nullptr;
    const auto& table = shipped.tables[static_cast<std::size_t>(car)];
    return table ? &*table : nullptr;
}

ProgressManager::Game& ProgressManager::game() {
    p_game.CheckUpdate();
    return p_game;
}

// Assigns into the existing member, so references handed out by game() stay valid and see the new
// values.
void ProgressManager::game(const Game& value) {
    p_game = value;
    SaveField("p_game");
}

std::vector<ProgressManager::CarUpgrades>& ProgressManager::cars() {
    // Every car's repair, then one write of the array (each repair would
    // write the same text again).
    for (auto& car : p_cars) car.RepairRams();
    SaveField("p_cars");
    return p_cars;
}

// Replacing the array can move its elements; references obtained earlier from GetCar or Car must
// be fetched again.
void ProgressManager::cars(const std::vector<CarUpgrades>& value) {
    p_cars = value;
    SaveField("p_cars");
}

// Repairs only the active car, unlike cars(), which repairs every one and writes the array. If
// activeCar has been set outside the array since loading, this works on the detached record from
// GetCar.
ProgressManager::CarUpgrades& ProgressManager::Car() {
    CarUpgrades& car = GetCar(game().activeCar);
    car.CheckUpdate();
    return car;
}

ProgressManager::CarUpgrades& ProgressManager::GetCar(int i) {
    if (i < 0 || i >= static_cast<int>(p_cars.size())) {
        engine::Log::Error("progress: car " + std::to_string(i) + " does not exist");
        // The spare record is reset on each bad index, so nothing written to it carries over to
        // the next such call. It is not in PersistedFields and is therefore never saved.
        outsideCar_ = CarUpgrades{};
        return outsideCar_;
    }
    return p_cars[static_cast<std::size_t>(i)];
}

void ProgressManager::levels(const Levels& value) {
    p_levels = value;
    SaveField("p_levels");
}

void ProgressManager::review(const Review& value) {
    p_review = value;
    SaveField("p_review");
}

void ProgressManager::settings(const Settings& value) {
    p_settings = value;
    SaveField("p_settings");
}

void ProgressManager::notifications(const Notifications& value) {
    p_notifications = value;
    SaveField("p_notifications");
}

void ProgressManager::facebook(const Facebook& value) {
    p_facebook = value;
    SaveField("p_facebook");
}

void ProgressManager::tutorial(const Tutorial& value) {
    p_tutorial = value;
    SaveField("p_tutorial");
}

// Saves the records as they stand, without the repairs that game(), cars() and Car() make. The
// flush comes last so that it covers all entries just written.
void ProgressManager::SaveAll() {
    const ProgressManager& pm = instance();
    for (const auto& field : PersistedFields()) field.Save(pm);
    engine::Trace::Emit("save", "");
    engine::Prefs::Current().Save();
}

void ProgressManager::Reset() {
    ProgressManager& pm = instance();
    engine::Prefs::Current().DeleteAll();
    pm.ClearAllFields();
    // DeleteAll removed this key too, and ClearAllFields resets the members without running the
    // constructor that normally writes it.
    engine::Prefs::Current().SetInt(PrefKeys::kNoAds, 1);
    engine::Log::Info("All your progress lost!");
}
