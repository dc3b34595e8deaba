// Stored numbers never wrap when something is added to them, and a purse
// that no play can reach (negative, or not a number at all) is mended when
// the progress is loaded, with a line saying what was used instead.
#include "core/progress/Counters.h"
#include "core/progress/PrefKeys.h"
#include "tests/core/progress/ProgressFixture.h"

#include <climits>
#include <cmath>

namespace {

using progress_test::ProgressTest;

TEST(StoredNumbers, SumsStopAtTheEndsOfTheRange) {
    struct Case {
        int value;
        std::int64_t amount;
        int sum;
    };
    const Case cases[] = {
        {2'147'483'600, 270, INT_MAX},  // a rich profile wins a race
        {INT_MAX, 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX - 5, 5, INT_MAX},
        {INT_MAX - 5, 4, INT_MAX - 1},
        {INT_MIN + 3, -10, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {500, -500, 0},
        {37, 409, 446},
        {INT_MAX, INT_MIN, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " + " + std::to_string(c.amount));
        int v = c.value;
        progress::AddTo(v, c.amount);
        EXPECT_EQ(v, c.sum);
        v = c.value;
        progress::TakeFrom(v, -c.amount);
        EXPECT_EQ(v, c.sum);
    }
}

TEST_F(ProgressTest, APurseNoPlayCanReachIsMendedOnLoad) {
    struct Case {
        const char* name;
        const char* game;  ///< the Game record as stored
        int rockets;       ///< the stored rockets, or INT_MIN for none
        int coins;
        double bitcoins, bitcoinsValue;
        int rocketsAfter;
        const char* logged;  ///< "" when nothing is mended
    };
    const Case cases[] = {
        {"negative coins", "<Game><currency>-2147483443</currency></Game>", INT_MIN, 0, 0, 1, 0,
         "progress: coins -2147483443 is below 0; 0 is used"},
        {"bitcoins not a number", "<Game><currency>12</currency><bitcoins>NaN</bitcoins></Game>", INT_MIN, 12, 0, 1, 0,
         "progress: bitcoins NaN is not a finite number; 0 is used"},
        {"infinite bitcoins and value", "<Game><bitcoins>-INF</bitcoins><bitcoinsValue>INF</bitcoinsValue></Game>",
         INT_MIN, 0, 0, 1, 0, "progress: bitcoin value"},
        {"negative rockets", "<Game><currency>5</currency></Game>", -4, 5, 0, 1, 0,
         "progress: rockets -4 is below 0; 0 is used"},
        {"a purse in range", "<Game><currency>2147483647</currency><bitcoins>2.5</bitcoins></Game>", 3, INT_MAX, 2.5,
         1, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->SetString("ProgressManager+Game+p_game", c.game);
        if (c.rockets == INT_MIN) store->DeleteKey(PrefKeys::kNumRocket);
        else store->SetInt(PrefKeys::kNumRocket, c.rockets);
        logLines.clear();
        Restart();
        const auto& game = pm().game();
        EXPECT_EQ(game.currency, c.coins);
        EXPECT_EQ(game.bitcoins, c.bitcoins);
        EXPECT_EQ(game.bitcoinsValue, c.bitcoinsValue);
        EXPECT_EQ(store->GetInt(PrefKeys::kNumRocket, 0), c.rocketsAfter);
        if (*c.logged) EXPECT_TRUE(Logged(c.logged));
        else EXPECT_FALSE(Logged("progress: ")) << "nothing to mend, nothing said";
    }
}

}  // namespace
