#pragma once
// Whether a window opened over a screen is really in front of it: drawn
// over every widget of the screen, and a tap at the centre of each of its
// buttons taken by that button, not by anything behind it.
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/layout/UILayout.h"
#include "engine/ui/UISystem.h"

#include <string>
#include <vector>

namespace testing_support {

inline bool IsUnder(const engine::Object* o, const engine::Object& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

/// What would take a click at `at`: the nearest click handler at or above
/// the topmost touchable widget there, as the widgets' service routes it.
inline const engine::Component* ClickTakerAt(engine::World& world, const engine::UISystem& ui, engine::Vec2 at) {
    for (engine::Object* o = ui.Raycast(world, at); o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<engine::IPointerClickHandler*>(c.get())) return c.get();
    return nullptr;
}

/// The shown buttons of `window` that a tap at their centre does not reach,
/// each with what takes the tap instead; empty when all are reached.
/// `shown` is the number of buttons looked at.
inline std::vector<std::string> ButtonsNotReached(engine::World& world, const engine::UISystem& ui,
                                                  const engine::Object& window, int* shown = nullptr) {
    std::vector<std::string> faults;
    int count = 0;
    for (auto* button : window.GetComponentsInChildren<engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->interactable) continue;
        ++count;
        const engine::Vec2 at = engine::UILayout::ScreenBounds(button->gameObject()).center();
        const engine::Component* taker = ClickTakerAt(world, ui, at);
        if (taker == button) continue;
        faults.push_back(button->gameObject().name() + " at " + std::to_string(int(at.x)) + "," +
                         std::to_string(int(at.y)) + " goes to " + (taker ? taker->gameObject().name() : "nothing"));
    }
    if (shown) *shown = count;
    return faults;
}

/// The widgets drawn over `window` that do not belong to it; empty when it
/// is in front of everything.
inline std::vector<std::string> DrawnOver(engine::World& world, const engine::UISystem& ui,
                                          const engine::Object& window) {
    std::vector<std::string> over;
    bool windowSeen = false;
    for (const auto& layer : ui.CollectLayers(world))
        for (const auto& e : layer.elements) {
            const engine::Graphic* g = e.graphic.Get();
            if (!g) continue;
            if (IsUnder(&g->gameObject(), window)) windowSeen = true;
            else if (windowSeen) over.push_back(g->gameObject().name());
        }
    return over;
}

}  // namespace testing_support
