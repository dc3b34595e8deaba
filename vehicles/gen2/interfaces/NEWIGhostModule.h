#pragma once
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

/// The second-generation ghost module interface, in slot order. `Init`
/// takes the car's wheels and body, the record key "<pack>_<level>_<car>"
/// and the recorded car's look (upgrade levels, the ram levels one a slot,
/// decal and colour), as the ghost record's header holds it.
class NEWIGhostModule {
public:
    virtual ~NEWIGhostModule() = default;
    virtual void Init(const std::vector<engine::Object*>& wheels, engine::Object* body, const std::string& recordName,
                      int engine, int turbo, int bodyLevel, int wheelsLevel, int AbsorsType,
                      const std::vector<int>& TuningType, int PaintType, int color) = 0;
    virtual void SaveRecord() = 0;
};

}  // namespace grumbold
