// The lost-level booster offer of the race windows: a rewarded video for
// three extra rockets, offered before the countdown; however it closes, the
// end of its closing animation starts the countdown.
#include "race/windows/BoosterOffer.h"

#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "core/time/WorldTimeAPI.h"
#include "engine/log/Trace.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/ClosingWindow.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "menus/framework/dialogs/NoVideoAvailable.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "race/RaceManager.h"
#include "race/hud/InterfaceModel.h"
#include "race/pickups/Boosts.h"
#include "race/windows/CanvasWindows.h"
#include "race/windows/LevelBooster.h"
#include "race/windows/WatchAd_getBoosterAnimator.h"

#include <memory>

namespace grumbold {

namespace {

using VideoAdType = InterfaceModel::VideoAdType;

constexpr int kBoosterRockets = 3;

void Trace(const char* what) { engine::Trace::Emit("booster", what); }

bool InBriefing() {
    auto* gm = GameManager::existing();
    return gm && gm->currentState == gameState::ToDoList;
}

std::shared_ptr<engine::AnimatorController> OfferAnimation() {
    using engine::AnimProperty;
    using Cond = engine::AnimatorController::Condition;
    auto in = std::make_shared<engine::AnimationClip>();
    in->name = "IN";
    in->length = 0.35f;
    in->Curve("board", AnimProperty::ScaleX, {{0, 0.6f}, {0.25f, 1.05f}, {0.35f, 1}});
    in->Curve("board", AnimProperty::ScaleY, {{0, 0.6f}, {0.25f, 1.05f}, {0.35f, 1}});
    in->Curve("", AnimProperty::Alpha, {{0, 0}, {0.2f, 1}});
    in->Event(0.35f, "EndAnimIn");
    auto out = std::make_shared<engine::AnimationClip>();
    out->name = "OUT";
    out->length = 0.25f;
    out->Curve("board", AnimProperty::ScaleX, {{0, 1}, {0.25f, 0.7f}});
    out->Curve("board", AnimProperty::ScaleY, {{0, 1}, {0.25f, 0.7f}});
    out->Curve("", AnimProperty::Alpha, {{0, 1}, {0.25f, 0}});
    out->Event(0.25f, "EndAnimOut");
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState("IN", in).AddState("OUT", out).AddState("Gone", nullptr);
    ctl->defaultState = "IN";
    ctl->AddParameter("OUT", engine::AnimatorController::ParameterType::Trigger);
    ctl->AddTransition({"IN", "OUT", {{Cond::Mode::If, "OUT"}}});
    ctl->AddTransition({"OUT", "Gone", {}, true, 1});
    return ctl;
}

}  // namespace

bool CanvasWindows::OpenBoosterOffer(int pack, int level) {
    auto* animator = watchAdBoosterAnimator.Get();
    if (!animator || animator->gameObject().activeSelf()) return false;
    if (ProgressManager::instance().settings().chalengesStart) return false;
    if (!LevelBooster::IsPreviousLost(pack, level) || !WorldTimeAPI::IsHaveInternet()) return false;
    booster_ = BoosterOffer::Open;
    for (auto* b : {BoosterVideo.Get(), BoosterClose.Get()})
        if (b) b->interactable = true;
    animator->gameObject().SetActive(true);
    animator->Rebind();
    Trace("offered");
    return true;
}

void CanvasWindows::ShowBoosterVideo() {
    // One video per offer, and none once the offer has begun to close.
    if (booster_ != BoosterOffer::Open) return;
    booster_ = BoosterOffer::VideoOut;
    // The video plays over the offer: until it answers, the offer neither
    // asks again nor closes, so the answer is what decides it.
    for (auto* b : {BoosterVideo.Get(), BoosterClose.Get()})
        if (b) b->interactable = false;
    if (auto* model = InterfaceModel::instance()) model->pVideoAd = VideoAdType::Booster;
    engine::Handle<CanvasWindows> self(this);
    auto answer = [self](bool watched) {
        if (auto* w = self.Get()) w->AddBoosterInSeconds(watched);
    };
    if (auto* gm = GameManager::instance()) gm->ShowVantorVideo(false, answer);
    else answer(false);
}

void CanvasWindows::AddBoosterInSeconds(bool a) {
    // An answer after the offer was closed (or a second report of the same
    // video) finds its outcome had: the offer that declined gives nothing.
    if (booster_ != BoosterOffer::Open && booster_ != BoosterOffer::VideoOut) return;
    auto* model = InterfaceModel::instance();
    const bool rockets = a && model && model->pVideoAd == VideoAdType::Booster;
    booster_ = rockets ? BoosterOffer::Taken : BoosterOffer::Declined;
    HideBoosterVideoAd();
    if (!a) return;
    if (rockets) {
        if (auto* race = RaceManager::instance())
            race->AddBoost(static_cast<int>(Boosts::enBoost::Rocket), kBoosterRockets, nullptr);
        Trace("taken");
    }
    if (model) model->pVideoAd = VideoAdType::Default;
    ProgressManager::instance().game().useBoosterVideo = true;
}

void CanvasWindows::VantorVideoIsNotAvailable() {
    auto* model = InterfaceModel::instance();
    if (model && model->pVideoAd == VideoAdType::Booster) {
        engine::Handle<CanvasWindows> self(this);
        NoVideoAvailable::Show([self] {
            if (auto* w = self.Get()) w->HideBoosterVideoAd();
        });
    }
    if (model) model->pVideoAd = VideoAdType::Default;
}

void CanvasWindows::CloseBoosterOffer() {
    if (booster_ == BoosterOffer::VideoOut) return;
    HideBoosterVideoAd();
}

void CanvasWindows::HideBoosterVideoAd() {
    auto* animator = watchAdBoosterAnimator.Get();
    if (!animator || !animator->gameObject().activeSelf()) return;
    // A close from outside the offer (the countdown begun by other means)
    // declines it, even with its video out: that video's answer comes too late.
    if (booster_ == BoosterOffer::Open || booster_ == BoosterOffer::VideoOut) booster_ = BoosterOffer::Declined;
    // Its buttons take no tap while it shrinks away.
    engine::ClosingWindow::Set(animator->gameObject(), true);
    animator->SetTrigger("OUT");
}

void CanvasWindows::HideBoosterWindow() {
    auto* animator = watchAdBoosterAnimator.Get();
    if (!animator || !animator->gameObject().activeSelf()) return;
    animator->gameObject().SetActive(false);
    if (booster_ != BoosterOffer::Taken) Trace("declined");
    booster_ = BoosterOffer::Closed;
    // A close that comes after the race has begun (the pause or result
    // window hiding everything) starts nothing.
    if (!InBriefing()) return;
    if (auto* model = InterfaceModel::instance()) model->OnButtonStartClick();
}

void BuildBoosterOffer(engine::World& w, engine::Object* parent, CanvasWindows& windows) {
    engine::Object* panel = build::Stretch(w, "watchAdBooster", parent);
    panel->SetActive(false);
    build::Dimmer(w, panel, 0.45f);
    engine::Object* board = build::Rect(w, "board", panel, {0, 0}, {620, 400});
    build::Picture(w, "panel", board, "panel", {0, 0}, {620, 400});
    build::Picture(w, "ribbon", board, "top_bar", {0, 186}, {520, 86});
    build::Label(w, "title", board, "LOST LAST TIME?", {0, 190}, {480, 64}, 36, "BoosterTitle", build::kGold);
    for (int i = 0; i < kBoosterRockets; ++i)
        build::Picture(w, "rocket", board, "icon_rocket", {-90.0f + 90.0f * static_cast<float>(i), 70}, {76, 76});
    build::Label(w, "text", board, "Watch a video for three extra rockets", {0, -16}, {520, 60}, 28, "BoosterText");
    auto* video = build::Button(w, "BoosterVideo", board, "button_blue", {0, -118}, {260, 92}, "+3", "BoosterVideo", 38);
    build::Picture(w, "icon", &video->gameObject(), "icon_video", {-84, 0}, {60, 50});
    auto* close = build::Button(w, "BoosterClose", board, "button_red", {272, 162}, {72, 72}, "X", "", 36);
    windows.BoosterVideo = video;
    windows.BoosterClose = close;
    engine::Handle<CanvasWindows> self(&windows);
    video->onClick.Add([self] {
        if (auto* cw = self.Get()) cw->ShowBoosterVideo();
    });
    close->onClick.Add([self] {
        if (auto* cw = self.Get()) cw->CloseBoosterOffer();
    });
    auto* animator = panel->AddComponent<engine::Animator>();
    animator->controller = OfferAnimation();
    // The briefing holds time still: the offer plays on real time.
    animator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    panel->AddComponent<WatchAd_getBoosterAnimator>();
    windows.watchAdBoosterAnimator = animator;
}

}  // namespace grumbold
