#pragma once
#include "engine/scene/Handle.h"
#include "race/RaceManagerBase.h"

#include <string>
#include <vector>

/// Tries the race ranking on its own: the test car against rivals that
/// creep forward, with "Start Race", the time, the place and "Restart" on
/// the debug interface; places, the finish and a loss are logged.
class RaceManagerExample : public grumbold::RaceManagerBase {
public:
    engine::Handle<engine::Object> obj_Start;  ///< not read
    engine::Handle<engine::Object> obj_Finish;
    engine::Handle<engine::Object> obj_Car;
    std::vector<engine::Handle<engine::Object>> obj_enemies;

    void StartRace() override;
    void OnPositionChanged() override;
    void OnLose() override;
    void OnFinish() override;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    /// Whole seconds as "m:ss": 59 s "0:59", 60 s "1:00", 605 s "10:05".
    static std::string TimeText(float seconds);
    /// The cars ranked besides the finish marker.
    int carCount() const { return static_cast<int>(carTransforms().size()) - 1; }
};
