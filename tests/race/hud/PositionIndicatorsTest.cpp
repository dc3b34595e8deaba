// The place badges and the progress strip: places counted over the cars
// ahead (the finish marker is no car), the labels, progress between the
// markers, a real race's badges and strip through parking and a kill, and
// the badges of cars side by side, stacked clear of each other and of the
// player's health bar.
#include "core/language/LanguageRuntime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/UILayout.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "race/hud/CarsPositionsControll.h"
#include "race/hud/CarsPositionsEnemyHolder.h"
#include "race/hud/NumberCarPosition.h"
#include "race/hud/PlaceBadgeStack.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/Car2DController.h"
#include "vehicles/rivals/Car2DAIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using grumbold::CarsPositionsControll;
using grumbold::NumberCarPosition;

// A ranking is written left to right as the cars stand, leader first; "F" is the finish marker.
struct LabelCase {
    const char* name;
    std::vector<std::string> ranking;
    std::map<std::string, std::string> labels;
};
// The marker stands in the ranking like a car and must be skipped: with A, F, P, B the player has
// two entries ahead, one of them a car, and so is 2nd, not 3rd.
const LabelCase kLabels[] = {
    {"nobody past the finish: the leader is first", {"F", "A", "P"}, {{"A", "1st"}, {"P", "2nd"}}},
    {"one car past the finish, the leader behind it second", {"A", "F", "P", "B"},
     {{"A", "1st"}, {"P", "2nd"}, {"B", "3rd"}}},
    {"two cars past the finish are first and second", {"A", "B", "F", "P"},
     {{"A", "1st"}, {"B", "2nd"}, {"P", "3rd"}}},
    {"everyone past the finish", {"A", "B", "C", "P", "F"}, {{"C", "3rd"}, {"P", "4th"}}},
    {"a car out of the ranking has no label", {"F", "A"}, {{"P", ""}}},
};

TEST(PositionLabels, APlaceIsTheCarsAheadPlusOne) {
    for (const auto& c : kLabels) {
        SCOPED_TRACE(c.name);
        engine::World world;
        std::map<std::string, engine::Object*> objects;
        for (const char* n : {"A", "B", "C", "P", "F"}) objects[n] = world.CreateObject(n);
        std::vector<grumbold::RaceManagerBase::Transform> ranking;
        for (const auto& n : c.ranking) ranking.emplace_back(objects[n]);
        for (const auto& [car, label] : c.labels) {
            SCOPED_TRACE(car);
            // Both steps are checked together: whatever PlaceInRanking gives for a car out of the
            // ranking, PlaceText must turn it into an empty label.
            EXPECT_EQ(grumbold::PlaceText(grumbold::PlaceInRanking(ranking, objects["F"], objects[car])), label);
        }
    }
}

TEST(PositionLabels, OnlyTheFirstThreePlacesHaveSuffixesOfTheirOwn) {
    // The suffix goes by the whole number and not by its last digit, so 21 gives 21th; 0, no
    // place, gives an empty text. The texts are the English ones and need English as the loaded
    // language.
    const std::pair<int, const char*> cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"},
                                                 {5, "5th"}, {11, "11th"}, {21, "21th"}, {0, ""}};
    for (const auto& [place, text] : cases) EXPECT_EQ(grumbold::PlaceText(place), text) << place;
}

TEST(RaceProgress, RunsFromTheStartToTheFinishAndStaysANumberWhenTheyMeet) {
    struct Case {
        const char* name;
        float x, start, finish, expected;
    };
    // The results agree with (x - start) / (finish - start) held between 0 and 1. On a track
    // running left both differences are negative: (75 - 100) / (0 - 100) = 0.25. With the markers
    // level that division would be by zero, so there the answer is 0 before them and 1 from them
    // on.
    const Case cases[] = {
        {"behind the start", -5, 0, 100, 0},   {"half way", 50, 0, 100, 0.5f},
        {"past the finish", 130, 0, 100, 1},   {"a track running left", 75, 100, 0, 0.25f},
        {"markers level, before them", 9, 10, 10, 0}, {"markers level, on them", 10, 10, 10, 1},
        {"markers level, past them", 12, 10, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float p = grumbold::RaceProgress(c.x, c.start, c.finish);
        EXPECT_FALSE(std::isnan(p));
        EXPECT_FLOAT_EQ(p, c.expected);
    }
}

// A race world with lookups by car. They search the world afresh when called instead of keeping
// pointers, so they hold while badges are hidden, made and destroyed. Strip() and Rival()
// dereference what they find, so they need a race that has a strip and a rival.
struct Race : race_test::RaceWorld {
    // Null when no badge has the car as its target. With two badges for one car it gives the first
    // one found, so a test that adds a second has to hold its own pointers.
    NumberCarPosition* MarkerOf(const engine::Object* car) {
        for (auto* m : world.FindObjectsOfType<NumberCarPosition>(true))
            if (m->target.Get() == car) return m;
        return nullptr;
    }
    // Empty for a car without a badge, for a badge without a text object, for one switched off and
    // for one that is blank, so the tests can ask for no visible badge in one way.
    std::string Label(const engine::Object* car) {
        auto* m = MarkerOf(car);
        auto* t = m ? m->texts.Get() : nullptr;
        return t && t->gameObject().activeInHierarchy() ? t->text : "";
    }
    /// The badge's box on the screen (pixels, y down), none while it is blank.
    std::optional<engine::Rect> BadgeBox(const engine::Object* car) {
        auto* m = MarkerOf(car);
        if (!m || Label(car).empty()) return std::nullopt;
        return engine::UILayout::ScreenBounds(m->gameObject());
    }
    /// The player's health bar on the screen.
    engine::Rect HealthBarBox() {
        engine::Object* bar = race().carController->_healthLabel.Get();
        auto* camera = engine::Camera::main(world);
        engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (auto* sprite : bar->GetComponentsInChildren<engine::SpriteRenderer>()) {
            engine::Bounds b;
            if (!sprite->LocalBounds(b)) continue;
            // Four corners go through the camera, not just two: the bar's sprites can be turned on
            // the screen, and then min and max alone do not bound them.
            for (engine::Vec2 c : {b.min, b.max, engine::Vec2{b.min.x, b.max.y}, engine::Vec2{b.max.x, b.min.y}}) {
                const engine::Vec2 p = camera->WorldToScreenPoint(sprite->gameObject().TransformPoint(c));
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
        return engine::Rect::MinMax(lo, hi);
    }
    /// Takes both cars out of the physics where the player's car stands and
    /// holds the rival at `offset` from it, as if side by side with it.
    void HoldRivalBeside(engine::Vec2 offset) {
        engine::Object& rival = Rival().gameObject();
        engine::Object& mine = *race().car();
        // With the bodies out of the simulation neither gravity nor contact moves the cars away
        // from where they are held. The player's car stays where it is; the rival takes its
        // rotation and the offset, which is along the world's axes and does not turn with the car.
        for (engine::Object* car : {&rival, &mine})
            for (auto* body : car->GetComponentsInChildren<engine::Rigidbody>(true)) body->SetSimulated(false);
        rival.SetPosition(mine.position() + offset);
        rival.SetRotation(mine.rotation());
    }
    CarsPositionsControll& Strip() { return *world.FindObjectOfType<CarsPositionsControll>(true); }
    grumbold::Car2DAIController& Rival() { return *world.FindObjectOfType<grumbold::Car2DAIController>(true); }
};

TEST(PositionIndicators, BadgesAreBlankUntilTheStartThenShowEachCarsPlace) {
    Race r;
    engine::Object* rival = &r.Rival().gameObject();
    ASSERT_NE(r.MarkerOf(r.race().car()), nullptr);
    ASSERT_NE(r.MarkerOf(rival), nullptr);
    r.Frames(30);
    EXPECT_EQ(r.Label(r.race().car()), "");
    EXPECT_EQ(r.Label(rival), "");
    ASSERT_TRUE(r.RunUntilStarted());
    r.Frames(2);
    const bool playerAhead = r.race().car()->position().x > rival->position().x;
    EXPECT_EQ(r.Label(r.race().car()), playerAhead ? "1st" : "2nd");
    EXPECT_EQ(r.Label(rival), playerAhead ? "2nd" : "1st");
}

TEST(PositionIndicators, BadgesFollowAChangeOfPlacesTheSameFrameAndALanguageLoadedMidRace) {
    Race r;
    ASSERT_TRUE(r.RunUntilStarted());
    r.Frames(2);
    engine::Object* rival = &r.Rival().gameObject();
    // The loaded language is not part of this test's race world, so it is put back at the end; an
    // empty code, no language loaded before, falls back to en-US.
    const std::string before = LanguageRuntime::Current().currentLanguageCode();
    struct Step {
        const char* name;
        const char* language;  // loaded before the frame, or none
        float rivalAhead;      // the rival's lead over the player's car, world units
        const char *mine, *theirs;
    };
    // The rows build on each other. The third changes the language but not the places, so a label
    // redrawn just on a change of place would keep its English text; the fourth then changes the
    // places with German still loaded.
    const Step steps[] = {
        {"the rival goes ahead", nullptr, 6, "2nd", "1st"},
        {"the player's car goes ahead", nullptr, -6, "1st", "2nd"},
        {"German, places as they were", "de-DE", -6, "1.", "2."},
        {"German, the rival ahead again", "de-DE", 6, "2.", "1."},
        {"English again", "en-US", 6, "2nd", "1st"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.language) ASSERT_TRUE(LanguageRuntime::Current().LoadLanguage(s.language));
        r.HoldRivalBeside({s.rivalAhead, 0});
        r.Frames(1);
        EXPECT_EQ(r.Label(r.race().car()), s.mine);
        EXPECT_EQ(r.Label(rival), s.theirs);
    }
    LanguageRuntime::Current().LoadLanguage(before.empty() ? "en-US" : before);
}

bool Apart(const engine::Rect& a, const engine::Rect& b) {
    return a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
}

struct BesideCase {
    const char* name;
    engine::Vec2 offset;  // the rival from the player's car, world units
};
const BesideCase kBeside[] = {
    {"a rival level with the player's car, nose to its middle", {2.0f, 0}},
    {"a rival behind with its badge over the player's roof", {-2.5f, 0}},
    {"a rival landing on the player's car", {0.5f, 2.0f}},
};

TEST(PositionIndicators, BadgesOfCarsSideBySideStackClearOfEachOtherAndThePlayersHealthBar) {
    for (const auto& c : kBeside) {
        SCOPED_TRACE(c.name);
        Race r;
        ASSERT_TRUE(r.RunUntilStarted());
        const engine::Object* rival = &r.Rival().gameObject();
        // Of the 180 frames the first 120 are left to settle and the last 60 are checked one by
        // one, so a badge that slips into the other for a single frame fails.
        for (int frame = 0; frame < 180; ++frame) {
            r.HoldRivalBeside(c.offset);
            r.Frames(1);
            if (frame < 120) continue;  // the camera settles, the badges glide into the stack
            SCOPED_TRACE(frame);
            const auto mine = r.BadgeBox(r.race().car());
            const auto theirs = r.BadgeBox(rival);
            ASSERT_TRUE(mine && theirs);
            const engine::Rect bar = r.HealthBarBox();
            const engine::Rect screen{0, 0, 1280, 720};
            EXPECT_TRUE(Apart(*mine, *theirs));
            EXPECT_TRUE(Apart(*mine, bar));
            EXPECT_TRUE(Apart(*theirs, bar));
            for (const auto& box : {*mine, *theirs})
                EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.xMax() <= screen.width && box.yMax() <= screen.height);
        }
    }
}

TEST(PositionIndicators, AStackOfBadgesHoldsStillWhileItsCarsJostle) {
    Race r;
    ASSERT_TRUE(r.RunUntilStarted());
    const engine::Object* rival = &r.Rival().gameObject();
    for (int frame = 0; frame < 120; ++frame) {
        r.HoldRivalBeside({2.0f, 0});
        r.Frames(1);
    }
    ASSERT_TRUE(r.BadgeBox(r.race().car()) && r.BadgeBox(rival));
    // Screen y runs down, so the smaller y is the badge on top. The order is read and not
    // expected, since the test asks just that it stays as it is.
    const bool mineOnTop = r.BadgeBox(r.race().car())->y < r.BadgeBox(rival)->y;
    // Bumps of a tenth of a metre up and down every frame, the two cars
    // trading heights.
    engine::Rect lastMine = *r.BadgeBox(r.race().car()), lastTheirs = *r.BadgeBox(rival);
    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE(frame);
        // The rival swings by 0.24 in height from one frame to the next and shifts sideways on a
        // three-frame beat, so the two patterns together repeat after six frames.
        r.HoldRivalBeside({2.0f + (frame % 3 == 0 ? 0.1f : -0.1f), frame % 2 ? 0.12f : -0.12f});
        r.Frames(1);
        const auto mine = r.BadgeBox(r.race().car());
        const auto theirs = r.BadgeBox(rival);
        ASSERT_TRUE(mine && theirs);
        EXPECT_TRUE(Apart(*mine, *theirs));
        EXPECT_EQ(mine->y < theirs->y, mineOnTop) << "the stack kept its order";
        // The player's badge stays put; the rival's follows the bumps, eased.
        EXPECT_LT(std::abs(mine->y - lastMine.y), 3.0f);
        EXPECT_LT(std::abs(theirs->y - lastTheirs.y), 3.0f);
        lastMine = *mine;
        lastTheirs = *theirs;
    }
}

TEST(PositionIndicators, AParkedRivalStaysAliveOnTheStripAndAKilledOneTurnsDeadAndLosesItsBadge) {
    Race r;
    ASSERT_TRUE(r.RunUntilStarted());
    r.Frames(2);
    auto& strip = r.Strip();
    ASSERT_EQ(strip.ThumbsList.size(), 1u) << "one rival, no ghost on a new profile";
    // Thumb and holder are fetched while the rival lives: its death takes the slider out of
    // ThumbsList, but the slider and its holder stay and are looked at afterwards.
    engine::Slider* thumb = strip.ThumbsList[0].Get();
    auto* holder = thumb->gameObject().GetComponent<grumbold::CarsPositionsEnemyHolder>();
    auto& rival = r.Rival();

    // Parked as the activation parks a rival out of the camera's window.
    rival.Enabled(false);
    rival.gameObject().SetActive(false);
    // 40 % of the way from the start to the end and far down: the slider goes by x, so it must
    // read 0.4 whatever the height.
    rival.gameObject().SetPosition({strip.startPos + (strip.endPos - strip.startPos) * 0.4f, -500});
    r.Frames(3);
    ASSERT_EQ(strip.ThumbsList.size(), 1u);
    EXPECT_TRUE(holder->ObjAlive->activeSelf());
    EXPECT_NEAR(thumb->value(), 0.4f, 0.01f) << "a parked rival's slider still follows it";

    rival.gameObject().SetActive(true);
    rival.Enabled(true);
    // Ten times the full health, taken after the rival is switched on again, kills it whatever
    // health it has left; the three frames after it must trace one kill, not one per frame.
    rival.HealthModule->ChangeHealth(-10 * rival.HealthModule->MaxValue);
    r.Frames(3);
    EXPECT_TRUE(strip.ThumbsList.empty());
    EXPECT_FALSE(holder->ObjAlive->activeSelf());
    EXPECT_TRUE(holder->ObjDead->activeSelf());
    EXPECT_NEAR(thumb->value(), 0.4f, 0.01f) << "the wreck keeps its last value";
    EXPECT_EQ(r.Label(&rival.gameObject()), "");
    EXPECT_EQ(r.Lines("kill").size(), 1u);
}

TEST(PositionIndicators, TheGhostsSliderIsFadedDrawnBeneathTheOthersAndNeverTurnsDead) {
    Race r;
    ASSERT_TRUE(r.RunUntilStarted());
    r.Frames(2);
    auto& strip = r.Strip();
    engine::Object* ghost = r.world.CreateObject("Ghost");
    ghost->SetPosition({strip.startPos + (strip.endPos - strip.startPos) * 0.25f, 0});
    strip._ghost = ghost;
    strip.AddGhost(ghost);
    ASSERT_EQ(strip.ThumbsList.size(), 2u);
    engine::Slider* slider = strip.ThumbsList.back().Get();
    auto* holder = slider->gameObject().GetComponent<grumbold::CarsPositionsEnemyHolder>();
    EXPECT_FLOAT_EQ(holder->ObjAlive->GetComponent<engine::Image>()->color.a, 0.5f);
    EXPECT_FALSE(slider->gameObject().FindChild("pbr")->activeSelf()) << "no progress fill behind the ghost";
    // Its lane comes before the rivals' and the player's sliders, so it is drawn beneath them.
    engine::Object* lane = slider->gameObject().parent();
    const auto& order = strip.gameObject().children();
    // The index among the strip's children, where a lower one is drawn earlier and so lies
    // beneath. The rival's slider is looked up by its parent, the player's by its own object.
    const auto at = [&](const engine::Object* o) { return std::find(order.begin(), order.end(), o) - order.begin(); };
    EXPECT_LT(at(lane), at(&strip._progressSlider->gameObject()));
    EXPECT_LT(at(lane), at(strip._enemySlider->gameObject().parent()));

    // Switched off as a parked rival is, the ghost must keep its slider, with its value and its
    // live look.
    ghost->SetActive(false);
    r.Frames(3);
    ASSERT_EQ(strip.ThumbsList.size(), 2u);
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
    EXPECT_TRUE(holder->ObjAlive->activeSelf());
}

TEST(PositionIndicators, TheStackFollowsItsBadgesAsTheyAreHiddenMovedOutAndBackAndDestroyed) {
    Race r;
    ASSERT_TRUE(r.RunUntilStarted());
    engine::Object* rival = &r.Rival().gameObject();
    // The rival is set beside the player's car before each frame, so the two badges want the same
    // room and a step's change is left as the one cause of a new stacking.
    auto hold = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            r.HoldRivalBeside({2.0f, 0});
            r.Frames(1);
        }
    };
    hold(120);
    auto* stack = r.world.FindObjectOfType<grumbold::PlaceBadgeStack>();
    NumberCarPosition* mine = r.MarkerOf(r.race().car());
    NumberCarPosition* theirs = r.MarkerOf(rival);
    ASSERT_TRUE(stack && mine && theirs);
    ASSERT_EQ(mine->gameObject().parent(), &stack->gameObject());
    ASSERT_EQ(theirs->gameObject().parent(), &stack->gameObject());
    // Which badge the stack lifts after each change; a badge shown or let
    // back in last goes on top of the other.
    auto lifted = [&](NumberCarPosition* b) { return b && stack->LiftOf(*b) > 0; };
    // The steps' lambdas share these and `theirs` by reference: one step makes the plate, the next
    // puts a badge on it, and a later one reads its lift before making it the rival's badge.
    NumberCarPosition* extra = nullptr;
    engine::Object* plate = nullptr;
    float extraLiftBefore = -1;
    EXPECT_TRUE(lifted(mine) != lifted(theirs)) << "stacked at the start";
    engine::Object* hud = stack->gameObject().parent();
    struct Step {
        const char* name;
        std::function<void()> change;
        bool mineUp, theirsUp;
    };
    // The steps run in order on one stack and start from what the one before has left, so their
    // order matters. With one badge of two gone nothing is lifted; the one that comes back goes on
    // top, which is why hiding and showing mine turns the stack round.
    const Step steps[] = {
        {"theirs hidden", [&] { theirs->gameObject().SetActive(false); }, false, false},
        {"theirs shown", [&] { theirs->gameObject().SetActive(true); }, false, true},
        {"mine hidden", [&] { mine->gameObject().SetActive(false); }, false, false},
        {"mine shown", [&] { mine->gameObject().SetActive(true); }, true, false},
        {"theirs moved out of the stack", [&] { theirs->gameObject().SetParent(hud); }, false, false},
        {"theirs moved back", [&] { theirs->gameObject().SetParent(&stack->gameObject()); }, false, true},
        {"a plain object made under the stack", [&] { r.world.CreateObject("plain", &stack->gameObject()); }, false,
         true},
        {"a bare plate made under the stack",
         [&] {
             // The plate is the badge template without its component, so the next step brings a
             // badge to the stack without a new child under it; the stack has to notice the
             // component itself.
             plate = r.world.templates().Instantiate("NumberCarPosition", {0, 0}, 0, &stack->gameObject());
             r.world.Destroy(plate->GetComponent<NumberCarPosition>());
         },
         false, true},
        {"a second badge for their car put on that plate, on top of theirs",
         [&] {
             extra = plate->AddComponent<NumberCarPosition>();
             // The same target and offsets make the new badge want the very place of theirs, so it
             // has to go above it.
             extra->target = rival;
             extra->offsetX = theirs->offsetX;
             extra->offsetY = theirs->offsetY;
         },
         false, true},
        {"their first badge's component destroyed, its plate kept: the second comes down over mine",
         [&] {
             // Read before the destruction, for the check that the extra badge comes down once
             // theirs no longer holds it up.
             extraLiftBefore = stack->LiftOf(*extra);
             r.world.Destroy(theirs);
             theirs = extra;
         },
         false, true},
        {"theirs destroyed", [&] { r.world.Destroy(&theirs->gameObject()); }, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        hold(1);
        // After the last step `theirs` points to a destroyed badge; null keeps lifted() from
        // reading it.
        if (!r.MarkerOf(rival)) theirs = nullptr;
        EXPECT_EQ(lifted(mine), step.mineUp);
        EXPECT_EQ(lifted(theirs), step.theirsUp);
        // This check and the next find their step by the start of its name, so a step renamed in
        // the table needs the new words here.
        if (extra && std::string_view(step.name).starts_with("a second badge")) {
            EXPECT_GT(stack->LiftOf(*extra), stack->LiftOf(*theirs)) << "the new badge rests over theirs";
        }
        if (std::string_view(step.name).starts_with("their first badge's component")) {
            EXPECT_LT(stack->LiftOf(*extra), extraLiftBefore);
        }
    }
}

}  // namespace

namespace {

bool SameMap(const engine::Affine2D& x, const engine::Affine2D& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

TEST(PositionIndicators, TheStacksSharedLayoutIsTheOneWorkedOutAfreshEvenWhenTheHudMovesWithinAFrame) {
    // Each case moves something between two asks of one frame.
    struct Move {
        const char* name;
        std::function<void(engine::Object& stack)> apply;
    };
    // Moving the stack or scaling the object above it changes where the stack lies on the screen,
    // so the shared layout must be worked out again. Moving the badges leaves the stack's own
    // layout alone, and the shared one must still agree.
    const Move moves[] = {
        {"nothing moved", [](engine::Object&) {}},
        {"the stack's object moved", [](engine::Object& o) { o.SetLocalPosition(o.localPosition() + engine::Vec2{30, -12}); }},
        {"the object above it scaled",
         [](engine::Object& o) { o.parent()->SetLocalScale(o.parent()->localScale() * 0.5f); }},
        {"a badge under it moved (its layout stays)",
         [](engine::Object& o) {
             for (engine::Object* c : o.children()) c->SetLocalPosition(c->localPosition() + engine::Vec2{50, 50});
         }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        Race r;
        ASSERT_TRUE(r.RunUntilStarted());
        r.Frames(5);
        auto* stack = r.world.FindObjectOfType<grumbold::PlaceBadgeStack>(true);
        ASSERT_TRUE(stack);
        engine::Object& o = stack->gameObject();
        // The first ask lets the stack work out its layout, the move follows, and the second ask
        // must not get the earlier one if it no longer fits. No frame runs between, so a layout
        // refreshed once a frame would fail here.
        for (int ask = 0; ask < 2; ++ask) {
            if (ask == 1) m.apply(o);
            const auto& shared = stack->layout();
            const engine::Rect fresh = engine::UILayout::LocalRect(o);
            EXPECT_TRUE(shared.area.x == fresh.x && shared.area.y == fresh.y && shared.area.width == fresh.width &&
                        shared.area.height == fresh.height);
            EXPECT_TRUE(SameMap(shared.screenToLocal, engine::UILayout::ToScreen(o).Inverse()));
        }
        // A badge laid out after the move rests where a fresh layout puts it.
        for (auto* badge : r.world.FindObjectsOfType<NumberCarPosition>(true))
            if (badge->gameObject().parent() == &o && badge->RestingRect()) {
                // The badge's rest is worked out twice, from the shared area and map and by
                // itself; a stale map would put it where the stack was before the move.
                const auto viaShared = badge->RestingRect(stack->layout().area, stack->layout().screenToLocal);
                const auto alone = badge->RestingRect();
                ASSERT_TRUE(viaShared && alone);
                EXPECT_TRUE(viaShared->x == alone->x && viaShared->y == alone->y);
            }
    }
}
