// The gallery's windows that open by themselves, one at a time: none is
// drawn over another the player has not closed yet.
#include "engine/scene/World.h"
#include "menus/framework/rateus/RateUsDoubleWindow.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/windows/GalleryWindowsParts.h"
#include "menus/rewards/ShopWindowView.h"
#include "menus/rewards/dailybonus/DailyBonusCanvasModel.h"
#include "menus/rewards/fortune/Fortune.h"
#include "menus/settings/SettingsInspector.h"

using namespace gallery_parts;

// Decides when a window that opens by itself may appear. OpenInTurn opens it at once if no other
// request waits and AnyWindowOpen finds the map clear; otherwise the request joins waitingTurn_,
// which the OpenWaitingInTurn routine empties from the front. turns_ holds that routine's id and
// is zero when none runs, so a second one is not started beside it.
bool GalleryCanvasViewWindows::AnyWindowOpen() const {
    for (const Obj* window : {&TurniresPanel, &TurnireOpenedWindow, &TurnireWinWindow, &fb_LoginPanel,
                              &fbNewObjConnected, &fb_ConnectionSuccess, &fb_beatFriend, &fb_ConnectionFailed,
                              &BitCoinPanel, &challengesPanel})
        if (Shown(*window)) return true;
    if (BriefingOpen() || RateUsDoubleWindow::IsOpen()) return true;
    if (auto* wheel = Fortune::instance(); wheel && wheel->gameObject().activeInHierarchy()) return true;
    if (auto* bonus = DailyBonusCanvasModel::Find(); bonus && bonus->IsOpen()) return true;
    auto& w = world();
    if (auto* shop = w.FindObjectOfType<ShopWindowView>())
        if (auto* panel = shop->MainPanel(); panel && panel->activeInHierarchy()) return true;
    if (auto* settings = w.FindObjectOfType<SettingsInspector>(); settings && settings->IsShown()) return true;
    return false;
}

void GalleryCanvasViewWindows::OpenInTurn(std::function<void()> open) {
    if (!open) return;
    // A request over a clear map still waits behind earlier ones, so nobody overtakes the queue.
    if (waitingTurn_.empty() && !AnyWindowOpen()) {
        open();
        return;
    }
    waitingTurn_.push_back(std::move(open));
    if (!turns_) turns_ = StartRoutine(OpenWaitingInTurn());
}

// One a frame, so that a window opened by the last one is seen as open.
engine::Routine GalleryCanvasViewWindows::OpenWaitingInTurn() {
    while (!waitingTurn_.empty()) {
        co_await engine::NextFrame();
        if (AnyWindowOpen()) continue;
        // Taken off the queue before the call, so a callback that itself calls OpenInTurn does not
        // find its own entry still waiting.
        auto open = std::move(waitingTurn_.front());
        waitingTurn_.pop_front();
        open();
    }
    turns_ = 0;
}
