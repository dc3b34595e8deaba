// Car 1 bought on entering car select, killed at each save of the screen:
// the store holds the car unowned with the coins, or owned with the price
// paid, never one without the other.
#include "tests/menus/garage/GarageFixture.h"
#include "tests/support/KillAtSave.h"
#include "tests/support/RunGame.h"

namespace menus_test {
namespace {

namespace fs = std::filesystem;

// Plays one purchase over and over, cut short at successive saves, and compares what each ending
// leaves on disk. StatesAtEverySave is given three steps: one writes a fresh profile that can
// afford the car, one opens car select on that store, and one reads ownership and coins back. The
// first state it returns is the one before the purchase and the last the one after it, and each
// state between must equal one of these two.
struct CarPurchaseKill : GarageTest {
    fs::path dir = testing_support::TempDir("car-kill");
    void TearDown() override {
        GarageTest::TearDown();
        fs::remove_all(dir);
    }
};

TEST_F(CarPurchaseKill, CarOneKilledAtAnySaveIsOwnedOnlyWithItsPricePaid) {
    struct Owned {
        bool car1 = false;
        int coins = 0;
        bool operator==(const Owned&) const = default;
    };
    auto withDisk = [this](const std::function<void()>& act) { testing_support::WithStoreIn(dir, prefs, act); };
    const auto seen = testing_support::StatesAtEverySave<Owned>(
        [&] {
            fs::remove_all(dir);
            withDisk([this] {
                pm().game().boughtCars[1] = false;
                pm().game().activeCar = 2;
                Won(2, 9, true, true);
                Coins(5000);
                ProgressManager::SaveAll();
            });
        },
        [this] {
            engine::PrefsStore disk(dir);
            disk.Load();
            // The installed store is a local object, so it has to outlive the opening of the
            // screen and the 30 frames that run on it.
            engine::Prefs::Install(&disk);
            OpenCarSelect();
            Frames(30);
        },
        [&] {
            Owned o;
            withDisk([&] { o = {pm().game().boughtCars[1], pm().game().currency}; });
            return o;
        });
    ASSERT_GE(seen.size(), 2u) << "a child failed";
    std::printf("killed at each of %zu saves\n", seen.size() - 2);
    EXPECT_EQ(seen.front(), (Owned{false, 5000}));
    EXPECT_EQ(seen.back(), (Owned{true, 1000})) << "bought for 4000";
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE("killed at save " + std::to_string(i));
        // An owned car with 5000 coins, or an unowned one with 1000, equals neither end and fails
        // here.
        EXPECT_TRUE(seen[i] == seen.front() || seen[i] == seen.back())
            << "car 1 owned " << seen[i].car1 << ", coins " << seen[i].coins;
    }
}

}  // namespace
}  // namespace menus_test
