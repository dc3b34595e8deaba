/*
 * Runs the revive offer as a small state machine. StartWindow opens it and starts timer, which
 * counts down and ends in Close, where the race is told of the death. Click leaves the countdown
 * instead and asks for a video under a new request number, with VideoAnswerWatch running beside
 * it; whichever answers first goes through OnVideoAnswer. open_ and videoRequest_ are never set
 * together, and each road clears its own mark before it acts, so a second call finds nothing to
 * do.
 */
#include "race/windows/ReviveControllerForUI.h"

#include "core/game/GameManager.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "race/RaceManager.h"
#include "race/windows/CanvasWindows.h"

#include <cmath>
#include <cstdio>

namespace grumbold {

namespace {

bool PauseWindowUp() {
    auto* gm = GameManager::existing();
    // Having no game manager counts as not paused.
    return gm && gm->currentState == gameState::Pause;
}

void Trace(const char* what) { engine::Trace::Emit("revive", what); }

}  // namespace

std::string ReviveTimerText(float remaining) {
    // The negated test also catches NaN, which a plain "remaining < 0" would let through to the
    // casts.
    if (!(remaining > 0)) remaining = 0;
    const int seconds = static_cast<int>(remaining);
    // For 4.25 the whole part is 4 and the rest gives 25, so the text is 00:04:25. The fixed 0
    // before the seconds expects fewer than ten of them, as with the default TimeToDie of 5.
    const int hundredths = static_cast<int>((remaining - static_cast<float>(seconds)) * 100);
    char text[32];
    std::snprintf(text, sizeof text, "00:0%d:%02d", seconds, hundredths);
    return text;
}

float ReviveCountdownStep(double scaledDelta, double unscaledDelta, double timeScale, bool paused) {
    if (paused) return 0;
    return static_cast<float>(timeScale > 0 ? scaledDelta : unscaledDelta);
}

ReviveControllerForUI* ReviveControllerForUI::existing() {
    auto* world = engine::World::Current();
    return world ? world->FindObjectOfType<ReviveControllerForUI>(true) : nullptr;
}

ReviveControllerForUI* ReviveControllerForUI::instance() {
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    if (auto* found = world->FindObjectOfType<ReviveControllerForUI>(true)) return found;
    // The window lives on the race windows overlay, made on its first use.
    if (!CanvasWindows::instance()) return nullptr;
    // Searched again because the overlay, not this method, is what brings the controller; the
    // result is null if it brought none.
    return world->FindObjectOfType<ReviveControllerForUI>(true);
}

void ReviveControllerForUI::OnEnable() {
    // The click handlers hold a handle instead of this, and look the controller up at each click.
    engine::Handle<ReviveControllerForUI> self(this);
    if (auto* b = _close.Get()) closeClick_ = b->onClick.Add([self] {
            if (auto* r = self.Get()) r->Close();
        });
    if (auto* b = _video.Get()) videoClick_ = b->onClick.Add([self] {
            if (auto* r = self.Get()) r->Click();
        });
}

void ReviveControllerForUI::OnDisable() {
    if (auto* b = _close.Get()) b->onClick.Remove(closeClick_);
    if (auto* b = _video.Get()) b->onClick.Remove(videoClick_);
    closeClick_ = videoClick_ = 0;
}

void ReviveControllerForUI::StartWindow() {
    // One offer at a time: a second opening would report a second death.
    if (open_ || awaitingVideo()) return;
    // Set before the timer starts, since Close does nothing while open_ is false.
    open_ = true;
    if (auto* o = Window.Get()) o->SetActive(true);
    Trace("offered");
    TimerCorut = StartRoutine(timer());
}

engine::Routine ReviveControllerForUI::timer() {
    float remaining = TimeToDie;
    for (;;) {
        // Tested at the top, a frame after the figure ran out, so 00:00:00 is drawn once before
        // the window closes.
        if (remaining <= 0) {
            // This routine is ending: Close must not stop it from inside.
            TimerCorut = 0;
            Close();
            co_return;
        }
        const auto& t = world().time();
        const bool paused = PauseWindowUp();
        // The pause window's board is see-through: the offer steps aside under it.
        if (auto* o = Window.Get()) o->SetActive(!paused);
        remaining -= ReviveCountdownStep(t.deltaTime, t.unscaledDeltaTime, t.timeScale, paused);
        // With 2 of 5 seconds left the bar stands at 0.4. The last step may take remaining below
        // 0, hence the floor, and a TimeToDie of 0 gives an empty bar instead of a division by
        // zero.
        if (auto* fill = Fill.Get()) fill->fillAmount = TimeToDie > 0 ? std::fmax(remaining / TimeToDie, 0.0f) : 0.0f;
        if (auto* text = Text_timer.Get()) text->text = ReviveTimerText(remaining);
        co_await engine::NextFrame();
    }
}

void ReviveControllerForUI::StopCountdown() {
    if (TimerCorut) StopRoutine(TimerCorut);
    TimerCorut = 0;
}

void ReviveControllerForUI::HideWindow() {
    if (auto* o = Window.Get()) o->SetActive(false);
}

void ReviveControllerForUI::Close() {
    if (!open_) return;
    // Cleared before OnDie is called, so a call back into Close from there returns at once and the
    // death is reported once.
    open_ = false;
    StopCountdown();
    HideWindow();
    Trace("declined");
    if (auto* race = RaceManager::instance()) race->OnDie();
}

void ReviveControllerForUI::Dismiss() {
    open_ = false;
    // Request numbers start at 1, so after this neither a pending answer nor the watch can match,
    // and both end without touching the race.
    videoRequest_ = 0;
    StopCountdown();
    HideWindow();
}

void ReviveControllerForUI::Click() {
    if (!open_) return;
    open_ = false;
    StopCountdown();
    auto* race = RaceManager::instance();
    // Set at the click, not at the answer, so it holds even when the video then fails.
    if (race) race->TakeRevive = true;
    HideWindow();
    // A fresh number for each click: a late answer to request 1 is refused while request 2 is
    // waiting.
    const int request = ++requests_;
    // Must be set before the video is asked for, because the answer may come within the call, as
    // it does below when there is no game manager.
    videoRequest_ = request;
    StartRoutine(VideoAnswerWatch(request));
    engine::Handle<ReviveControllerForUI> self(this);
    auto answer = [self, request](bool watched) {
        if (auto* r = self.Get()) r->OnVideoAnswer(request, watched);
    };
    if (auto* gm = GameManager::instance()) gm->ShowVantorVideo(true, answer);
    else answer(false);
}

engine::Routine ReviveControllerForUI::VideoAnswerWatch(int request) {
    co_await engine::WaitRealSeconds(VideoAnswerLimit);
    // An answer, a Dismiss or a newer request has changed the number, so this watch has nothing
    // left to end.
    if (videoRequest_ != request) co_return;
    engine::Log::Warning("revive: the video gave no answer in " + std::to_string(static_cast<int>(VideoAnswerLimit)) +
                         " s; the death is final");
    OnVideoAnswer(request, false);
}

void ReviveControllerForUI::OnVideoAnswer(int request, bool watched) {
    // One answer per request: a late or second answer changes nothing.
    if (request != videoRequest_) return;
    videoRequest_ = 0;
    auto* race = RaceManager::instance();
    // A watched video with no race left takes the lower road, where there is then no one to tell.
    if (watched && race) {
        Trace("taken");
        StartRoutine(race->show());
        return;
    }
    Trace("declined");
    if (race) race->OnDie();
}

ReviveControllerForUI* BuildReviveWindow(engine::World& w, engine::Object* parent) {
    engine::Object* holder = build::Stretch(w, "Revive", parent);
    // Switched on once its links are set, so that enabling binds the buttons.
    holder->SetActive(false);
    engine::Object* window = build::Stretch(w, "ReviveWindow", holder);
    // Only this child is shown and hidden. The controller sits on the holder, which stays active,
    // so the countdown routine can bring the window back after a pause.
    window->SetActive(false);
    auto* revive = holder->AddComponent<ReviveControllerForUI>();
    revive->Window = window;
    build::Dimmer(w, window, 0.45f);
    engine::Object* board = build::Rect(w, "board", window, {0, 0}, {600, 420});
    build::Picture(w, "panel", board, "panel", {0, 0}, {600, 420});
    build::Picture(w, "ribbon", board, "top_bar", {0, 196}, {460, 86});
    build::Label(w, "title", board, "KEEP DRIVING?", {0, 200}, {420, 64}, 40, "ReviveTitle", build::kGold);
    build::Picture(w, "clock", board, "icon_clock", {-190, 64}, {72, 72});
    revive->Text_timer = build::Label(w, "Text_timer", board, ReviveTimerText(revive->TimeToDie), {30, 64},
                                      {340, 90}, 64, "", build::kPale);
    build::Picture(w, "track", board, "row", {0, -34}, {460, 40});
    // Same centre as the track but 8 units smaller each way, which leaves a rim of 4 around the
    // bar.
    auto* fill = build::Picture(w, "Fill", board, "row_highlight", {0, -34}, {452, 32});
    // The filled type is what makes the timer's fillAmount shorten the picture, here along its
    // width.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    revive->Fill = fill;
    auto* video = build::Button(w, "_video", board, "button_blue", {0, -130}, {300, 96}, "REVIVE", "ReviveVideo", 34);
    build::Picture(w, "icon", &video->gameObject(), "icon_video", {-112, 0}, {60, 50});
    revive->_video = video;
    revive->_close = build::Button(w, "_close", board, "button_red", {262, 172}, {72, 72}, "X", "", 36);
    holder->SetActive(true);
    return revive;
}

}  // namespace grumbold
