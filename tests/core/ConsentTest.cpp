// The consent window: first and later answers, the region check against a
// loopback geo-IP server, and the boot scene loaded beside another scene.
#include "core/progress/ProgressManager.h"
#include "core/startup/GDPR_Controller.h"
#include "core/startup/PostProcessLoader.h"
#include "core/startup/StartupScenes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Runs the consent window in a world without a real sound device, over a store held in memory,
// with frames stepped by hand. The boot scene comes in two ways: alone, where an answer moves on
// to "Splash", or beside "Settings", where an answer only hides the window. The region tests point
// the geo-IP service at a loopback server and drive the request until its outcome shows. The
// consent handle empties when its scene goes, so it has to be checked after any step that may load
// another scene.
constexpr double kFrame = 1.0 / 60;

struct GeoServer : testing_support::FixedAnswerServer {
    explicit GeoServer(std::string body) : FixedAnswerServer("/json", 200, std::move(body)) {}
};

struct Consent : ::testing::Test {
    engine::PrefsStore store;
    std::unique_ptr<engine::World> world;
    engine::Handle<GDPR_Controller> consent;  // the boot scene goes when "Splash" loads

    // The store is installed before the world is built, so whatever the world starts finds it. The
    // region test calls this again for each case: that replaces the world but keeps the same
    // store.
    void SetUp() override {
        engine::Prefs::Install(&store);
        engine::Log::SetConsoleEnabled(false);
        world = std::make_unique<engine::World>();
        world->AddSubsystem<engine::AudioDevice>(std::make_unique<engine::NullAudioBackend>());
        world->AddSubsystem<engine::Http>()->SetReachable(true);
        RegisterStartupScenes(*world);
        world->scenes().Register("Settings", [](engine::World& w) { w.CreateObject("settings"); });
    }
    // The world goes while the store is still installed, so anything torn down with it still has
    // one. The store is then uninstalled because it dies with the fixture.
    void TearDown() override {
        world.reset();
        engine::Log::SetConsoleEnabled(true);
        engine::Prefs::Install(nullptr);
    }
    // LoadScene only queues the scene; ProcessPendingLoads brings it in without running a frame,
    // so a test gets hold of the window before any frame has moved it on.
    void Boot(const char* first = "PreSplash") {
        world->scenes().LoadScene(first);
        world->scenes().ProcessPendingLoads();
        consent = world->FindObjectOfType<GDPR_Controller>(true);
        ASSERT_TRUE(consent);
    }
    /// The boot scene as the settings screen brings it up: beside its own.
    void BootBesideSettings() {
        // "Settings" is loaded fully first, so it is the active scene; the additive load then puts
        // the boot scene beside it and leaves it active.
        world->scenes().LoadScene("Settings");
        world->scenes().ProcessPendingLoads();
        world->scenes().LoadScene("PreSplash", engine::LoadSceneMode::Additive);
        world->scenes().ProcessPendingLoads();
        consent = world->FindObjectOfType<GDPR_Controller>(true);
    }
    std::string Active() const { return world->scenes().GetActiveScene()->name; }
    // Gives false, not a crash, once the boot scene is gone; the region loop relies on this when
    // it asks again after "Splash" has loaded.
    bool WindowShown() const {
        auto* c = consent.Get();
        return c && c->_GdprWindow.Get() && c->_GdprWindow->activeSelf();
    }
};

TEST_F(Consent, FirstNoInTheBootSceneIsKeptAndMovesOn) {
    Boot();
    consent->NoGDPR();
    auto& settings = ProgressManager::instance().settings();
    EXPECT_EQ(settings.GDPRads, "0");
    EXPECT_TRUE(settings.showGDPRads);
    // Checked before the frame below: that frame loads "Splash", and the consent component goes
    // with its scene.
    EXPECT_FALSE(consent->cam.Get() && consent->cam->gameObject().activeSelf());
    EXPECT_NE(store.GetString("ProgressManager+Settings+p_settings").find("<GDPRads>0</GDPRads>"), std::string::npos)
        << "the answer is saved at once";
    world->RunFrame(kFrame);
    EXPECT_EQ(Active(), "Splash");
}

TEST_F(Consent, LaterYesHidesAndRemembersTheWindowWithoutASceneChange) {
    // Marks the question as answered before, which makes the Yes below a later answer.
    ProgressManager::instance().settings().showGDPRads = true;
    BootBesideSettings();
    ASSERT_TRUE(consent);
    for (int i = 0; i < 10; ++i) world->RunFrame(kFrame);
    EXPECT_TRUE(WindowShown()) << "beside another scene the window comes up";
    EXPECT_EQ(Active(), "Settings") << "the start-up steps do not run again";
    consent->YesGDPR();
    world->RunFrame(kFrame);
    EXPECT_EQ(ProgressManager::instance().settings().GDPRads, "1");
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(consent->cahs, consent->_GdprWindow);
    EXPECT_EQ(Active(), "Settings");
}

struct RegionCase { const char* body; bool windowShown; bool toSplash; };

TEST_F(Consent, RegionCheckByCountryCode) {
    // The last two cases have no readable countryCode, one for a wrong key and one for no JSON at
    // all; both go on to "Splash" as the US does.
    const RegionCase cases[] = {
        {R"({"countryCode":"DE"})", true, false},
        {R"({"countryCode":"GR"})", true, false},
        {R"({"countryCode":"US"})", false, true},
        {R"({"country":"DE"})", false, true},
        {"not json", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        SetUp();
        GeoServer server(c.body);
        world->GetSubsystem<engine::Http>()->SetAddress(GDPR_Controller::kGeoServiceName, server.Url());
        BootBesideSettings();
        world->RunFrame(kFrame);
        // Hidden by hand, so that a window seen later can only have been brought back by the
        // region's answer.
        consent->_GdprWindow->SetActive(false);
        consent->StartRoutine(consent->checkRegion());
        // The answer is taken in before any frame runs: the window hidden
        // above also lets the boot scene's own start-up go on, and a few
        // frames later that loads "Splash" whatever the region, so frames
        // run while the loopback answer is on its way would race it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        auto* http = world->GetSubsystem<engine::Http>();
        // Calls the HTTP subsystem's frame step directly, so the answer is taken in while the
        // scenes stand still.
        while (std::chrono::steady_clock::now() < deadline && http->pending() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            http->OnFrameBegin(*world);
        }
        ASSERT_EQ(http->pending(), 0u) << "the loopback answer came within 5 s";
        bool splashRequested = false;
        // Ends at whichever outcome comes first, within what is left of the same 5 s.
        while (std::chrono::steady_clock::now() < deadline && !splashRequested && !WindowShown()) {
            world->RunFrame(kFrame);
            splashRequested = Active() == "Splash";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(WindowShown(), c.windowShown);
        EXPECT_EQ(splashRequested, c.toSplash);
    }
}

// The settings screen closes the boot scene before the geo-IP service
// answers: the request goes with the consent window, and its late answer
// changes nothing.
TEST_F(Consent, RegionCheckEndsWithTheBootScene) {
    // The US answer is the one that would load "Splash", so "Settings" staying active shows it had
    // no effect.
    GeoServer server(R"({"countryCode":"US"})");
    auto* http = world->GetSubsystem<engine::Http>();
    http->SetAddress(GDPR_Controller::kGeoServiceName, server.Url());
    BootBesideSettings();
    ASSERT_TRUE(consent);
    world->RunFrame(kFrame);
    consent->StartRoutine(consent->checkRegion());
    ASSERT_EQ(http->pending(), 1u);
    world->scenes().LoadScene("Settings");
    world->scenes().ProcessPendingLoads();
    ASSERT_FALSE(consent);
    EXPECT_EQ(http->pending(), 0u) << "the request is cancelled with its component";
    // 30 frames with 5 ms sleeps leave at least 150 ms of real time for a late answer.
    for (int i = 0; i < 30; ++i) {
        world->RunFrame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Active(), "Settings") << "no answer of the gone window loads a scene";
}

}  // namespace
