#include "menus/gallery/map/CellContainer.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Tween.h"

#include <cmath>

namespace {

void Show(const engine::Handle<engine::Object>& o, bool on) {
    if (auto* obj = o.Get()) obj->SetActive(on);
}

void MissingLayer() { engine::Log::Error("Not all object all references!!!"); }

}  // namespace

void CellContainer::Awake() {
    if (auto* avatar = avatarFB.Get()) avatarDefaultPositionY = avatar->gameObject().localPosition().y;
}

void CellContainer::SetActive(bool on) { Show(active, on); }

std::vector<engine::Handle<engine::Object>> CellContainer::ObjectsForAnimation() const {
    std::vector<engine::Handle<engine::Object>> out;
    for (const auto* layer : {&opened, &active})
        if (layer->Get()) out.push_back(*layer);
    return out;
}

void CellContainer::SetState(bool isLocked, bool isComplete, bool hasStar, bool hasCup) {
    if (opened.Get() && complete.Get()) Show(opened, !isLocked);
    else MissingLayer();
    const struct {
        const engine::Handle<engine::Object>* layer;
        bool on;
    } layers[] = {{&locked, isLocked}, {&complete, isComplete}, {&star, hasStar}, {&cup, hasCup}};
    for (const auto& l : layers) {
        if (l.layer->Get()) Show(*l.layer, l.on);
        else MissingLayer();
    }
    // The avatar stands on a complete cell and a little lower on the others.
    auto* avatar = avatarFB.Get();
    auto* done = complete.Get();
    if (!avatar || !done) {
        MissingLayer();
        return;
    }
    const float x = avatar->gameObject().localPosition().x;
    avatar->gameObject().SetLocalPosition(
        {x, done->activeSelf() ? avatarDefaultPositionY : avatarDefaultPositionY - 20});
}

void CellContainer::OnPointerDown(const engine::PointerEventData& e) {
    Press(true);
    posX = e.position.x / (e.scale > 0 ? e.scale : 1);
}

void CellContainer::OnPointerUp(const engine::PointerEventData& e) {
    Press(false);
    // The map takes a drag from the cell with a release of its own: that is
    // no tap, however little the finger moved across.
    if (e.dragging) return;
    const float x = e.position.x / (e.scale > 0 ? e.scale : 1);
    if (std::fabs(posX - x) <= kTapSlack) StartRoutine(ru(Pack(), Level()));
}

engine::Routine CellContainer::ru(int pack, int level) {
    // With the game's time stopped (a screen reached straight from a paused
    // race) the wait runs on the real clock, so the map does not freeze.
    if (world().time().timeScale > 0) co_await engine::WaitSeconds(kClickDelay);
    else co_await engine::WaitRealSeconds(kClickDelay);
    if (click) click(pack, level);
}

void CellContainer::Press(bool pressed) {
    if (!enabled()) return;
    if (!mStarted) {
        if (!scaleTarget.Get()) scaleTarget = &gameObject();
        mScale = scaleTarget->localScale();
        mStarted = true;
    }
    auto* target = scaleTarget.Get();
    if (!target) return;
    const engine::Vec2 to = pressed ? engine::Vec2{mScale.x * pressedScale.x, mScale.y * pressedScale.y} : mScale;
    auto* tween = engine::TweenScale::Begin(*target, scaleDuration, to);
    tween->ease = engine::Ease::EaseInOut;
}
