/*
 * Prepares progress and store entries for the chosen mode, loads the level gallery and then opens
 * one window over it. A single component does this across the scene change: Start sets the state
 * before the load, so that the gallery finds it, and a routine opens the window some frames later
 * and removes the component's object.
 */
#include "app/RewardsCheckScene.h"

#include "core/progress/ProgressManager.h"
#include "core/time/DeviceClock.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/rewards/dailybonus/DailyBonus.h"
#include "menus/rewards/dailybonus/DailyBonusView.h"

namespace grumbold {
namespace {

// Stays across the gallery's load, opens the window asked for, then goes.
class RewardsCheck : public engine::Component {
public:
    void Start() override {
        // Without this the load below would destroy the object, and with it the routine that opens
        // the window.
        world().DontDestroyOnLoad(&gameObject());
        mode_ = engine::Prefs::Current().GetString("RewardsCheck", "dailybonus");
        auto& levels = ProgressManager::instance().levels();
        for (int l = 1; l <= 4; ++l) levels.Pack(1).Level(l).isOpen = true;
        // Day 3 due; for the older window, day 3 two hours before it is due.
        if (mode_ == "dailybonus" || mode_ == "oldbonus") {
            // 86,460 s is one minute more than a day; 79,200 s is 22 hours, which leaves two hours
            // to go.
            const double ago = mode_ == "dailybonus" ? 86400 + 60 : 22 * 3600;
            DailyBonus::lastCollectedDB(engine::DateTime::FromUnixSeconds(DeviceNowUnix() - ago));
            engine::Prefs::Current().SetInt(DailyBonus::keyDaysRunning, 3);
        }
        if (mode_ == "tournament") {
            levels.Pack(5).isOpen = true;
            for (int l = 1; l <= 4; ++l) levels.Pack(5).Level(l).isOpen = true;
            ProgressManager::instance().game().turnireShowed = true;
        }
        world().scenes().LoadScene("Levels");
        StartRoutine(Open());
    }

private:
    engine::Routine Open() {
        // The load is not finished when the routine starts, so a few frames pass before the
        // gallery's windows are looked up.
        for (int i = 0; i < 5; ++i) co_await engine::NextFrame();
        auto* windows = world().FindObjectOfType<GalleryCanvasViewWindows>(true);
        if (windows) {
            if (mode_ == "challenges") windows->OpenChallenges();
            else if (mode_ == "tournament") windows->OpenTurniresPanel();
            else if (mode_ == "login") windows->ShowWindow(windows->fb_LoginPanel, true);
            else if (mode_ == "beatfriend") windows->ShowBeatFriend(nullptr, nullptr, 204, 203);
            else if (mode_ == "bitcoins") windows->ShowBitCoinPanelInfo();
            else if (mode_ == "oldbonus") world().templates().Instantiate(DailyBonusView::kTemplateName);
        }
        // Runs even if no windows were found, because an object kept across loads would otherwise
        // stay on.
        world().Destroy(&gameObject());
    }
    std::string mode_;
};

}  // namespace

void BuildRewardsCheck(engine::World& w) { w.CreateObject("rewards check")->AddComponent<RewardsCheck>(); }

}  // namespace grumbold
