#pragma once
#include "engine/physics/Physics.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "race/pools/PoolBase.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Object;
class SpriteRenderer;
class Templates;
}  // namespace engine

namespace grumbold {

class Shadow;

/// A fixed set of blob shadows laid on the ground under the objects that
/// want one and are switched on. Shadows are recycled, never made or
/// destroyed during a race.
class ShadowPool : public PoolBase {
public:
    /// The ground the two rays under a caster found, and when.
    struct GroundUnder {
        engine::Vec2 at;  ///< where the caster was
        std::optional<engine::Vec2> left, right;
        std::uint64_t shapesVersion = 0;
        /// The caster's transform version when it was at `at`.
        std::uint64_t casterVersion = 0;
        bool known = false;
    };

    /// One pooled shadow.
    struct ShadowObject {
        engine::Handle<engine::Object> transform;  ///< the object casting it
        engine::Handle<engine::Object> shadow;
        engine::Handle<engine::SpriteRenderer> sprite;
        bool active = false;
        float size = 1;
        GroundUnder ground;
        /// Laid from `ground` as it stands: the shadow's transformVersion and alpha then.
        bool laid = false;
        std::uint64_t laidVersion = 0;
        float laidAlpha = 0;
        void Enable();
        void Disable();
    };

    static constexpr int kShadows = 100;

    /// The scene's pool, made on first use.
    static ShadowPool* instance();
    /// The scene's pool if there is one.
    static ShadowPool* existing() { return s_instance.Get(); }

    /// The template "Shadow": a dark blob on the ground, switched off.
    static void RegisterTemplate(engine::Templates& templates);
    void Init(int count);
    engine::Object* GetShadow();
    /// The object wants a shadow of that size from when it is next switched on.
    static void Add(engine::Object* transform, float size);
    /// A free shadow for the object, or none when all are handed out. An
    /// object that already holds one keeps it.
    engine::Object* CastShadow(engine::Object* transform, float size);
    /// Gives the object's shadow back, if it holds one.
    void Release(const engine::Object* transform);
    /// Drops the requests of objects with no ground within maxHeight below.
    static void DisableHighObjects(float maxHeight);
    /// Drops the requests of size minSize or less.
    static void DisableSizeLess(float minSize);
    static void StartShadows();

    void Update() override;
    void OnDestroy() override;

    std::size_t handedOut() const { return objectsWithShadow.size(); }
    std::size_t freeShadows() const { return shadowStack.size(); }
    std::size_t requests() const { return allObjects.size(); }

    std::vector<engine::Handle<Shadow>> allObjects;
    std::vector<ShadowObject> objectsWithShadow;
    std::vector<ShadowObject> shadowStack;
    bool isStarted = false;
    engine::LayerMask layerCast = 0;

private:
    void DropOffCasters();
    /// Casts the rays under every caster that moved and lays its shadow.
    void Lay();
    bool hooked_ = false;
    bool unlaid_ = false;  // casters may have moved since the shadows were last laid

    void FreeAt(std::size_t i);

    static inline engine::Handle<ShadowPool> s_instance;
};

}  // namespace grumbold
