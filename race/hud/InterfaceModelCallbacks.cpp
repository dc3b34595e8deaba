// The HUD model's advertising callbacks and its share texts.
#include "core/audio/Audio.h"
#include "menus/framework/dialogs/NoVideoAvailable.h"
#include "menus/framework/rateus/RateUs.h"
#include "race/hud/InterfaceModel.h"

namespace grumbold {
namespace {

// Adds up the four parts instead of using T_total, which stays 0 in a challenge race; a video
// bonus is in neither.
std::string ShareText(const InterfaceModel& m) {
    const int coins = m.T_firstPlaceCoins + m.T_missionCoins + m.T_collCoins + m.T_enemiesCoins;
    return "I have reached " + std::to_string(coins) +
           " coins in Grumbold! Get the app now and try to beat my score!\n" + RateUs::r_url();
}

}  // namespace

std::string InterfaceModel::PostFb() { return ShareText(*this); }

std::string InterfaceModel::PostTw() { return ShareText(*this); }

void InterfaceModel::ShowAd(const std::function<void()>& action) {
    if (action) action();
}

void InterfaceModel::Vantor_OnAdOpened() {
    Audio::Pause();
    Audio::PauseBackgroundMusic();
}

void InterfaceModel::Vantor_OnAdClosed() {
    Audio::Resume();
    Audio::ResumeBackgroundMusic();
}

// The currency and amount passed in are ignored; what is paid depends on pVideoAd, just as for a
// closed video.
void InterfaceModel::Vantor_OnVideoReward(const std::string&, const std::string&, int) { Vantor_OnFyberClosed(true); }

void InterfaceModel::VantorVideoIsNotAvailable(bool) {
    // Back to Default, so a late closing callback finds nothing pending and pays nothing.
    pVideoAd = VideoAdType::Default;
    NoVideoAvailable::Show();
}

}  // namespace grumbold
