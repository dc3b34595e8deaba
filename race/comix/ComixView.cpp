/*
 * Pages through the comic and then leaves for the race. Start shows the first picture with the
 * same MoveNext that taps use, so currentFrame is the index of the next picture, not of the
 * visible one. The step past the last picture starts LoadNext, which waits, plays the engine
 * sound, asks for an advert and changes scene.
 */
#include "race/comix/ComixView.h"

#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "core/game/SceneRoad.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/animation/Animator.h"
#include "services/ads/AdsManager.h"

namespace grumbold {

void ComixView::Start() {
    Audio::PlayBackgroundMusic("music_interface");
    MoveNext();
}

// With four pictures, calls 1 to 4 show pictures 0 to 3, call 5 hides picture 3 and starts the
// leave, and call 6 finds currentFrame at 5 and just counts on.
void ComixView::MoveNext() {
    const int n = static_cast<int>(images.size());
    const int c = currentFrame;
    if (c < n) {
        if (auto* picture = images[static_cast<std::size_t>(c)].Get()) picture->SetActive(true);
    } else if (c == n) {
        leaving_ = true;
        StartRoutine(LoadNext());
    }
    if (c <= n && c > 0)
        if (auto* previous = images[static_cast<std::size_t>(c - 1)].Get())
            if (auto* animator = previous->GetComponent<engine::Animator>()) animator->SetTrigger("Hide");
    // Grows past the end too, so that later taps do nothing.
    currentFrame = c + 1;
}

void ComixView::OnBtnNextClick() { MoveNext(); }

void ComixView::OnBtnPushAudio() { Audio::PlayAsync("btn_push"); }

engine::Routine ComixView::LoadNext() {
    co_await engine::WaitSeconds(WaitTime);
    // A sound that is still playing is left to finish rather than started over itself.
    if (!Audio::IsSoundPlaying("car_gas")) Audio::Play("car_gas");
    auto* gm = GameManager::instance();
    if (gm) gm->preloaderSceneName("Preloader");
    // The advertising service may be gone (or never made): the race starts all the same.
    if (auto* ads = Ornis::src::AdsManager::Instance()) ads->ShowIntertitial();
    else engine::Log::Warning("intro comic: no advertising service; the race starts without an interstitial");
    SceneRoad::Leave("1_1", true, [] {
        auto& levels = ProgressManager::instance().levels();
        levels.activePack = 1;
        levels.activeLevel = 1;
    });
}

}  // namespace grumbold
