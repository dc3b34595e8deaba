#pragma once
// A running game for the menus' tests: its own preferences store (in
// memory), the shipped data, a silent sound device, input and widgets, the
// menus' templates registered, the trace captured and frames of 1/60 s.
#include "core/progress/ProgressDates.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DeviceClock.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/UILayout.h"
#include "engine/ui/UISystem.h"
#include "menus/MenusSetup.h"
#include "menus/framework/rateus/RateUsSettings.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace menus_test {

constexpr double kFrame = 1.0 / 60;
/// 2024-03-10 12:00:00 UTC.
constexpr double kClockStart = 1710072000;

struct MenusTest : ::testing::Test {
    testing_support::LogCapture log;
    engine::PrefsStore prefs;  // in memory
    std::unique_ptr<engine::World> world;
    engine::Input* input = nullptr;
    engine::UISystem* ui = nullptr;
    std::vector<std::string> trace;

    void SetUp() override {
        engine::Prefs::Install(&prefs);
        Forget();
        engine::Trace::SetEnabled(true);
        engine::Trace::SetSink([this](const std::string& line) { trace.push_back(line); });
        StartWorld();
    }
    void TearDown() override {
        world.reset();
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
        engine::Prefs::Install(nullptr);
        Forget();
    }
    static void Forget() {
        testing_support::ForgetLoadedServices();
        RateUsSettings::Reset();
        ForgetMenusRecords();
    }
    /// The menus' cached data records (defined with the shop's records).
    static void ForgetMenusRecords();

    void StartWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
        lastTapAt = -1;
        world->clock().SetStart(kClockStart);
        world->AddSubsystem<engine::AudioDevice>(std::make_unique<engine::NullAudioBackend>());
        input = world->AddSubsystem<engine::Input>();
        ui = world->AddSubsystem<engine::UISystem>();
        RegisterMenus(*world);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->RunFrame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    /// A touch down and up at the centre of the object on the screen, as the
    /// player does it: after the pause that keeps it from being the second
    /// tap of a double tap with the last one.
    void Tap(engine::Object* o) {
        while (lastTapAt >= 0 && world->time().realtimeSinceStartup - lastTapAt < engine::UISystem::kQuickTapSeconds)
            Frames(1);
        QuickTap(o);
    }
    /// The same tap at once, however soon after the last one.
    void QuickTap(engine::Object* o) {
        const auto at = engine::UILayout::ScreenBounds(*o).center();
        input->PushDown(0, at);
        Frames(1);
        input->PushUp(0);
        Frames(1);
        lastTapAt = world->time().realtimeSinceStartup;
    }
    double lastTapAt = -1;
    void Back() {
        input->PushKey("Escape", true);
        Frames(1);
        input->PushKey("Escape", false);
        Frames(1);
    }

    /// The traced events of one kind since the last call, as their details.
    std::vector<std::string> Take(const std::string& kind) {
        std::vector<std::string> out, rest;
        for (auto& line : trace) {
            std::istringstream in(line);
            std::string word, frame, k;
            in >> word >> frame >> k;
            if (k != kind) {
                rest.push_back(line);
                continue;
            }
            std::string details;
            std::getline(in, details);
            if (!details.empty() && details[0] == ' ') details.erase(0, 1);
            out.push_back(details);
        }
        trace = rest;
        return out;
    }
    ProgressManager& pm() { return ProgressManager::instance(); }
    /// Limited fuel with `amount` in the tank, counted from now.
    void Fuel(int amount) {
        auto& game = pm().game();
        game.energy = amount;
        game.isInfinite = false;
        game.lastAddedDate = ProgressDates::Format(grumbold::DeviceNow(), GameEnergyLogic::dddateFormat);
        GameEnergyLogic::Reset();
    }
    /// Rewarded videos fill and end as `outcome` says; the ads service is up.
    void ServeVideos(sdk::ShowOutcome outcome) {
        Ornis::src::AdsManager::Instance();
        auto& ads = sdk::PlatformSdks::Current()->ads();
        ads.settings().videoFill = true;
        ads.settings().videoOutcome = outcome;
        Frames(2 + ads.settings().answerFrames);
    }
};

}  // namespace menus_test
