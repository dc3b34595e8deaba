#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace grumbold {

class IItemBase;

/// A store of rockets of its own, for a launcher that does not keep one:
/// 25 copies of "Rocket_Prefab" under a "Storage" object, switched off
/// while free, all with the pool's flight values, damage and sprite. It
/// lives with its scene; the race's weapons keep their own stores.
class RocketsPool : public engine::Component {
public:
    static constexpr int kStoreSize = 25;

    /// The scene's pool; made on an object "RocketPool" when there is none.
    static RocketsPool* instance();

    float FlyTime = 10;
    float AngularSpeed = 1;
    float Speed = 100;
    std::string SpriteName = "game_rocket1";
    float Damage = 50;
    std::vector<engine::Handle<engine::Component>> Storage;  ///< the rockets' IItemBase parts
    bool Inited = false;

    /// Takes the five values and builds the store (once: a later call only
    /// hands the new values to the rockets already made).
    void Init(float flyTime, float angularSpeed, float speed, float damage, const std::string& spriteName);
    /// The body of the first free rocket; none when every one is in flight or before Init.
    engine::Rigidbody* GetRocket() const;
    /// The bodies of every free rocket; none before Init.
    std::optional<std::vector<engine::Rigidbody*>> GetRockets() const;
    /// Gives every stored rocket the pool's damage and sprite.
    void UpdateModuleValues();
    /// Shows the sprite of that name when the sprite's collection holds it.
    static void SetSprite(const std::string& name, engine::SpriteRenderer* sprite);

    void OnDestroy() override;

private:
    static IItemBase* Item(const engine::Handle<engine::Component>& h);
    void Apply(IItemBase& item) const;

    static inline engine::Handle<RocketsPool> s_instance;
};

}  // namespace grumbold
