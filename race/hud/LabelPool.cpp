/*
 * Hands out bonus-message labels from a list built up front, and passes gauge values on to the
 * HUD's images and texts. Init has to run first: it lists copies of one template with their
 * animation and text, and GetLabelObject then searches that list without making new ones. A
 * label's root being off is what marks it free.
 */
#include "race/hud/LabelPool.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace grumbold {

namespace {
constexpr const char* kTemplate = "BonusMessage";
}

// Makes the pool on first use, and again once the handle has emptied; null only while there is no
// current world.
LabelPool* LabelPool::instance() {
    if (auto* live = p_instance.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    auto* root = world->CreateObject("LabelPool");
    auto* pool = root->AddComponent<LabelPool>();
    pool->CreatePool(root);
    p_instance = pool;
    return pool;
}

engine::Object* LabelPool::Init(int count) {
    auto* pool = instance();
    if (!pool) return nullptr;
    pool->Add(kTemplate, 20);
    for (int i = 0; i < count; ++i) {
        engine::Object* copy = pool->GetObject(kTemplate);
        if (!copy) break;
        LabelObject entry;
        entry.transform = copy;
        entry.animation = copy->GetComponentInChildren<engine::Animation>(true);
        entry.label = copy->GetComponentInChildren<engine::Text>(true);
        copy->SetActive(true);  // so the next request takes another
        pool->labelList.push_back(entry);
    }
    // Goes over the whole list, so a repeated Init also hides the labels then on screen.
    for (auto& l : pool->labelList)
        if (auto* o = l.transform.Get()) o->SetActive(false);
    return pool->poolObject.Get();
}

// The label comes back still hidden: the caller has to switch its root on, or the next call finds
// the same one. The pointer leads into labelList, whose storage a later Init can move.
LabelPool::LabelObject* LabelPool::GetLabelObject() {
    auto* pool = instance();
    if (!pool) return nullptr;
    for (auto& l : pool->labelList)
        if (auto* o = l.transform.Get(); o && !o->activeSelf()) return &l;
    engine::Log::Warning("No free labels!!!");
    return nullptr;
}

void LabelPool::OnDestroy() {
    // Only the registered pool clears the handle, so an older one going away leaves its successor
    // in place.
    if (p_instance.Get() == this) p_instance.Reset();
}

void LablesControll::ChangeHealthLable(float m) {
    if (auto* o = HealthSlider.Get())
        if (auto* img = o->GetComponent<engine::Image>()) img->fillAmount = m;
}

void LablesControll::ChangeHTurboLable(float m) {
    for (auto& h : TurboSlider)
        if (auto* o = h.Get())
            if (auto* img = o->GetComponent<engine::Image>()) img->fillAmount = m;
}

void LablesControll::ChangeRocketsLable(float m) {
    // The cast drops the fraction: 2.9 shows as 2.
    const std::string text = std::to_string(static_cast<int>(m));
    for (auto& h : RocketsLable)
        if (auto* o = h.Get())
            if (auto* t = o->GetComponent<engine::Text>()) t->text = text;
}

void LablesControll::RocketLableIsActive(bool isActive) {
    for (auto& h : RocketsLable)
        if (auto* o = h.Get()) o->SetActive(isActive);
}

void LablesControll::ImgAdsIsActive(bool isActive) {
    for (auto& h : ImgAds)
        if (auto* o = h.Get()) o->SetActive(isActive);
}

void LablesControll::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

}  // namespace grumbold
