// The time service against a loopback server: a good answer moves the base
// time, a slow, failed or malformed one leaves the device clock; the play-time
// clock across runs.
#include "core/config/PriceConfig.h"
#include "core/time/RealTime.h"
#include "core/time/WorldTimeAPI.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
// The device clock's start, in a different year from the good answers, so the two sources can't be
// mistaken for each other.
const engine::DateTime kDevice{2026, 3, 1, 10, 0, 0, 0};

// Gives one fixed answer on the path the tests use; delayMs holds it back to play a slow server.
struct TimeServer : testing_support::FixedAnswerServer {
    TimeServer(int status, std::string body, int delayMs = 0)
        : FixedAnswerServer("/api/ip", status, std::move(body), delayMs) {}
};

struct TimeService : ::testing::Test {
    engine::PrefsStore store;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        engine::Prefs::Install(&store);
        engine::Log::SetConsoleEnabled(false);
        world = std::make_unique<engine::World>();
        world->clock().SetStart(kDevice.ToUnixSeconds());
    }
    // The world is destroyed before the store is uninstalled, because RealTime saves its play time
    // when its object goes.
    void TearDown() override {
        world.reset();
        engine::Log::SetConsoleEnabled(true);
        engine::Prefs::Install(nullptr);
    }
    // Sets up the HTTP subsystem, reachability and address before the component exists, so its
    // request finds them ready. No frame is run here; the caller does that with RunUntilAnswered.
    WorldTimeAPI* StartApi(const std::string& url) {
        auto* http = world->AddSubsystem<engine::Http>();
        http->SetReachable(true);
        http->SetAddress(WorldTimeAPI::kServiceName, url);
        auto* api = world->CreateObject("time")->AddComponent<WorldTimeAPI>();
        // Short, so the slow case fails quickly; its server waits 1200 ms against these 300.
        api->requestTimeoutSeconds = 0.3;
        return api;
    }
    /// Frames until the answer is in (real time passes for the transfer).
    void RunUntilAnswered(WorldTimeAPI* api) {
        // Wall-clock limit: if no answer is ever reported the loop ends after 5 seconds, and the
        // caller's checks fail instead of the test hanging.
        auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!api->answered() && Clock::now() < deadline) {
            world->RunFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void RunSeconds(double s) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
        // number doesn't lose one: 20 seconds give 1200 frames.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) world->RunFrame(kFrame);
    }
};

TEST_F(TimeService, GoodAnswerBecomesTheBaseFractionAndOffsetDropped) {
    // The half second and the +02:00 are both dropped: the base is 10:15:30 as written, not
    // 08:15:30 UTC.
    TimeServer server(200, R"({"datetime":"2024-05-01T10:15:30.5+02:00"})");
    auto* api = StartApi(server.Url());
    RunUntilAnswered(api);
    ASSERT_TRUE(api->IsTimeLodaed);
    // The base counts from start-up, so "now" is the answer plus all the time since.
    double since = world->time().realtimeSinceStartup;
    auto now = WorldTimeAPI::GetCurrentDateTime();
    const engine::DateTime answer{2024, 5, 1, 10, 15, 30, 0};
    EXPECT_NEAR(now.ToUnixSeconds(), answer.ToUnixSeconds() + since, 0.01);
}

TEST_F(TimeService, AnswersAtTheEdgesOfTheYearsAClockCanSayAreTaken) {
    for (const char* datetime : {"2000-01-01T00:00:00", "2200-12-31T23:59:59"}) {
        SCOPED_TRACE(datetime);
        // A new world per answer, so the service starts unanswered and without the base time taken
        // from the one before.
        world = std::make_unique<engine::World>();
        // SetUp set the clock of the first world only, so a replacement needs its start set again.
        world->clock().SetStart(kDevice.ToUnixSeconds());
        TimeServer server(200, std::string(R"({"datetime":")") + datetime + "\"}");
        auto* api = StartApi(server.Url());
        RunUntilAnswered(api);
        ASSERT_TRUE(api->IsTimeLodaed);
        engine::DateTime answer;
        // The expected time is read from the same text, which keeps the check in step with the
        // list.
        ASSERT_TRUE(engine::DateTime::ParseIso(datetime, answer));
        EXPECT_NEAR(WorldTimeAPI::GetCurrentDateTime().ToUnixSeconds(),
                    answer.ToUnixSeconds() + world->time().realtimeSinceStartup, 0.01);
    }
}

struct BadAnswer { const char* name; int status; const char* body; int delayMs; };

TEST_F(TimeService, BadAnswersLeaveTheDeviceClock) {
    // The first three fail on status, syntax and a missing field. The slow one has a good body
    // that comes too late. The last four parse well but lie outside the years 2000 to 2200, whose
    // edges the test above accepts.
    const BadAnswer cases[] = {
        {"non-200", 503, R"({"datetime":"2024-05-01T10:15:30"})", 0},
        {"malformed JSON", 200, "{datetime: nope", 0},
        {"no datetime field", 200, R"({"time":"2024-05-01T10:15:30"})", 0},
        {"slower than the timeout", 200, R"({"datetime":"2024-05-01T10:15:30"})", 1200},
        {"a time no clock says now: the last day of 9999", 200, R"({"datetime":"9999-12-31T23:59:59"})", 0},
        {"a time no clock says now: 1900", 200, R"({"datetime":"1900-01-01T00:00:00"})", 0},
        {"a time no clock says now: past 2200", 200, R"({"datetime":"2201-01-01T00:00:00"})", 0},
        {"a time no clock says now: before 2000", 200, R"({"datetime":"1999-12-31T23:59:59"})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<engine::World>();
        world->clock().SetStart(kDevice.ToUnixSeconds());
        TimeServer server(c.status, c.body, c.delayMs);
        auto* api = StartApi(server.Url());
        RunUntilAnswered(api);
        // A failure counts as answered too, which is what ends RunUntilAnswered early;
        // IsTimeLodaed is what tells a usable answer from a failed one.
        EXPECT_TRUE(api->answered());
        EXPECT_FALSE(api->IsTimeLodaed);
        // With no base taken, "now" is the device's start plus the time the world has run.
        double expected = kDevice.ToUnixSeconds() + world->time().realtimeSinceStartup;
        EXPECT_NEAR(WorldTimeAPI::GetCurrentDateTime().ToUnixSeconds(), expected, 0.01);
    }
}

TEST_F(TimeService, ParseTakesTheFirstDateAndTime) {
    auto t = WorldTimeAPI::ParseDateTime("2024-05-01T10:15:30.123456+02:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (engine::DateTime{2024, 5, 1, 10, 15, 30, 0}));
    EXPECT_FALSE(WorldTimeAPI::ParseDateTime("yesterday"));
    // Has the shape of a date and time, but month 13, day 45 and hour 99 don't exist, so matching
    // the pattern is not enough.
    EXPECT_FALSE(WorldTimeAPI::ParseDateTime("2024-13-45T99:99:99"));
}

TEST_F(TimeService, PlayTimeAddsUpAcrossRunsAndCompletesACycle) {
    auto* http = world->AddSubsystem<engine::Http>();
    // Play time is counted in a reachable run; the offline test below shows the other side.
    http->SetReachable(true);
    // The seconds of earlier runs are stored as text and must be in place before the clock is
    // made.
    store.SetString("_SaveFistTimeOnSecond", "100");
    auto* clock = RealTime::instance();
    world->RunFrame(kFrame);
    RunSeconds(20);
    // 100 stored seconds plus 20 played. The tolerance covers the extra frame run before
    // RunSeconds, about 0.017 seconds.
    EXPECT_NEAR(clock->GetTimePlayGame(), 120.0, 0.1);
    // Ending the run with more than the tuning's maximum completes a cycle.
    store.SetString("_SaveFistTimeOnSecond", "0");
    // Read from the configuration, so the expectations below follow the tuning if it changes.
    const int maximum = PriceConfig::instance().timers.maxTimeRewaredGiftInGame;
    RealTime::SetIsActiveGift(1, 1);
    // Destroying the object stands for the end of the run, when the clock settles its total.
    world->DestroyImmediate(&clock->gameObject());
    // The expectation uses the 120 seconds the clock had already counted, not the "0" just written
    // to the store.
    EXPECT_EQ(RealTime::GetnumGetRewaredCanvasBit(), 120 > maximum ? 1 : 0);

    // Five seconds over the maximum, so this run completes a cycle whatever the tuning says.
    store.SetString("_SaveFistTimeOnSecond", std::to_string(maximum + 5));
    clock = RealTime::instance();
    world->RunFrame(kFrame);
    world->DestroyImmediate(&clock->gameObject());
    // A completed cycle clears the stored seconds and takes back the gift flag set above.
    EXPECT_EQ(store.GetString("_SaveFistTimeOnSecond"), "");
    EXPECT_EQ(RealTime::GetIsActiveGift(1), 0);
}

TEST_F(TimeService, OfflineRunCountsNoPlayTime) {
    auto* http = world->AddSubsystem<engine::Http>();
    http->SetReachable(false);
    store.SetString("_SaveFistTimeOnSecond", "40");
    auto* clock = RealTime::instance();
    world->RunFrame(kFrame);
    RunSeconds(30);
    EXPECT_NEAR(clock->GetTimePlayGame(), 40.0, 0.01);
    world->DestroyImmediate(&clock->gameObject());
    EXPECT_EQ(RealTime::GetnumGetRewaredCanvasBit(), 0) << "an offline run pays no gift cycle";
    // The stored text is exactly as before, so an offline run neither adds to earlier play time
    // nor loses it.
    EXPECT_EQ(store.GetString("_SaveFistTimeOnSecond"), "40");
}

}  // namespace
