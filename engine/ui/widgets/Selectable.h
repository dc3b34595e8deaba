#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace engine {

/// The base of every control the player presses: how it looks while normal,
/// pressed or disabled (a tint of its target graphic, or another sprite) and
/// whether it takes input (its own flag and the canvas groups above it).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normal = Color::White();
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float fadeDuration = 0.1f;  ///< real seconds
    };
    /// Sprites of an Image target for the sprite-swap transition ("" keeps the normal one).
    struct SpriteState {
        std::string highlighted, pressed, disabled;
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState sprites;
    /// The graphic that shows the state; the object's own when unset.
    Handle<Graphic> targetGraphic;

    bool IsInteractable() const;
    State currentState() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    void ApplyState(bool instant);
    Graphic* Target();

private:
    bool pressed_ = false;
    bool hovered_ = false;
    State shown_ = State::Normal;
    bool shownOnce_ = false;
};

}  // namespace engine
