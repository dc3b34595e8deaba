/*
 * Plays the result screen as a chain of coroutines: the awaited ones run in turn, those given to
 * StartRoutine run alongside. ShowResultView handles the first star, then the second, counting the
 * total up after each, and ends by starting three count-ups together. SetCoins takes its numbers
 * from CountUpValues and looks its label up again at each one.
 */
#include "race/windows/ResultView.h"

#include "core/audio/Audio.h"
#include "engine/scene/Object.h"
#include "engine/scene/ShowHandle.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/lite/UILabel.h"

#include <algorithm>
#include <memory>
#include <string>

namespace grumbold {

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kYellow{1, 0.92f, 0.016f, 1};

}  // namespace

std::vector<int> CountUpValues(int prev, int total, int countSteps) {
    // The step comes from total, not from the distance: 100 to 120 in 50 steps moves by 2 and
    // shows 100, 102 and so on to 118, then 120. A total of 30 would give a step of 0 and an
    // endless loop, hence the floor of 1.
    const long long step = std::max<long long>(countSteps == 0 ? 1 : total / countSteps, 1);
    std::vector<int> shown;
    // Wider than int, so that the last addition may pass the int range without overflow.
    long long at = prev;
    for (; at < total; at += step) shown.push_back(static_cast<int>(at));
    // After the loop has run, this holds in every case; it fails only when prev began at or above
    // total + step. From 0 to 0 it shows the single figure 0.
    if (at < static_cast<long long>(total) + step) shown.push_back(total);
    return shown;
}

engine::Object* ResultView::Star(int star) const {
    if (star < 0 || star >= static_cast<int>(stars.size())) return nullptr;
    return stars[static_cast<std::size_t>(star)].Get();
}

engine::Routine ResultView::SetCoins(int prev, int totalCoins, LabelH coinLabel, engine::Color labelColor) {
    // Only the first of count-ups running together starts the sound; the
    // others get no id and must stop nothing, not every sound there is.
    const std::string sound = Audio::Play("game_finish_scoring", 1, false, false);
    const auto values = CountUpValues(prev, totalCoins, countSteps);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (auto* label = coinLabel.Get()) {
            label->text = std::to_string(values[i]);
            label->color = labelColor;
        }
        // There is no wait after the last number, so the sound stops as soon as the final figure
        // is set.
        if (i + 1 < values.size()) co_await engine::WaitRealSeconds(0.01);
    }
    if (!sound.empty()) Audio::Stop(sound);
}

engine::Routine ResultView::SetStars(int star, int coins) {
    Audio::PlayAsync("game_finish_stars");
    engine::Object* mark = Star(star);
    if (!mark) co_return;
    // Star gave an object, so the index is within 0..2, and the other two arrays have the same
    // length.
    const auto i = static_cast<std::size_t>(star);
    mark->SetActive(true);
    Show(particles[i], true);
    RunActor(AnimH(mark->GetComponent<engine::Animation>()), true, nullptr);
    // Not awaited: the star's own coins count up during the one-second wait below, not before it.
    StartRoutine(SetCoins(0, coins, starsCoins[i], kYellow));
    co_await engine::WaitRealSeconds(1);
}

engine::Routine ResultView::ShowResultView(bool first, bool missionWin, int firstPlaceCoins, int missionCoins,
                                           int collCoins, int enemiesCoins) {
    co_await engine::EndOfFrame();
    gameObject().SetActive(true);
    auto hideCoins = [this](std::size_t i) {
        if (auto* label = starsCoins[i].Get()) label->gameObject().SetActive(false);
    };
    if (firstPlaceCoins > 0) {
        co_await SetStars(0, firstPlaceCoins);
        co_await SetCoins(0, firstPlaceCoins, total, kWhite);
    } else {
        // Without coins there is no animation or count-up; the flag alone decides whether the star
        // is seen.
        Show(stars[0], first);
        hideCoins(0);
    }
    if (missionCoins > 0) {
        co_await SetStars(1, missionCoins);
        // The total goes on from the first star's figure: with 50 and 30 coins it counts from 50
        // to 80.
        co_await SetCoins(firstPlaceCoins, firstPlaceCoins + missionCoins, total, kWhite);
    } else {
        Show(stars[1], missionWin);
        hideCoins(1);
    }
    // From here on this sum hides the member array of the same name.
    const int stars = firstPlaceCoins + missionCoins;
    StartRoutine(SetCoins(0, collCoins, collectedCoins, kWhite));
    StartRoutine(SetCoins(0, enemiesCoins, headBounty, kWhite));
    // None of the three is awaited, so this routine ends while they still count. With 80 from the
    // stars, 20 collected and 10 for kills, the total runs from 80 to 110.
    StartRoutine(SetCoins(stars, stars + collCoins + enemiesCoins, total, kWhite));
}

void ResultView::RunActor(const AnimH& animation, bool isForward, const std::function<void()>& callBack) {
    auto* player = animation.Get();
    // Without a player callBack is never called, so a caller must not wait for it when the
    // animation may be gone.
    if (!player) return;
    if (callBack) {
        // One-shot: the handler takes itself off at its first call.
        auto id = std::make_shared<engine::Multicast<const std::string&>::Id>(0);
        // The lambda is built before Add can return its id, so it carries a shared cell that is
        // filled right afterwards.
        AnimH self = animation;
        *id = player->onFinished.Add([self, id, callBack](const std::string&) {
            if (auto* p = self.Get()) p->onFinished.Remove(*id);
            callBack();
        });
    }
    // Playing comes after the handler is in place, so the end of the clip cannot be missed.
    player->Play(player->defaultClip, isForward);
}

void ResultView::RunActor(const std::vector<AnimH>& animations, bool isForward, const std::function<void()>& callBack) {
    // The callback is attached to each animation, so three players make up to three calls, not one
    // at the end of all.
    for (const auto& a : animations) RunActor(a, isForward, callBack);
}

engine::RoutineId ResultView::WaitForRealSeconds(float time) { return StartRoutine(WaitForRealSecondsImpl(time)); }

engine::Routine ResultView::WaitForRealSecondsImpl(float time) { co_await engine::WaitRealSeconds(time); }

}  // namespace grumbold
