#pragma once
// The info indicator's pieces: they carry their fields and do nothing else
// yet; no screen uses them.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

class UIInfo : public engine::Component {};

class UIInfoCanvas : public engine::Component {
public:
    std::string namePrefab;
    float MinY = 0, MaxY = 0;
    engine::Handle<engine::Object> mainCharactor;
    std::vector<engine::Handle<engine::Object>> icons;
    bool inited = false;

    /// The kept car, or else the race's player car, which is then kept.
    engine::Object* MainCharactor();
    void SetOnStart() {}
};

class UIInfoPrefab : public engine::Component {
public:
    engine::Handle<engine::Object> imgIcon;
    engine::Handle<engine::Object> arrow;

    void SetOnStart() {}
};

}  // namespace grumbold
