#include "race/world/shadows/Shadow.h"

#include "race/world/shadows/ShadowPool.h"

namespace grumbold {

void Shadow::OnEnable() { StartRoutine(AskWhenSized()); }

void Shadow::OnDisable() {
    if (auto* pool = ShadowPool::existing()) pool->Release(&gameObject());
    shadow.Reset();
}

engine::Routine Shadow::AskWhenSized() {
    // Added by a caller that sets the size just after.
    while (size == 0) co_await engine::NextFixedStep();
    if (auto* pool = ShadowPool::instance()) shadow = pool->CastShadow(&gameObject(), size);
}

}  // namespace grumbold
