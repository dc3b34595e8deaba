/*
 * Keeps the closing mark on a window's root and finds it by climbing from any object inside the
 * window.
 */
#include "engine/ui/ClosingWindow.h"

#include "engine/scene/Object.h"

namespace engine {

void ClosingWindow::Set(Object& window, bool closing) {
    auto* mark = window.GetComponent<ClosingWindow>();
    if (!mark) {
        if (!closing) return;
        mark = window.AddComponent<ClosingWindow>();
    }
    // An inactive window stays unmarked: OnDisable has already passed and could not clear the
    // mark.
    mark->closing_ = closing && window.activeInHierarchy();
}

bool ClosingWindow::At(const Object& o) {
    for (const Object* at = &o; at; at = at->parent())
        if (auto* mark = at->GetComponent<ClosingWindow>(); mark && mark->closing_ && mark->isActiveAndEnabled())
            return true;
    return false;
}

}  // namespace engine
