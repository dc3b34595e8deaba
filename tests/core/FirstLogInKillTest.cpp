// The first social log-in killed at each save of its run: after the next
// start the player is logged out with no gift, or logged in with the gift
// (coins, the free spin, the id that marks it paid) in the store, never
// logged in without it. The social network keeps its log-in in a file of its
// own, written before the game hears of it; the game's own start (the real
// binary, from its boot scene) finds it kept and pays a gift the store does
// not hold.
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "services/social/FBManager.h"
#include "tests/support/DataSandbox.h"
#include "tests/support/KillAtSave.h"
#include "tests/support/RunGame.h"
#include "tests/support/SocialLogIn.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>

namespace {

namespace fs = std::filesystem;

/// A log-in and its gift as a start of the game on the store finds them.
struct LogInState {
    bool loggedIn = false;
    int coins = 0, freeSpin = 0;
    std::string id;
    bool operator==(const LogInState&) const = default;
};

std::string Show(const LogInState& s) {
    return std::string(s.loggedIn ? "logged in" : "logged out") + ", coins " + std::to_string(s.coins) +
           ", free spin " + std::to_string(s.freeSpin) + ", id \"" + s.id + "\"";
}

struct FirstLogInKill : ::testing::Test {
    fs::path dir = testing_support::TempDir("login-kill");
    engine::PrefsStore inMemory;

    void SetUp() override {
        engine::Prefs::Install(&inMemory);
        testing_support::ForgetLoadedServices();
    }
    void TearDown() override {
        engine::Prefs::Install(nullptr);
        testing_support::ForgetLoadedServices();
        fs::remove_all(dir);
    }

    /// A running game over the store in `dir`: the game manager and the
    /// social network's stand-in, which keeps its log-in in `dir` too.
    struct Game {
        engine::PrefsStore disk;
        std::unique_ptr<engine::World> world;
        explicit Game(const fs::path& dir) : disk(dir) {
            disk.Load();
            engine::Prefs::Install(&disk);
            world = std::make_unique<engine::World>();
            world->AddSubsystem<engine::AudioDevice>(std::make_unique<engine::NullAudioBackend>());
            GameManager::instance();
            Frames(2);
        }
        ~Game() { world.reset(); }
        void Frames(int n) {
            for (int i = 0; i < n; ++i) world->RunFrame(1.0 / 60);
        }
    };

    /// A profile with 300 coins that has never logged in; no kept log-in.
    void WriteStart() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        testing_support::WithStoreIn(dir, inMemory, [] {
            ProgressManager::instance().game().currency = 300;
            ProgressManager::SaveAll();
        });
    }
    /// The next start: the game itself, from its boot scene to the tap
    /// screen, with nobody tapping; then what its store and the social
    /// network's kept log-in hold.
    LogInState NextStart() {
        const auto run = testing_support::RunGame({"--headless", "--prefs", dir.string(), "--seconds", "2"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto printed = testing_support::RunGame({"--prefs", dir.string(), "--print-prefs"}).out;
        const auto game = testing_support::PrintedEntry(printed, "ProgressManager+Game+p_game");
        const auto facebook = testing_support::PrintedEntry(printed, "ProgressManager+Facebook+p_facebook");
        const auto session = nlohmann::json::parse(testing_support::ReadFile(dir / "social_session.json"), nullptr, false);
        LogInState s;
        s.loggedIn = session.is_object() && session.value("userId", std::string()) != "";
        s.coins = testing_support::IntField(game, "currency");
        s.freeSpin = std::max(0, testing_support::IntField(facebook, "p_fb_freeSpin"));
        std::smatch id;
        if (std::regex_search(facebook, id, std::regex("<p_fb_id>([^<]*)</p_fb_id>"))) s.id = id[1];
        return s;
    }
};

TEST_F(FirstLogInKill, ALogInKilledAtAnySaveKeepsItsGiftOrIsNoLogInAtTheNextStart) {
    const auto seen = testing_support::StatesAtEverySave<LogInState>(
        [this] { WriteStart(); },
        [this] {
            Game game(dir);
            testing_support::LogInThroughStandIn([&game] { game.Frames(10); });
            game.Frames(30);
        },
        [this] { return NextStart(); });
    ASSERT_GE(seen.size(), 2u) << "a child failed";
    std::printf("killed at each of %zu saves\n", seen.size() - 2);
    const LogInState old = seen.front(), paid = seen.back();
    EXPECT_FALSE(old.loggedIn);
    EXPECT_EQ(old.coins, 300);
    ASSERT_TRUE(paid.loggedIn);
    EXPECT_GT(paid.coins, 300) << "the run that is never killed keeps its gift";
    EXPECT_EQ(paid.freeSpin, 1);
    EXPECT_FALSE(paid.id.empty());
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE("killed at save " + std::to_string(i));
        EXPECT_TRUE(seen[i] == old || seen[i] == paid)
            << Show(seen[i]) << "\nbefore: " << Show(old) << "\nafter: " << Show(paid);
    }
}

TEST_F(FirstLogInKill, AKeptLogInIsPaidOnceOverAStoreWithoutItsGift) {
    WriteStart();
    {
        // A run that logged in and ended before its gift was stored.
        Game game(dir);
        testing_support::LogInThroughStandIn([&game] { game.Frames(10); });
    }
    engine::Prefs::Install(&inMemory);
    const auto session = dir / "social_session.json";
    const std::string kept = testing_support::ReadFile(session);
    ASSERT_FALSE(kept.empty());
    WriteStart();
    std::ofstream(session) << kept;
    const LogInState first = NextStart();
    EXPECT_TRUE(first.loggedIn);
    EXPECT_GT(first.coins, 300);
    EXPECT_EQ(first.freeSpin, 1);
    EXPECT_EQ(NextStart(), first) << "a second start pays nothing more";
}

}  // namespace
