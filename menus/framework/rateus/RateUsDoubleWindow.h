#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"

#include <vector>

class RateUsPointers;

/// The rate window (template "CanvasRateUs"): five stars, the rate button
/// that works once a star is chosen, and the choices rate, later, no and
/// write to us. Every choice but "later" marks the player as asked for good.
class RateUsDoubleWindow : public engine::Component {
public:
    static constexpr const char* kTemplateName = "CanvasRateUs";
    static constexpr const char* kApplicationId = "com.grumbold.trucks";

    /// Has a child "Art" with a child "Trans" carrying an image.
    engine::Handle<engine::Button> btnRate;
    /// Closes the window without an answer: it is offered again.
    engine::Handle<engine::Button> btnClose;
    /// The first star first.
    std::vector<engine::Handle<RateUsPointers>> stars;

    /// Opens the window; an open one is kept rather than a second stacked on
    /// it. None (logged) when the template is missing.
    static RateUsDoubleWindow* Show();
    /// A rate window is open.
    static bool IsOpen();
    /// The open rate window, or none.
    static RateUsDoubleWindow* Current() { return IsOpen() ? open_.Get() : nullptr; }

    /// The touched star and those before it on, the ones after it off; a star
    /// not in the list switches all off.
    void OnStartSelect(RateUsPointers* star);
    /// The rate button works, and its veil is clear, while the first star is on.
    void CheckBtnRate();
    void RateNo();
    void RateLater();
    void RateYes() { OpenStore(); }
    void OpenStore();
    void SendEmail();
    void Close();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CheckAfterAFrame();
    static void SetRated(int value);
    static inline engine::Handle<RateUsDoubleWindow> open_;
};
