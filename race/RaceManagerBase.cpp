#include "race/RaceManagerBase.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace grumbold {

bool RaceManagerBase::PositionComparer::operator()(const Transform& a, const Transform& b) const {
    return a.Get()->position().x > b.Get()->position().x;
}

void RaceManagerBase::Init(engine::Object* tCar, engine::Object* tFinish, const std::vector<engine::Object*>& tCars) {
    p_car = tCar;
    p_finish = tFinish;
    for (auto* t : tCars) {
        p_carTransforms.emplace_back(t);
        ++p_totalCars;
    }
    p_carTransforms.emplace_back(tFinish);
    p_carTransforms.emplace_back(tCar);
    ++p_totalCars;
}

bool RaceManagerBase::NullTransform(const Transform& t) { return !t.Get() || t.Get()->destroyed(); }

void RaceManagerBase::StartRace() { p_isStarted = true; }

void RaceManagerBase::Update() {
    if (!p_isStarted) return;
    p_timeElapsed += static_cast<float>(world().time().deltaTime);
    checkPosition();
}

void RaceManagerBase::checkPosition(bool) {
    // Nothing to rank before Init (a race that was never set up).
    if (p_carTransforms.empty() && !p_finish.Get()) return;
    const auto before = p_carTransforms.size();
    std::erase_if(p_carTransforms, NullTransform);
    if (p_carTransforms.size() != before && NullTransform(p_car)) p_position = 0;

    // Stable, so cars level with each other keep their order run to run.
    std::stable_sort(p_carTransforms.begin(), p_carTransforms.end(), posComparer);
    // Through a const view: the index lookup, not this overload taking a flag.
    const RaceManagerBase& ranked = *this;
    const int i = ranked.checkPosition(car());
    const int finishIndex = ranked.checkPosition(finish());
    if (i < 0) {
        if (i != p_position) OnLose();
        return;
    }
    // The finish is looked at before the unchanged place: a rival overtaking
    // the player as both cross in the same frame leaves the index where it
    // was, and the race must still end. The final place is then the count
    // of cars ahead of the player, plus one.
    if (i < finishIndex) {
        p_position = i + 1;
        OnFinish();
        return;
    }
    if (i == p_position) return;
    p_position = i;
    OnPositionChanged();
}

int RaceManagerBase::checkPosition(const engine::Object* t, bool) const {
    if (!t) return -1;
    for (std::size_t i = 0; i < p_carTransforms.size(); ++i)
        if (p_carTransforms[i].Get() == t) return static_cast<int>(i);
    return -1;
}

void RaceManagerBase::OnLose() { p_isStarted = false; }
void RaceManagerBase::OnFinish() { p_isStarted = false; }

void RaceManagerBase::RemoveFromRanking(const engine::Object* t) {
    std::erase_if(p_carTransforms, [t](const Transform& h) { return h.Get() == t; });
}

}  // namespace grumbold
