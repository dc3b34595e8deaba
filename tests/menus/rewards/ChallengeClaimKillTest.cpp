// A challenge claimed, killed at each save of the gallery and the claim: the
// store holds the challenge unclaimed without its reward, or claimed with
// it, never one without the other.
#include "menus/rewards/challenges/ChallengesController.h"
#include "tests/menus/gallery/GalleryFixture.h"
#include "tests/support/KillAtSave.h"
#include "tests/support/RunGame.h"

namespace menus_test {
namespace {

namespace fs = std::filesystem;
using MT = ChallengesItem::MissionType;
using RT = ChallengesItem::RewardType;

// Replays one challenge claim and has it cut off at every save, then compares what the store
// holds. The three functions given to StatesAtEverySave prepare a fresh store, perform the claim
// and read the result back. The store lies in a real directory because its content must outlive
// the killed run.
struct ChallengeClaimKill : GalleryTest {
    fs::path dir = testing_support::TempDir("claim-kill");
    void TearDown() override {
        GalleryTest::TearDown();
        fs::remove_all(dir);
    }
};

TEST_F(ChallengeClaimKill, AClaimKilledAtAnySaveIsDoneOnlyWithItsRewardPaid) {
    struct Claimed {
        bool done = false;
        int coins = 0;
        // Compares both fields, so a claim without its coins, or coins without the claim, equals
        // neither end state.
        bool operator==(const Claimed&) const = default;
    };
    auto withDisk = [this](const std::function<void()>& act) { testing_support::WithStoreIn(dir, prefs, act); };
    const auto seen = testing_support::StatesAtEverySave<Claimed>(
        [&] {
            // Every run starts from an empty directory with 300 coins and nothing claimed.
            fs::remove_all(dir);
            withDisk([this] {
                pm().game().currency = 300;
                ProgressManager::SaveAll();
            });
        },
        [this] {
            engine::PrefsStore disk(dir);
            disk.Load();
            // The installed store is a local, so the whole claim must finish inside this function.
            engine::Prefs::Install(&disk);
            OpenGallery();
            auto* panel = world->FindObjectOfType<ChallengesController>(true);
            panel->gameObject().SetActive(false);
            panel->gameObject().SetActive(true);
            auto& row = *panel->Week1;
            auto& record = *row.Record();
            record = {};
            record.RT = RT::Coin;
            record.MT = MT::Kills;
            // Both counts are 3, so the mission is met; the reward of 120 takes 300 coins to 420.
            record.kilkist = 3;
            record.killEnemy = 3;
            record.revard = 120;
            row.INIT();
            Tap(&row.Go->gameObject());
            Seconds(1);
        },
        [&] {
            Claimed c;
            withDisk([&] { c = {pm().settings().weekChal.Completed, pm().game().currency}; });
            return c;
        });
    // The first and last states are the two ends, and the kills lie between; with fewer than two,
    // the unsigned subtraction below would wrap round.
    ASSERT_GE(seen.size(), 2u) << "a child failed";
    std::printf("killed at each of %zu saves\n", seen.size() - 2);
    EXPECT_EQ(seen.front(), (Claimed{false, 300}));
    EXPECT_EQ(seen.back(), (Claimed{true, 420}));
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE("killed at save " + std::to_string(i));
        EXPECT_TRUE(seen[i] == seen.front() || seen[i] == seen.back())
            << "claimed " << seen[i].done << ", coins " << seen[i].coins;
    }
}

}  // namespace
}  // namespace menus_test
