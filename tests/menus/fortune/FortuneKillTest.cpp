// A spin of every kind killed at each of its saves: after the next start the
// store holds the profile before the spin, or the spin paid for and its
// prize paid, never the cost without the prize. The stored prize's text is
// read strictly.
#include "core/game/GameManager.h"
#include "menus/rewards/fortune/FortuneSettings.h"
#include "menus/rewards/fortune/FortuneUnpaidPrize.h"
#include "tests/menus/fortune/FortuneFixture.h"
#include "tests/support/KillAtSave.h"
#include "tests/support/RunGame.h"

namespace menus_test {
namespace {

namespace fs = std::filesystem;

/// What a spin changes in the store, read after the next start.
struct Profile {
    int coins = 0, fuel = 0, freespins = 0;
    bool freeTime = false, videoTime = false, unpaid = false;
    bool operator==(const Profile&) const = default;
};

std::string Show(const Profile& p) {
    return "coins " + std::to_string(p.coins) + ", fuel " + std::to_string(p.fuel) + ", free spins " +
           std::to_string(p.freespins) + ", free time " + std::to_string(p.freeTime) + ", video time " +
           std::to_string(p.videoTime) + ", unpaid " + std::to_string(p.unpaid);
}

struct FortuneKill : FortuneTest {
    fs::path dir = testing_support::TempDir("fortune-kill");
    void TearDown() override {
        FortuneTest::TearDown();
        fs::remove_all(dir);
    }

    /// The profile a spin starts from, on disk: coins for a paid spin,
    /// limited fuel, a stored free spin.
    void WriteStart() {
        fs::remove_all(dir);
        engine::PrefsStore disk(dir);
        engine::Prefs::Install(&disk);
        auto& game = pm().game();
        game.currency = 2000;
        game.freespins = 1;
        Fuel(7);
        ProgressManager::SaveAll();
        engine::Prefs::Install(&prefs);
    }
    /// The store after a start of the game on it: a prize left unpaid is paid.
    Profile NextStart() {
        engine::PrefsStore disk(dir);
        EXPECT_TRUE(disk.Load());
        engine::Prefs::Install(&disk);
        FortuneUnpaidPrize::PayAtStart();
        const auto& game = pm().game();
        Profile p{game.currency, game.energy, game.freespins, disk.HasKey(FortuneSpinDates::kLastFreeSpin),
                  disk.HasKey(FortuneSpinDates::kLastVideoSpin), disk.HasKey(FortuneUnpaidPrize::kKey)};
        engine::Prefs::Install(&prefs);
        return p;
    }

    /// Runs `spin` on the stored profile, killed at each of its saves in
    /// turn; every store left must start as the old profile or the new one.
    void KillAtEverySave(const std::function<void()>& spin) {
        const auto seen = testing_support::StatesAtEverySave<Profile>(
            [this] { WriteStart(); },
            [&] {
                engine::PrefsStore disk(dir);
                disk.Load();
                engine::Prefs::Install(&disk);
                spin();
            },
            [this] { return NextStart(); });
        ASSERT_GE(seen.size(), 3u) << "a child failed, or the spin saved once at most";
        std::printf("killed at each of %zu saves\n", seen.size() - 2);
        const Profile old = seen.front(), paid = seen.back();
        ASSERT_NE(paid, old) << "the spin was taken";
        EXPECT_FALSE(paid.unpaid);
        for (std::size_t i = 1; i < seen.size(); ++i) {
            SCOPED_TRACE("killed at save " + std::to_string(i));
            EXPECT_TRUE(seen[i] == old || seen[i] == paid)
                << Show(seen[i]) << "\nbefore: " << Show(old) << "\nafter: " << Show(paid);
        }
    }
    /// Opens the wheel, takes a spin with its button and stops it; the prize
    /// animation runs to its end.
    void Spin(engine::Handle<engine::Button> FortuneView::*button, engine::Handle<engine::Button> FortuneView::*stop) {
        Open();
        Tap(&(view->*button).Get()->gameObject());
        Seconds(1.5);  // a video shows and answers; the stop button takes taps
        Tap(&(view->*stop).Get()->gameObject());
        Seconds(9);
    }
};

TEST_F(FortuneKill, ACoinSpinKilledAtAnySaveKeepsItsChargeAndItsPrizeTogether) {
    ASSERT_LE(FortuneSettings::Load().pTicketPrice, 2000);
    KillAtEverySave([this] { Spin(&FortuneView::btnBuy, &FortuneView::btnBuyStop); });
}

TEST_F(FortuneKill, AFreeSpinKilledAtAnySaveKeepsTheSpinUsedAndItsPrizeTogether) {
    KillAtEverySave([this] { Spin(&FortuneView::btnFree, &FortuneView::btnFreeStop); });
}

TEST_F(FortuneKill, AVideoSpinKilledAtAnySaveKeepsTheVideoUsedAndItsPrizeTogether) {
    KillAtEverySave([this] {
        GameManager::instance();
        ServeVideos(sdk::ShowOutcome::Complete);
        Spin(&FortuneView::btnVideo, &FortuneView::btnVideoStop);
    });
}

TEST(FortuneUnpaidPrize, OnlyAWholeStoredPrizeIsRead) {
    using Prize = FortuneUnpaidPrize::Prize;
    struct Case {
        const char* text;
        std::optional<Prize> read;
    };
    const Case cases[] = {
        {"coins 3 coins 1500", Prize{"coins", 3, "coins", 1500}},
        {"free 0 fuel 5", Prize{"free", 0, "fuel", 5}},
        {"video 7 none 0", Prize{"video", 7, "none", 0}},
        {"video 7 none 5", std::nullopt},
        {"coins 3 coins -1500", std::nullopt},
        {"coins 3 coins 1000001", std::nullopt},
        {"coins 256 coins 5", std::nullopt},
        {"coins 3 gems 5", std::nullopt},
        {"daily 3 coins 5", std::nullopt},
        {"coins 3 coins 15 00", std::nullopt},
        {"coins  3 coins 1500", std::nullopt},
        {"coins 3 coins 1500 ", std::nullopt},
        {"coins 3 coins 0x10", std::nullopt},
        {"coins 1 coins 017", std::nullopt},  // not as it is written: a copy that was not ours
        {"coins 03 coins 17", std::nullopt},
        {"coins -0 coins 17", std::nullopt},
        {"coins 3 coins +17", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(FortuneUnpaidPrize::Parse(c.text), c.read);
        if (c.read) {
            EXPECT_EQ(FortuneUnpaidPrize::Format(*c.read), c.text);
        }
    }
}

TEST_F(FortuneKill, AStoredPrizeIsPaidOnceAtTheNextStartAndAnUnreadableOneIsDropped) {
    struct Case {
        const char* stored;
        int coins, fuel;
        const char* traced;  ///< the spin line, "" for none
        const char* logged;
    };
    const Case cases[] = {
        {"coins 3 coins 1500", 3500, 7, "coins 3 coins 1500", "prize of the last run (coins 3 coins 1500) was not paid when the run ended"},
        {"video 1 fuel 5", 2000, 12, "video 1 fuel 5", "(video 1 fuel 5) was not paid"},
        {"free 2 none 0", 2000, 7, "free 2 none 0", "(free 2 none 0) was not paid"},
        {"coins 3 coins lots", 2000, 7, "", "unpaid prize \"coins 3 coins lots\" cannot be read; nothing is paid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteStart();
        {
            engine::PrefsStore disk(dir);
            disk.Load();
            disk.SetString(FortuneUnpaidPrize::kKey, c.stored);
            disk.Save();
        }
        Take("spin");
        const Profile first = NextStart();
        EXPECT_EQ(first.coins, c.coins);
        EXPECT_EQ(first.fuel, c.fuel);
        EXPECT_FALSE(first.unpaid) << "removed in the save that pays it";
        EXPECT_EQ(Take("spin"), *c.traced ? std::vector<std::string>{c.traced} : std::vector<std::string>{});
        EXPECT_TRUE(log.Has(c.logged)) << log.All();
        EXPECT_EQ(NextStart(), first) << "a second start pays nothing more";
    }
}

}  // namespace
}  // namespace menus_test
