#pragma once
#include "engine/math/Vec2.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class World;
class Object;

/// Object templates by name ("Car_Player_0", "CanvasHUD", "Coin" ...): a
/// builder that creates a root object with its children and components.
class Templates {
public:
    using Builder = std::function<Object*(World&)>;

    explicit Templates(World& world) : world_(world) {}

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;

    /// Builds the template at a pose, under a parent when given. The
    /// components Awake once the whole tree exists. Logs and returns nullptr
    /// for an unknown name.
    Object* Instantiate(const std::string& name, Vec2 position = {}, float rotation = 0,
                        Object* parent = nullptr);
    /// A new copy of the template the original came from, at the original's
    /// pose and with its name and active flag.
    Object* Clone(const Object& original, Object* parent = nullptr);

private:
    World& world_;
    std::map<std::string, Builder> builders_;
};

}  // namespace engine
