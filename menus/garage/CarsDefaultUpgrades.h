#pragma once
#include "core/progress/CarUpgrades.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

/// Raises every car's upgrade record to what that car comes with: car 1
/// two levels of wheels, weapons and absorbers and decal 3; cars 2 and 3
/// their top build (level 5 everywhere, all four rams, decal 3); car 4 level
/// 4 everywhere and decal 3 or above. No car keeps a body colour. The car
/// select screen applies it on every refresh.
class CarsDefaultUpgrades : public engine::Component {
public:
    static constexpr const char* kObjectName = "DarDefaults";

    /// The records as last fetched by UpdateSettings.
    std::vector<progress::CarUpgrades> CarUpgrades;

    /// The instance of the loaded scenes; made on the object "DarDefaults"
    /// of the current scene when there is none (it goes with that scene).
    static CarsDefaultUpgrades* instance();
    /// Applies the minimums to the progress store's cars and saves the store.
    void UpdateSettings();
    /// The minimums of car `index` on one record (other indexes are left as they are).
    static void ApplyDefaults(int index, progress::CarUpgrades& car);

    void Start() override { UpdateSettings(); }
    void OnDestroy() override;

private:
    static engine::Handle<CarsDefaultUpgrades> _instance;
};
