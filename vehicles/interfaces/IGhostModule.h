#pragma once
#include <array>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

/// What a ghost recorder is told about the car it records.
struct GhostCarLook {
    int engineActLev = 0, nitroActLev = 0, armorActLev = 0, activeWheel = 0, activeAbsorber = 0;
    std::array<int, 4> ramSkiner{-1, -1, -1, -1};
    int activeDecal = -1, activeColor = 0;
};

/// The ghost recorder interface: records a car's run into its level's ghost
/// record, or replays one.
class IGhostModule {
public:
    virtual ~IGhostModule() = default;
    virtual void Init(const std::vector<engine::Object*>& wheels, engine::Object& car, const std::string& recordName,
                      const GhostCarLook& look) = 0;
    virtual void SaveRecord() = 0;
    /// True while the car records (the player's car); false once a ghost replays.
    virtual bool isWrite() const = 0;
};

}  // namespace grumbold
