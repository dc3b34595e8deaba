/*
 * Writes both payouts once at start, then asks VideoRewards for each kind's cooldown every frame
 * and sets that kind's button and label from the answer. A click goes through ShowReclama to
 * GameManager, whose callback pays or reports the failure. The callback touches neither button: a
 * wait that follows a payout shows at a later Update.
 */
#include "menus/gallery/map/ForMapBtnVideo.h"

#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DeviceClock.h"
#include "engine/scene/Object.h"
#include "menus/framework/dialogs/GalleryConnectionFailed.h"
#include "menus/gallery/ConfigFormap.h"
#include "menus/gallery/VideoRewards.h"

void ForMapBtnVideo::Start() {
    const auto& c = ConfigFormap::instance().currency;
    if (auto* t = _objNextVideoFuel.Get()) t->text = std::to_string(c.CollFuelZaREclamu);
    if (auto* t = _objNextVideoCoin.Get()) t->text = std::to_string(VideoRewards::CoinsPerVideo());
    if (auto* b = _btnFirstVideoCoin.Get()) b->onClick.Add(this, [this] { ShowReclama(true); });
    if (auto* b = _btnFirstVideoFuel.Get()) b->onClick.Add(this, [this] { ShowReclama(false); });
}

void ForMapBtnVideo::Update() {
    if (auto* o = isInf.Get()) o->SetActive(!ProgressManager::instance().game().isInfinite);
    ruby();
    fuel();
}

void ForMapBtnVideo::ruby() { Display(true); }
void ForMapBtnVideo::fuel() { Display(false); }

void ForMapBtnVideo::Display(bool coins) {
    const auto kind = coins ? VideoRewards::Kind::Coins : VideoRewards::Kind::Fuel;
    auto* label = (coins ? _textNextVideoCoin : _textNextVideoFuel).Get();
    auto* button = (coins ? _btnFirstVideoCoin : _btnFirstVideoFuel).Get();
    const auto state = VideoRewards::Check(kind, grumbold::DeviceNowUnix());
    using S = VideoRewards::CoolDown::State;
    if (state.state == S::CoolingDown) {
        if (button) button->interactable = false;
        if (label) {
            label->localizationKey.clear();
            label->text = state.countdown;
        }
        return;
    }
    // Ended alone turns the button back on. In a state that is neither CoolingDown nor Ended the
    // button stays as it was, while the label still returns to the watch text.
    if (state.state == S::Ended && button) button->interactable = true;
    if (label) {
        label->localizationKey = kWatchKey;
        label->text = kWatchKey;
    }
}

void ForMapBtnVideo::ShowReclama(bool Coin) {
    // Read at the click and carried into the callback, so a tier that changes while the video runs
    // does not alter the payout.
    const int tier = VideoRewards::PlayersTier();
    const engine::Handle<ForMapBtnVideo> self(this);
    auto* gm = GameManager::instance();
    if (!gm) return;
    gm->ShowVantorVideo(false, [self, Coin, tier](bool success) {
        // The payout needs nothing from this component, so it is made even if the map is gone by
        // then; the failure window needs its world.
        auto* me = self.Get();
        if (success) {
            VideoRewards::Pay(Coin ? VideoRewards::Kind::Coins : VideoRewards::Kind::Fuel, tier);
            return;
        }
        if (me) ShowGalleryConnectionFailed(me->world());
    });
}
