// The first social log-in killed at each save of its run: after the next
// start the player is logged out with no gift, or logged in with the gift
// (coins, the free spin, the id that marks it paid) in the store, never
// logged in without it. The social network keeps its log-in in a file of its
// own, written before the game hears of it; a start that finds it kept pays
// a gift the store does not hold.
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

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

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
    /// The next start: the social network initialises (as the start-up
    /// scene has it do) and the profile is read.
    LogInState NextStart() {
        LogInState s;
        {
            Game game(dir);
            FBManager::LogIn();
            game.Frames(10);
            auto& progress = ProgressManager::instance();
            s = {FBManager::isLogged(), progress.game().currency, progress.facebook().fb_freeSpin(),
                 progress.facebook().fb_id()};
        }
        engine::Prefs::Install(&inMemory);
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
