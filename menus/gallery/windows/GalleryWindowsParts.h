#pragma once
// Small hands for the gallery windows' parts, all of which may be missing
// from a scene: show or hide, wire a click, set a text.
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <functional>
#include <string>

namespace gallery_parts {

inline void Show(const engine::Handle<engine::Object>& h, bool on) {
    if (auto* o = h.Get()) o->SetActive(on);
}
inline void Show(const engine::Handle<engine::Button>& h, bool on) {
    if (auto* b = h.Get()) b->gameObject().SetActive(on);
}
inline bool Shown(const engine::Handle<engine::Object>& h) { return h.Get() && h->activeSelf(); }
inline void Wire(const engine::Handle<engine::Button>& h, engine::Component* owner, std::function<void()> f) {
    if (auto* b = h.Get()) b->onClick.Add(owner, std::move(f));
}
inline void SetText(const engine::Handle<engine::Text>& h, const std::string& text) {
    if (auto* t = h.Get()) t->text = text;
}

}  // namespace gallery_parts
