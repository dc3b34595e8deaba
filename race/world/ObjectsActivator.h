#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

#include <vector>

namespace grumbold {

/// Switches level objects on and off by their distance to the camera. The
/// race registers what its scene holds; the distance rule itself comes with
/// the level world, and until then registered objects stay as the scene
/// built them.
class ObjectsActivator : public engine::Component {
public:
    static ObjectsActivator* activator() { return s_activator.Get(); }

    /// The activator on the camera's object, made when missing.
    static ObjectsActivator& Create(engine::Object& camera, float distanceFactor) {
        auto* a = camera.GetComponent<ObjectsActivator>();
        if (!a) a = camera.AddComponent<ObjectsActivator>();
        a->distanceFactor = distanceFactor;
        s_activator = a;
        return *a;
    }
    void SetObjects(const std::vector<engine::Object*>& objects) {
        for (auto* o : objects) objects_.emplace_back(o);
    }
    void SetUntaggedSprites() {}
    void StartActivation() { started_ = true; }
    /// A pickup or object taken out of play for good.
    void DestroyedTransform(engine::Object*) {}
    std::size_t registered() const { return objects_.size(); }

    float distanceFactor = 3;

private:
    static inline engine::Handle<ObjectsActivator> s_activator;
    std::vector<engine::Handle<engine::Object>> objects_;
    bool started_ = false;
};

}  // namespace grumbold
