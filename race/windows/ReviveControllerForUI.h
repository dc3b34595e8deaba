#pragma once
#include "engine/scene/Component.h"
#include "engine/event/Multicast.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Object;
class Button;
class Text;
class Image;
}  // namespace engine

namespace grumbold {

/// The countdown's text for the seconds left: "00:0S:HH" with S the whole
/// seconds and HH the hundredths (5 s left shows 00:05:00); below 0 it
/// shows 00:00:00.
std::string ReviveTimerText(float remaining);

/// Seconds the revive countdown moves on in a frame. Scaled time, so the
/// pause window halts it; but a time scale of 0 that no pause window holds
/// has nothing to lift it, and there the countdown runs in real time so the
/// window still ends.
float ReviveCountdownStep(double scaledDelta, double unscaledDelta, double timeScale, bool paused);

/// The revive offer after the player's first death: a window with a
/// countdown and a video button. A watched video brings the car back;
/// closing, the countdown's end and a video that fails, is not available or
/// never answers end the race as a final death. Every opening ends in one
/// of the two, once.
class ReviveControllerForUI : public engine::Component {
public:
    engine::Handle<engine::Object> Window;
    engine::Handle<engine::Button> _close, _video;
    engine::Handle<engine::Text> Text_timer;
    engine::Handle<engine::Image> Fill;
    float TimeToDie = 5;
    engine::RoutineId TimerCorut = 0;
    /// Real seconds the video may take to answer before the revive is given up.
    float VideoAnswerLimit = 60;

    /// The race overlay's revive offer; none when the scene has no overlay.
    static ReviveControllerForUI* instance();
    /// The offer if the scene has one; never makes the overlay.
    static ReviveControllerForUI* existing();

    void StartWindow();
    /// The close road: the death is final.
    void Close();
    /// The video road: the revive or the death, by the video's answer.
    void Click();
    engine::Routine timer();
    /// Takes the offer down without a word: the race has ended otherwise.
    void Dismiss();

    /// The window is up and counting.
    bool isOpen() const { return open_; }
    /// A video was asked for and has not answered yet.
    bool awaitingVideo() const { return videoRequest_ != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void StopCountdown();
    void HideWindow();
    void OnVideoAnswer(int request, bool watched);
    engine::Routine VideoAnswerWatch(int request);

    bool open_ = false;
    engine::Multicast<>::Id closeClick_ = 0, videoClick_ = 0;
    int videoRequest_ = 0;  ///< the request that may still answer; 0 for none
    int requests_ = 0;
};

/// The revive window under `parent` (the race windows overlay), hidden,
/// with its controller on an object that stays active.
ReviveControllerForUI* BuildReviveWindow(engine::World& w, engine::Object* parent);

}  // namespace grumbold
