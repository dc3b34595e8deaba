/*
 * Builds a menu screen with one component that opens a single small window when the scene starts.
 * The component reads the store entry "PopupCheck" to choose the window; an unknown value falls
 * through to the gold panel. For the rate window it also starts a routine that picks a star a
 * little later.
 */
#include "app/PopupCheckScene.h"

#include "core/game/GameManager.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "menus/framework/dialogs/GoldPanel.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/dialogs/NoVideoAvailable.h"
#include "menus/framework/rateus/RateUsDoubleWindow.h"
#include "menus/framework/rateus/RateUsPointers.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "services/games/GameCenterWrapper.h"

namespace grumbold {
namespace {

class PopupCheck : public engine::Component {
public:
    void Start() override {
        const std::string mode = engine::Prefs::Current().GetString("PopupCheck", "gold");
        if (mode == "novideo") {
            NoVideoAvailable::Show();
        } else if (mode == "cloud") {
            // The cloud prompt waits for the level gallery: this scene stands in for it.
            GameCenterWrapper::ShowCloudProgress();
            if (auto* gm = GameManager::instance()) gm->OnStateChange(gameState::Levels);
        } else if (mode == "rateus") {
            // The prompt opens over the level gallery, back key and all: this scene stands in for it.
            if (auto* gm = GameManager::instance()) gm->OnStateChange(gameState::Levels);
            if (auto* window = RateUsDoubleWindow::Show()) StartRoutine(ChooseStars(window));
        } else {
            GoldPanel::Show();
            if (auto* panel = GoldPanel::Instance()) panel->GoldPanelCanvas()->SetOnStart(500, 0, nullptr);
        }
    }

private:
    // Lets two frames pass before choosing. The window may be gone by then, so it is held through
    // a handle and looked up again. Index 2 is the third star, hence the size test for more than
    // two.
    engine::Routine ChooseStars(engine::Handle<RateUsDoubleWindow> window) {
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        if (auto* w = window.Get(); w && w->stars.size() > 2) w->OnStartSelect(w->stars[2].Get());
    }
};

}  // namespace

// The backdrop and title bar come first, so the pop-up has a menu screen beneath it.
void BuildPopupCheck(engine::World& w) {
    BuildMenuBackdrop(w);
    auto* canvas = build::Canvas(w, "CanvasHost", 1);
    build::TitleBar(w, canvas, "LEVELS", "Levels");
    w.CreateObject("popup check")->AddComponent<PopupCheck>();
}

}  // namespace grumbold
