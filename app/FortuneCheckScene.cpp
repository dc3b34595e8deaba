/*
 * Opens the wheel of fortune over a menu screen and keeps a button there to open it again. The
 * start and the button share one opening function, so every opening carries the same traced
 * callback. A component prepares the services first, then refreshes the button's timer label each
 * frame.
 */
#include "app/FortuneCheckScene.h"

#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/widgets/PushBtn.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/fortune/Fortune.h"
#include "menus/rewards/fortune/FortuneView.h"
#include "services/ads/AdsManager.h"

namespace grumbold {
namespace {

// The coins are read when the callback runs, not when the wheel opens, so the trace shows the
// balance at that moment.
void OpenWheel() {
    Fortune::Show([] {
        engine::Trace::Emit("fortune", "callback " + std::to_string(ProgressManager::instance().game().currency));
    });
}

class FortuneCheck : public engine::Component {
public:
    engine::Handle<engine::Text> timer;

    void Start() override {
        // What the start-up makes in the game: the manager and the video service.
        GameManager::instance();
        // The ads service and the energy logic are set up before the wheel is opened, which is why
        // OpenWheel comes last.
        Ornis::src::AdsManager::Instance();
        GameEnergyLogic::Init();
        OpenWheel();
    }

    void Update() override {
        auto* t = timer.Get();
        if (!t) return;
        // A stored free spin counts as due whatever the timer says. With 90 seconds left and no
        // free spins the label shows the countdown for 90; with one free spin it shows "FREE".
        const int seconds = FortuneView::minTimeToFreeOrVideoSpin();
        const bool due = seconds <= 0 || ProgressManager::instance().game().freespins > 0;
        // The key is cleared during the countdown, since a label with a key shows the language's
        // text instead of its own.
        t->localizationKey = due ? "FREE" : "";
        t->text = due ? "FREE" : FortuneView::CountdownText(seconds);
    }
};

}  // namespace

void BuildFortuneCheck(engine::World& w) {
    BuildMenuBackdrop(w);
    auto* canvas = build::Canvas(w, "CanvasHost", 1);
    build::TitleBar(w, canvas, "LEVELS", "Levels");
    auto* check = w.CreateObject("fortune check")->AddComponent<FortuneCheck>();
    // The wheel button of a host screen, bottom left.
    auto* button = build::Button(w, "btnFortune", canvas, "button_blue", {0, 0}, {240, 96});
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    // Moves the button from the spot it was built at to the parent's lower left corner; the
    // position below is measured from that anchor.
    rect->SetAnchor({0, 0}, {240, 96});
    rect->SetAnchoredPosition({150, 78});
    build::Picture(w, "icon", &button->gameObject(), "fortune_hub", {-78, 2}, {64, 64});
    check->timer = build::Label(w, "fortuneTimer", &button->gameObject(), "FREE", {32, 2}, {150, 56}, 32, "FREE",
                                engine::Color::White());
    button->onClick.AddListener(OpenWheel);
    button->gameObject().AddComponent<PushBtn>();
}

}  // namespace grumbold
