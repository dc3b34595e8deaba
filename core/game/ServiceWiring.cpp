/*
 * Fills the callback slots of the games-service wrapper and the ads manager with lambdas that read
 * and write the progress records. They look up the progress manager at each call, so they work on
 * the values of that moment and not on those at wiring time.
 */
#include "core/game/ServiceWiring.h"

#include "core/progress/CloudProgress.h"
#include "core/progress/Counters.h"
#include "core/xml/XML.h"
#include "engine/log/Log.h"
#include "services/ads/AdsManager.h"
#include "services/games/CloudGameSave.h"
#include "services/games/GameCenterWrapper.h"

void WireServicesToProgress(std::function<void(int coins)> showPaidCoins) {
    auto& hooks = GameCenterWrapper::hooks();
    hooks.loginToGp = [] { return ProgressManager::instance().game().loginToGp; };
    hooks.cloudSnapshotXml = [] { return XML::Serialize(CloudProgress::FromProgress()); };
    hooks.showCloudProgress = [](int levelNum, int coins) { CloudGameSave::ShowWithText(levelNum, coins); };
    hooks.replaceLocalSave = [](const std::string& xml) {
        auto snapshot = XML::Deserialize<CloudProgress>(xml);
        // Nothing has been applied yet at this point, so an unreadable snapshot leaves both the
        // progress and the checked flag as they were.
        if (!snapshot) {
            engine::Log::Warning("the cloud save cannot be read; the device's progress is kept");
            return;
        }
        snapshot->ApplyToProgress();
        ProgressManager::instance().game().gameCenterCheckedCloudSave = true;
    };
    // Without an ads manager at this moment the payout is not connected, and showPaidCoins is
    // dropped.
    if (auto* ads = Ornis::src::AdsManager::Instance()) {
        ads->payRewardedInterstitial = [show = std::move(showPaidCoins)](int coins) {
            progress::AddTo(ProgressManager::instance().game().currency, coins);
            ProgressManager::Save(ProgressManager::SaveType::Game);
            // Shown once paid and saved: the pop-up pays nothing of its own.
            if (show) show(coins);
        };
    }
}
