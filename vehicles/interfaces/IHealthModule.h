#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

/// Element-state report: element number, its health in percent of its maximum.
using ElementStateAction = std::function<void(std::uint8_t, float)>;

/// The health module interface: damage elements built from the car's parts.
class IHealthModule {
public:
    virtual ~IHealthModule() = default;
    virtual void Init(ElementStateAction action, const std::vector<engine::Object*>& parts, int lev) = 0;
    virtual void UpdateModuleValue(float hpsetings) = 0;
    virtual void IncreaseHealth(float addhealth) = 0;
};

}  // namespace grumbold
