// The hint for a truck on its roof: shown after two seconds at rest upside
// down, not for a truck still rolling or turning, not before, and gone only
// once the truck is back on its wheels; and in a race, on the HUD, while the
// race goes on for the player: never past the line or after a death.
#include "race/hud/RoofHint.h"

#include "engine/input/Input.h"
#include "engine/math/Vec2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/widgets/Text.h"
#include "tests/race/RaceFixture.h"
#include "tests/support/ReadmeExample.h"
#include "tests/support/TraceEvents.h"
#include "vehicles/Car2DController.h"
#include "vehicles/CarAutopilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using grumbold::RoofWatch;
using Pose = RoofWatch::Pose;

constexpr float kFrame = 1.0f / 60;

struct Stretch {
    float seconds;
    Pose pose;
};

const Pose kRoof{180, false, 0.1f, 2};

bool Drive(RoofWatch& watch, const std::vector<Stretch>& stretches) {
    bool shown = false;
    for (const auto& s : stretches)
        for (int i = 0; i < static_cast<int>(s.seconds / kFrame + 0.5f); ++i) shown = watch.Step(kFrame, s.pose);
    return shown;
}

TEST(RoofHint, ShowsAfterTwoSecondsAtRestOnTheRoofAndOnlyThen) {
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
        bool shown;
    };
    const Case kCases[] = {
        {"just short of two seconds on its roof", {{1.9f, kRoof}}, false},
        {"two seconds on its roof", {{2.05f, kRoof}}, true},
        {"on its roof the other way round", {{2.05f, Pose{-150, false, 0, 0}}}, true},
        {"an angle past a whole turn", {{2.05f, Pose{540, false, 0, 0}}}, true},
        {"sliding along on its roof", {{5, Pose{180, false, 3, 0}}}, false},
        {"still turning over", {{5, Pose{160, false, 0.2f, 90}}}, false},
        {"on its side", {{5, Pose{95, false, 0, 0}}}, false},
        {"upright and at rest", {{5, Pose{0, true, 0, 0}}}, false},
        {"a rest broken by a bounce starts again", {{1.5f, kRoof}, {0.1f, Pose{180, false, 2, 0}}, {1.5f, kRoof}},
         false},
        {"a roof with a wheel on a rock is no roof", {{5, Pose{180, true, 0, 0}}}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RoofWatch watch;
        EXPECT_EQ(Drive(watch, c.stretches), c.shown);
    }
}

TEST(RoofHint, StaysUntilTheTruckIsBackOnItsWheels) {
    RoofWatch watch;
    ASSERT_TRUE(Drive(watch, {{2.1f, kRoof}}));
    EXPECT_TRUE(Drive(watch, {{1, Pose{120, false, 1, 200}}})) << "turning over in the air";
    EXPECT_TRUE(Drive(watch, {{1, Pose{170, true, 0, 0}}})) << "a wheel touching while still upside down";
    EXPECT_FALSE(Drive(watch, {{kFrame, Pose{20, true, 1, 30}}})) << "down on its wheels";
    EXPECT_FALSE(Drive(watch, {{1.9f, kRoof}})) << "a new roll-over waits its own two seconds";
    EXPECT_TRUE(Drive(watch, {{0.2f, kRoof}}));
}

}  // namespace

namespace {

// A real race: the truck turned onto its roof by a held key and left there.
TEST(RoofHint, ARaceTellsThePlayerOnItsRoofWhichKeysTurnItOver) {
    race_test::RaceWorld w;
    ASSERT_TRUE(w.RunUntilStarted());
    auto* car = w.race().carController.Get();
    ASSERT_NE(car, nullptr);
    // The player drives: no autopilot to right the truck.
    if (auto* pilot = car->GetComponent<grumbold::CarAutopilot>()) pilot->SetEnabled(false);
    auto* input = w.world.GetSubsystem<engine::Input>();
    engine::Object* hint = nullptr;
    for (auto* t : w.world.FindObjectsOfType<engine::Text>(true))
        if (t->localizationKey == "RoofHint") hint = &t->gameObject();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetComponent<engine::Text>()->displayedText(), "hold \xE2\x86\x90 or \xE2\x86\x92 to turn over");
    // Turned over with the key until upside down, then let go; a truck that
    // comes down on its wheels is turned over again.
    for (int attempt = 0; attempt < 6 && w.Lines("hint").empty(); ++attempt) {
        input->PushKey("Left", true);
        for (int i = 0; i < 4 * 60 && std::fabs(engine::WrapAngle(car->gameObject().rotation())) < 165; ++i)
            w.Frames(1);
        input->PushKey("Left", false);
        for (int i = 0; i < 5 * 60 && w.Lines("hint").empty(); ++i) w.Frames(1);
    }
    ASSERT_EQ(w.Lines("hint"), std::vector<std::string>{"roof show"});
    EXPECT_TRUE(hint->activeInHierarchy());
    // Held the short way round, the key rights it and the words go.
    const float tilt = engine::WrapAngle(car->gameObject().rotation());
    const char* key = tilt > 0 ? "Left" : "Right";
    input->PushKey(key, true);
    for (int i = 0; i < 6 * 60 && w.Lines("hint").size() < 2; ++i) w.Frames(1);
    input->PushKey(key, false);
    EXPECT_EQ(w.Lines("hint"), (std::vector<std::string>{"roof show", "roof hide"}));
    EXPECT_FALSE(hint->activeInHierarchy());
}

/// Holds the player's truck upside down and still, weightless in the air
/// above where it is, for `seconds`: a truck left on its roof, as the hint
/// sees it. Its weight comes back afterwards.
void HoldOnItsRoof(race_test::RaceWorld& w, double seconds) {
    auto* car = w.race().carController.Get();
    ASSERT_NE(car, nullptr);
    const auto bodies = car->gameObject().GetComponentsInChildren<engine::Rigidbody>();
    for (auto* b : bodies) b->SetGravityScale(0);
    const engine::Vec2 at = car->gameObject().position() + engine::Vec2{0, 8};
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        car->gameObject().SetPosition(at);
        car->gameObject().SetRotation(180);
        for (auto* b : bodies) {
            b->SetVelocity({});
            b->SetAngularVelocity(0);
        }
        w.Frames(1);
    }
    for (auto* b : bodies) b->SetGravityScale(1);
}

TEST(RoofHint, NeverShowsOnceTheRaceIsOverForThePlayer) {
    struct Case {
        const char* name;
        bool shownBefore;  ///< the truck lay on its roof before the end
        std::function<void(race_test::RaceWorld&)> end;
        std::vector<std::string> hint;
    };
    auto finish = [](race_test::RaceWorld& w) {
        auto* car = w.race().carController.Get();
        for (auto& t : w.race().carTransforms())
            if (t.Get() != &car->gameObject() && t.Get() != w.race().finish()) t.Get()->SetPosition({-500, 200});
        car->gameObject().SetPosition(w.race().finish()->position() + engine::Vec2{5, 4});
        w.Frames(2);
        ASSERT_TRUE(w.race().isFinished);
    };
    auto die = [](race_test::RaceWorld& w) {
        w.race().OnDie();
        w.Frames(1);
        ASSERT_EQ(w.Lines("death"), std::vector<std::string>{"first"});
    };
    auto dieForGood = [](race_test::RaceWorld& w) {
        w.race().TakeRevive = true;  // no offer: the death is final
        w.race().OnDie();
        w.Frames(1);
    };
    const Case cases[] = {
        {"still racing", false, nullptr, {"roof show"}},
        {"past the line", false, finish, {}},
        {"dead, the revive offer open", false, die, {}},
        {"dead for good", false, dieForGood, {}},
        {"on its roof when it crossed the line", true, finish, {"roof show", "roof hide"}},
        {"on its roof when it died", true, dieForGood, {"roof show", "roof hide"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        race_test::RaceWorld w;
        ASSERT_TRUE(w.RunUntilStarted());
        if (auto* pilot = w.race().carController->GetComponent<grumbold::CarAutopilot>()) pilot->SetEnabled(false);
        if (c.shownBefore) {
            HoldOnItsRoof(w, 4);
            ASSERT_EQ(w.Lines("hint"), std::vector<std::string>{"roof show"});
        }
        if (c.end) c.end(w);
        HoldOnItsRoof(w, 4);
        EXPECT_EQ(w.Lines("hint"), c.hint);
    }
}

}  // namespace

namespace {

// The README's example of the hint, run as it stands: its keys turn the
// truck onto its roof, the hint shows before the frame it pictures and is
// still up there.
TEST(RoofHint, TheReadmesExampleLeavesTheTruckOnItsRoofWithTheHintShown) {
    using namespace testing_support;
    auto example = FindReadmeExample("/tmp/roof.txt");
    ASSERT_TRUE(example) << "the README's roof-hint example (printf ... > /tmp/roof.txt and the game on the next line)";
    const std::string shot = ValueOf(example->args, "--screenshot");
    const auto colon = shot.find(':');
    ASSERT_NE(colon, std::string::npos) << "the example pictures a frame";
    const long pictured = std::stol(shot.substr(0, colon));
    const auto dir = TempDir("readme_roof");
    std::ofstream(dir / "roof.txt") << example->script;
    auto args = example->args;
    ASSERT_TRUE(ReplaceValue(args, "--prefs", (dir / "prefs").string()));
    ASSERT_TRUE(ReplaceValue(args, "--script", (dir / "roof.txt").string()));
    ASSERT_TRUE(ReplaceValue(args, "--screenshot", shot.substr(0, colon + 1) + (dir / "roof-hint.png").string()));
    const auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    const long shown = FrameOf(ev, "hint roof show");
    EXPECT_GT(shown, 0) << "the truck lies on its roof at rest";
    EXPECT_LT(shown, pictured) << "the picture shows the hint";
    const long hidden = FrameOf(ev, "hint roof hide", shown);
    EXPECT_TRUE(hidden < 0 || hidden > pictured) << "hidden at frame " << hidden;
    EXPECT_TRUE(std::filesystem::exists(dir / "roof-hint.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
