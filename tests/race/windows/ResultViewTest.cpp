// The star-and-coins result view: what a count-up shows, that the screen
// ends on the race's figures, and that a count-up leaves other sounds alone.
#include "race/windows/ResultView.h"

#include "core/audio/Audio.h"
#include "engine/scene/Object.h"
#include "engine/ui/lite/UILabel.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using grumbold::CountUpValues;
using grumbold::ResultView;
using race_test::RaceWorld;

// Checks the count-up in two layers: first the bare list of values from CountUpValues, then a
// ResultView whose routines fill labels while the world runs. View builds the component by hand in
// a race world and links its stars, particles and labels before a routine is started. The routines
// advance while the world is stepped with Seconds, so the length of each stretch decides whether a
// check sees a count under way or its end.
std::vector<int> Range(int from, int to, int step) {
    std::vector<int> out;
    for (int v = from; v < to; v += step) out.push_back(v);
    return out;
}
// Range leaves its end out, so the closing total is added here: Range(0, 120, 2) stops at 118 and
// the list then ends 118, 120.
std::vector<int> Then(std::vector<int> v, int last) {
    v.push_back(last);
    return v;
}

// The step is the total divided by the number of steps, cut to a whole number and at least 1: 120
// / 50 gives 2, 30 / 50 gives 0 and so counts by 1. It comes from the total, not from the
// distance: 110 to 120 still goes by 2. With 100 / 3 = 33 the value after 99 would be 132, so 100
// is shown instead.
TEST(ResultCountUpSteps, ShowsStepsOfAFiftiethThenTheTotal) {
    const struct {
        const char* name;
        int prev, total, steps;
        std::vector<int> shown;
    } kCases[] = {
        {"0 to 120 counts by 2", 0, 120, 50, Then(Range(0, 120, 2), 120)},
        {"0 to 30 counts by 1", 0, 30, 50, Then(Range(0, 30, 1), 30)},
        {"0 to 0 shows 0 at once", 0, 0, 50, {0}},
        {"from the stars' coins on", 110, 120, 50, Then(Range(110, 120, 2), 120)},
        {"a step that overshoots ends on the total", 0, 100, 3, {0, 33, 66, 99, 100}},
        {"no steps counts by 1", 0, 4, 0, {0, 1, 2, 3, 4}},
        {"a start past the total and a step shows nothing", 10, 5, 50, {}},
        {"a start on the total shows it", 5, 5, 50, {5}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountUpValues(c.prev, c.total, c.steps), c.shown);
    }
}

/// A result view with its stars and labels, in a race world.
struct View {
    RaceWorld w;
    ResultView* view = nullptr;
    View() {
        engine::Object* root = w.world.CreateObject("ResultView");
        view = root->AddComponent<ResultView>();
        auto label = [&](const char* name) {
            return engine::Handle<engine::UILabel>(w.world.CreateObject(name, root)->AddComponent<engine::UILabel>());
        };
        for (std::size_t i = 0; i < 3; ++i) {
            view->stars[i] = w.world.CreateObject("star", root);
            // Stars start hidden, so Shown can only turn true when the view switches one on.
            view->stars[i].Get()->SetActive(false);
            view->particles[i] = w.world.CreateObject("glitter", root);
            view->particles[i].Get()->SetActive(false);
            view->starsCoins[i] = label("starCoins");
        }
        view->collectedCoins = label("collected");
        view->headBounty = label("bounty");
        view->total = label("total");
    }
    std::string Text(const ResultView::LabelH& l) { return l.Get()->text; }
    bool Shown(int star) { return view->stars[static_cast<std::size_t>(star)].Get()->activeSelf(); }
};

TEST(ResultView, EndsOnTheRacesFiguresWithTheStarsItEarned) {
    View v;
    v.view->StartRoutine(v.view->ShowResultView(true, true, 60, 0, 30, 12));
    v.w.Seconds(6);
    EXPECT_TRUE(v.Shown(0));
    EXPECT_EQ(v.Text(v.view->starsCoins[0]), "60");
    EXPECT_TRUE(v.Shown(1)) << "the mission was won before: its star without coins";
    // With 0 coins the label's whole object is hidden; it does not show a zero.
    EXPECT_FALSE(v.view->starsCoins[1].Get()->gameObject().activeSelf());
    EXPECT_FALSE(v.Shown(2));
    EXPECT_EQ(v.Text(v.view->collectedCoins), "30");
    EXPECT_EQ(v.Text(v.view->headBounty), "12");
    // The total is the sum of all the parts: 60 + 0 for the stars, 30 collected and 12 bounty.
    EXPECT_EQ(v.Text(v.view->total), "102");
}

TEST(ResultView, ACountUpStopsOnlyItsOwnSound) {
    View v;
    // This sound belongs to neither count-up. It is checked after the first one ends and again
    // after the second, since either ending could silence it.
    Audio::PlayAsync("game_catapult", 1, true);
    ASSERT_TRUE(Audio::IsSoundPlaying("game_catapult"));
    // Two at once: the second starts no sound of its own, and ends first.
    v.view->StartRoutine(v.view->SetCoins(0, 120, v.view->total, {1, 1, 1, 1}));
    v.view->StartRoutine(v.view->SetCoins(0, 10, v.view->collectedCoins, {1, 1, 1, 1}));
    // Half a second falls between the two endings: the count to 10 is over, the count to 120 is
    // not.
    v.w.Seconds(0.5);
    ASSERT_EQ(v.Text(v.view->collectedCoins), "10");
    EXPECT_NE(v.Text(v.view->total), "120");
    EXPECT_TRUE(Audio::IsSoundPlaying("game_catapult"));
    v.w.Seconds(1.5);
    EXPECT_EQ(v.Text(v.view->total), "120");
    EXPECT_TRUE(Audio::IsSoundPlaying("game_catapult"));
}

}  // namespace
