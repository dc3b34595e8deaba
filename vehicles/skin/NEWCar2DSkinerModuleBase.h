#pragma once
#include "engine/render/Color.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

using SpriteRef = engine::Handle<engine::SpriteRenderer>;

/// Base of the player car's skin: the part classes whose looks are set by
/// rewriting the tails of sprite names, and the whole-car render operations.
class NEWCar2DSkinerModuleBase : public engine::Component {
public:
    /// A layered body: pieces 0 up to the level are shown.
    struct Body {
        std::vector<SpriteRef> BodySprites;
        void SetSprite(int bodytipe);
        void SetBodyColor(engine::Color color);
        void CheckBodyDetail(std::uint8_t index, std::uint8_t rate);
        void DestroyElement(engine::Object& object);
        static std::uint8_t GetDegreeDamage(std::uint8_t p);
    };
    struct Wheels {
        std::vector<SpriteRef> WheelsSprites;
        /// Every wheel: the last 3 characters become the level and ".0".
        void SetSprite(int wheelstype);
    };
    struct Turbo {
        SpriteRef TurboSprite;
        void SetSprite(int turbotype);
    };
    struct Engine {
        SpriteRef EngineSprite;
        void SetSprite(int enginestype);
    };
    struct Rendering {
        /// Ghost look: half-transparent white, drawn behind, no physics.
        static void GhostAlpha(engine::Object* root);
        static void SetSortingLayer(engine::Object* root, const std::string& sort);
        static void SetLayerDepth(engine::Object* root, int sort);
        /// The sprite's last character set to num, when the collection has
        /// that sprite and it is not already shown.
        static void ChangeDefoultSprite(engine::SpriteRenderer* sprite, int num);
    };
};

}  // namespace grumbold
