// The launch road every screen takes into a race: what it costs in each
// road (fuel, too little fuel, unlimited fuel, a video watched or not), and
// that nothing is taken when the race scene is missing.
#include "core/progress/ProgressDates.h"
#include "core/time/DeviceClock.h"
#include "menus/launch/RaceLaunch.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

using RaceLaunch::Outcome;
using RaceLaunch::Payment;

// Sends each kind of payment through RaceLaunch::Launch and checks what it costs. A LaunchCase
// holds the setup and the expected result, the Launch fixture writes the profile and picks how a
// video ends, and one test walks the table with a new world per row. The outcome comes back at
// once, while the video's answer and the scene load take frames, so fuel, callbacks and traces are
// read after those frames. The other two tests cover which pack pays how, and when the host's
// beforeLoad runs.
enum class Video { None, Watched, Closed };

// Fields up to `video` set the case up; those from `outcome` on are expected. The two flags stand
// for the request's callbacks, and the two lists hold trace lines, empty when no race starts.
struct LaunchCase {
    const char* name;
    Payment payment;
    int fuel;
    bool infinite;
    bool sceneInBuild;
    Video video;
    // What Launch itself returns, before any video has answered; a watched and a closed video
    // therefore both give AskedVideo.
    Outcome outcome;
    // With a start costing 5, a tank of 12 ends at 7 and a tank of 5 at 0, while 4 is too little
    // and stays 4.
    int fuelAfter;
    bool shopAsked, failureAsked;
    std::vector<std::string> launches, scenes;
};

// eachStart is 5 in the shipped tuning.
const LaunchCase kCases[] = {
    {"enough fuel", Payment::Fuel, 12, false, true, Video::None, Outcome::Loading, 7, false, false,
     {"1_2 fuel=5"}, {"1_2 single"}},
    {"exactly one start's fuel", Payment::Fuel, 5, false, true, Video::None, Outcome::Loading, 0, false, false,
     {"1_2 fuel=5"}, {"1_2 single"}},
    {"too little fuel: the shop window", Payment::Fuel, 4, false, true, Video::None, Outcome::ShortOfFuel, 4, true,
     false, {}, {}},
    {"unlimited fuel takes nothing (its tank reads full)", Payment::Fuel, 0, true, true, Video::None, Outcome::Loading, 50,
     false, false,
     {"1_2 fuel=0"}, {"1_2 single"}},
    {"no race scene: nothing taken", Payment::Fuel, 12, false, false, Video::None, Outcome::NoScene, 12, false,
     false, {}, {}},
    {"no race scene and no fuel: no shop either", Payment::Fuel, 0, false, false, Video::None, Outcome::NoScene, 0,
     false, false, {}, {}},
    {"video watched: the race, no fuel", Payment::Video, 12, false, true, Video::Watched, Outcome::AskedVideo, 12,
     false, false, {"1_2 fuel=0"}, {"1_2 single"}},
    {"video with an empty tank", Payment::Video, 0, false, true, Video::Watched, Outcome::AskedVideo, 0, false,
     false, {"1_2 fuel=0"}, {"1_2 single"}},
    {"video closed early: no race", Payment::Video, 12, false, true, Video::Closed, Outcome::AskedVideo, 12, false,
     true, {}, {}},
    {"video but no race scene: no video asked", Payment::Video, 12, false, false, Video::Watched, Outcome::NoScene,
     12, false, false, {}, {}},
    {"a free start takes nothing from an empty tank", Payment::Nothing, 0, false, true, Video::None,
     Outcome::Loading, 0, false, false, {"1_2 fuel=0"}, {"1_2 single"}},
    {"a free start of a missing scene loads nothing", Payment::Nothing, 12, false, false, Video::None,
     Outcome::NoScene, 12, false, false, {}, {}},
};

struct Launch : MenusTest {
    void Profile(int fuel, bool infinite) {
        auto& game = pm().game();
        game.energy = fuel;
        game.isInfinite = infinite;
        // Stamped with the present moment, so there is no past time to be counted as earned fuel
        // on top of the amount set here.
        game.lastAddedDate = ProgressDates::Format(grumbold::DeviceNow(), GameEnergyLogic::dddateFormat);
        // Comes last, when the new values are already in the record.
        GameEnergyLogic::Reset();
    }
    void Videos(Video video) {
        // Only Closed ends the video early; None is served like Watched and matters just for rows
        // that ask for no video.
        ServeVideos(video == Video::Closed ? sdk::ShowOutcome::EarlyClose : sdk::ShowOutcome::Complete);
    }
};

TEST_F(Launch, EachRoadCostsWhatItShould) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new world per row, so a scene registered for one case is not found by a later case
        // that needs it missing.
        StartWorld();
        if (c.sceneInBuild) world->scenes().Register("1_2", [](engine::World&) {});
        Profile(c.fuel, c.infinite);
        Videos(c.video);
        // Cleared after the setup, so the traces below come from the launch alone.
        trace.clear();
        bool shop = false, failure = false;
        RaceLaunch::Request r;
        r.scene = "1_2";
        r.payment = c.payment;
        // The callbacks write to this iteration's locals and may fire during the frames below, so
        // those frames must run before the iteration ends.
        r.onShortOfFuel = [&] { shop = true; };
        r.onVideoFailed = [&] { failure = true; };
        EXPECT_EQ(RaceLaunch::Launch(r), c.outcome);
        Frames(90);  // the video plays and answers; the scene loads
        EXPECT_EQ(GameEnergyLogic::instance()->Energy(), c.fuelAfter);
        EXPECT_EQ(shop, c.shopAsked);
        EXPECT_EQ(failure, c.failureAsked);
        EXPECT_EQ(Take("launch"), c.launches);
        EXPECT_EQ(Take("scene"), c.scenes);
        const auto ads = Take("ads");
        const bool interstitial = std::find_if(ads.begin(), ads.end(), [](const std::string& a) {
                                      // A match at position 0 means the line starts with this
                                      // name; whatever follows it is ignored.
                                      return a.rfind("ShowIntertitial", 0) == 0;
                                  }) != ads.end();
        // Compares two truths, so it fails both when the interstitial is missing and when it
        // appears uncalled for.
        EXPECT_EQ(interstitial, c.payment == Payment::Fuel && c.outcome == Outcome::Loading)
            << "only a race paid with fuel shows an interstitial";
    }
}

TEST_F(Launch, TheTournamentRacesForAVideo) {
    for (int pack = 1; pack <= 5; ++pack)
        EXPECT_EQ(RaceLaunch::PaymentFor(pack), pack == 5 ? Payment::Video : Payment::Fuel) << pack;
}

TEST_F(Launch, TheHostsLastStepRunsJustBeforeTheLoadAndNotWhenNothingLoads) {
    world->scenes().Register("1_2", [](engine::World&) {});
    // 3 is below the 5 a start costs, so the first launch stops short. The same request is sent
    // again with 10, and nothing but the fuel differs.
    Profile(3, false);
    int steps = 0;
    RaceLaunch::Request r;
    r.scene = "1_2";
    r.beforeLoad = [&] {
        ++steps;
        // Runs inside the callback: a launch line already traced at this point would mean the step
        // came too late.
        EXPECT_TRUE(Take("launch").empty()) << "before the launch is traced";
    };
    RaceLaunch::Launch(r);
    EXPECT_EQ(steps, 0) << "too little fuel";
    Profile(10, false);
    RaceLaunch::Launch(r);
    // No frames have run since the launch, so the step is called within Launch itself.
    EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace menus_test
