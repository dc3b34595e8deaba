// Switching the object behind a handle on or off. The screens wire many
// optional parts by handle; one a layout leaves out (a null handle) is
// simply skipped.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace engine {

inline void Show(const Handle<Object>& h, bool on) {
    if (auto* o = h.Get()) o->SetActive(on);
}

template <class C>
void Show(const Handle<C>& h, bool on) {
    if (auto* c = h.Get()) c->gameObject().SetActive(on);
}

inline bool Shown(const Handle<Object>& h) {
    auto* o = h.Get();
    return o && o->activeSelf();
}

template <class C>
bool Shown(const Handle<C>& h) {
    auto* c = h.Get();
    return c && c->gameObject().activeSelf();
}

}  // namespace engine
