#pragma once
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

/// A name-keyed pool: per template name, instances that are switched off
/// while free. It hands out a free one and grows by one fresh copy of the
/// template when all are in use.
class PoolBase : public engine::Component {
public:
    using Instances = std::vector<engine::Handle<engine::Object>>;

    engine::Handle<engine::Object> poolObject;

    void CreatePool(engine::Object* root);
    /// `count` switched-off copies of the template under "_<name>".
    void Add(const std::string& name, int count);
    engine::Object* LoadObject(const std::string& name, engine::Object* group);
    /// A free instance, or none for an unknown name. Grows by one when every
    /// instance is in use.
    engine::Object* GetObject(const std::string& name);
    const Instances* allObjectsWithName(const std::string& name) const;

    virtual engine::Object* spawnAtPoint(const std::string& name, engine::Vec2 position);
    virtual engine::Object* spawnAtPoint(engine::Object* object, engine::Vec2 position);
    virtual engine::Object* spawnAtPoint(const std::string& name, engine::Object* transform);
    virtual engine::Object* spawnAtPoint(engine::Object* object, engine::Object* transform);

    /// Copies the followed object's position every frame while the moving
    /// one is on; ends when either is gone or the moving one switches off.
    engine::Routine duplicatePosition(engine::Handle<engine::Object> moving, engine::Handle<engine::Object> followed);

private:
    struct Group {
        engine::Handle<engine::Object> object;
        Instances instances;
    };
    engine::Object* Take(const std::string& name, Group& group);
    std::map<std::string, Group> objects;
    engine::Random random_{1};
};

}  // namespace grumbold
