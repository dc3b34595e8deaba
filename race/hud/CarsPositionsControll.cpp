/*
 * Moves the sliders of the race progress strip. Update retries SetUp until the race manager
 * reports that it is ready, then writes the player's, the rivals' and the ghost's progress each
 * frame. CarsList and ThumbsList are parallel: an entry and its slider share an index, so both
 * lists must be added to and erased from together. A killed rival leaves both lists, and its
 * slider object remains on the strip.
 */
#include "race/hud/CarsPositionsControll.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "race/RaceManager.h"
#include "race/hud/CarsPositionsEnemyHolder.h"
#include "vehicles/rivals/Car2DAIController.h"

#include <algorithm>

namespace grumbold {

namespace {

/// A clone of a slider's object under `parent`, at the template's local position, unscaled.
engine::Slider* CloneSlider(engine::Object& original, engine::Object* parent) {
    engine::Object* clone = original.world().templates().Clone(original, parent);
    if (!clone) return nullptr;
    clone->SetLocalPosition(original.localPosition());
    clone->SetLocalScale({1, 1});
    clone->SetActive(true);
    // The true argument extends the search to inactive children.
    return clone->GetComponentInChildren<engine::Slider>(true);
}

}  // namespace

float RaceProgress(float x, float startPos, float endPos) {
    const float span = endPos - startPos;
    if (span == 0) return x < startPos ? 0.0f : 1.0f;
    // With markers at 10 and 110, x = 30 gives 0.2. A finish to the left works as well, since both
    // differences turn negative: from 100 to 0, x = 75 gives 0.25.
    return std::clamp((x - startPos) / span, 0.0f, 1.0f);
}

float CarsPositionsControll::RawVal(const engine::Object* tr) const {
    return tr ? RaceProgress(tr->position().x, startPos, endPos) : 0.0f;
}

bool CarsPositionsControll::SetUp() {
    auto* race = RaceManager::instance();
    // Returns before anything is changed, so Update can call again next frame without making
    // sliders twice.
    if (!race || !race->setUpDone()) return false;
    rm = race;
    // Without a marker the default stays: 0 for the start, 1 for the finish.
    if (engine::Object* s = world().FindWithTag("Start")) startPos = s->position().x;
    if (engine::Object* f = world().FindWithTag("Finish")) endPos = f->position().x;
    _car = race->car();

    engine::Slider* enemyTemplate = _enemySlider.Get();
    for (const auto& h : race->carTransforms()) {
        engine::Object* t = h.Get();
        // The race's list can hold the player's car and the finish, which must not get a rival's
        // slider.
        if (!t || t == race->car() || t == race->finish() || !enemyTemplate) continue;
        engine::Slider* slider = CloneSlider(enemyTemplate->gameObject(), enemyTemplate->gameObject().parent());
        if (!slider) continue;
        CarsList.push_back({t, t->GetComponent<Car2DAIController>()});
        ThumbsList.emplace_back(slider);
    }
    _ghost = race->ghost.Get();
    if (engine::Object* g = _ghost.Get()) AddGhost(g);
    // The template is hidden last, after the rivals have been cloned from it; CloneSlider switches
    // its copies on itself.
    if (enemyTemplate) enemyTemplate->gameObject().SetActive(false);
    return true;
}

void CarsPositionsControll::AddGhost(engine::Object* t) {
    engine::Slider* player = _progressSlider.Get();
    if (!t || !player) return;
    // The ghost's lane is drawn before the player's and the rivals' sliders.
    engine::Object* lane = gameObject().FindChild("GhostLane");
    // The ghost copies the player's slider, not the rival template, and shares the player's parent
    // if there is no lane.
    engine::Slider* slider = CloneSlider(player->gameObject(), lane ? lane : player->gameObject().parent());
    if (!slider) return;
    engine::Object& clone = slider->gameObject();
    if (auto* holder = clone.GetComponentInChildren<CarsPositionsEnemyHolder>(true))
        if (engine::Object* alive = holder->ObjAlive.Get())
            if (auto* picture = alive->GetComponent<engine::Image>()) picture->color = engine::Color(1, 1, 1, 0.5f);
    if (engine::Object* bar = clone.FindChild("pbr")) bar->SetActive(false);
    // The ghost has no controller, so Killed would report it dead; Update therefore tests for the
    // ghost first.
    CarsList.push_back({t, {}});
    ThumbsList.emplace_back(slider);
}

bool CarsPositionsControll::Killed(const Car& entry) const {
    auto* ai = entry.aicont.Get();
    // A parked rival is switched off by the activation but keeps its controller on and its place.
    if (!ai || ai->gameObject().destroyed() || !ai->enabled()) return true;
    const RaceManagerBase* race = rm.Get();
    // A negative position from the race manager counts as killed, even while the controller is
    // still enabled.
    return race && race->checkPosition(entry.transform.Get()) < 0;
}

void CarsPositionsControll::Update() {
    if (!setUp_) setUp_ = SetUp();
    if (!setUp_) return;
    engine::Slider* player = _progressSlider.Get();
    engine::Object* car = _car.Get();
    if (!car || !player) return;
    player->SetValue(RawVal(car), false);
    // The index moves on only past entries that stay: after erasing index 1, the old entry 2 sits
    // at 1 and is checked next.
    for (std::size_t i = 0; i < CarsList.size() && i < ThumbsList.size();) {
        const Car& entry = CarsList[i];
        engine::Slider* slider = ThumbsList[i].Get();
        // The first test matters when there is no ghost: a rival whose object is gone would
        // otherwise match, null against null, and never be marked dead.
        const bool ghost = _ghost.Get() && entry.transform.Get() == _ghost.Get();
        if (ghost || !Killed(entry)) {
            if (slider) slider->SetValue(RawVal(entry.transform.Get()), false);
            ++i;
            continue;
        }
        if (slider)
            if (auto* holder = slider->gameObject().GetComponentInChildren<CarsPositionsEnemyHolder>(true))
                holder->SetDead();
        // The slider keeps its last value because nothing writes to it from here on. The entry
        // reference is invalid after this erase.
        CarsList.erase(CarsList.begin() + static_cast<std::ptrdiff_t>(i));
        ThumbsList.erase(ThumbsList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace grumbold
