/*
 * Keeps the aim marker over the reported screen point, adding one step of a small wobble with each
 * report; a report of (0, 0) hides it.
 */
#include "race/hud/Target.h"

#include "engine/scene/Object.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/UILayout.h"

namespace grumbold {

namespace {
// The marker sits a little below the rival's origin, round its body.
const engine::Vec2 kBelowTarget{0, 15};
}  // namespace

void Target::Start() {
    // The callback holds a handle, not `this`, so a report finding the marker gone does nothing.
    engine::Handle<Target> self(this);
    subscription_ = Car2DWeaponModuleBase::SubscribeTarget([self](engine::Vec2 p) {
        if (auto* t = self.Get()) t->TargetDirect(p);
    });
    sprit = gameObject().GetComponent<engine::Image>();
}

void Target::OnDestroy() { subscription_.Reset(); }

void Target::TargetDirect(engine::Vec2 screen) {
    engine::Image* picture = sprit.Get();
    if (!picture) return;
    if (screen.x == 0 && screen.y == 0) {
        picture->SetEnabled(false);
        return;
    }
    picture->SetEnabled(true);
    engine::Object* parent = gameObject().parent();
    if (!parent) return;
    buf = engine::UILayout::ScreenToLocal(*parent, screen + kBelowTarget);
    gameObject().SetLocalPosition(buf);
    Anim();
}

void Target::Anim() {
    gameObject().SetLocalPosition(buf + engine::Vec2{offsetX, offsetY} * kHudUnit);
    offsetX += d;
    offsetY += r;
    // Each axis turns back just past 0.06, about 4.3 canvas units; the unequal steps take about 50
    // and 38 reports to get there.
    if (offsetX > max || offsetX < -max) d = -d;
    if (offsetY > max || offsetY < -max) r = -r;
}

}  // namespace grumbold
