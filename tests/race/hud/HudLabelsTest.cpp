// The HUD's labels, rule by rule: the mission label's text and colour by
// mission kind and the icon beside it, the place label's colour, and the
// gauge panel's rocket count.
#include "engine/render/Color.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "core/language/LanguageRuntime.h"
#include "race/hud/InterfaceView.h"
#include "race/hud/NumberCarPosition.h"
#include "race/hud/LabelPool.h"
#include "tests/race/RaceFixture.h"
#include "tests/support/MissionIcons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Mission = SerializableClasses::LevelData::Mission;
using race_test::RaceWorld;

const engine::Color kGreen = engine::Color::Bytes(90, 230, 90);
const engine::Color kRed = engine::Color::Bytes(240, 70, 60);
const engine::Color kWhite = engine::Color::White();

// A row names the mission and its target, `race` puts the counter, place or time into the running
// race, and `text` and `color` are what the label must hold after one SetMissionProgressBar.
// `race` runs after the loop's reset, so a row sets just what its mission counts.
struct LabelCase {
    const char* name;
    Mission mission;
    float target;
    std::function<void(grumbold::RaceManager&)> race;
    const char* text;
    engine::Color color;
};

TEST(HudLabels, TheMissionLabelCountsTowardsTheTargetAndTurnsGreenWhenItIsMet) {
    // The text drops the target's fraction while the colour goes by the full number: 5 flips for a
    // target of 5.9 read 5/5 and stay white. A place is met from the other side, so 2nd and 1st
    // are both green for a target of 2. The time row adds timeElapsed() to its 65.7 s, so that
    // what is left does not depend on how long the race has run; it reads 01:05, and a time
    // already overrun reads 00:00 in red instead of going negative.
    const LabelCase cases[] = {
        {"coins below the target", Mission::Coins, 20, [](auto& r) { r.coins = 19; }, "19/20", kWhite},
        {"coins at the target", Mission::Coins, 20, [](auto& r) { r.coins = 20; }, "20/20", kGreen},
        {"kills", Mission::Kills, 3, [](auto& r) { r.enemiesKilled = 3; }, "3/3", kGreen},
        {"a boss kill counts as a kill", Mission::KillBoss, 1, [](auto& r) { r.enemiesKilled = 1; }, "1/1", kGreen},
        {"flips", Mission::Flips, 5.9f, [](auto& r) { r.flipsCount = 5; }, "5/5", kWhite},
        {"rams", Mission::Ram, 2, [](auto& r) { r.enemiesRammed = 4; }, "4/2", kGreen},
        {"obstacles", Mission::Obstacles, 10, [](auto& r) { r.obstaclesCrashed = 9; }, "9/10", kWhite},
        {"third place for a target of 2: white", Mission::Place, 2, [](auto& r) { r.position(3); }, "3rd", kWhite},
        {"second place for a target of 2: green", Mission::Place, 2, [](auto& r) { r.position(2); }, "2nd", kGreen},
        {"first place for a target of 2: green", Mission::Place, 2, [](auto& r) { r.position(1); }, "1st", kGreen},
        {"time left", Mission::Time, 90, [](auto& r) { r.totalTime = 65.7f + r.timeElapsed(); }, "01:05", kWhite},
        {"time up", Mission::Time, 90, [](auto& r) { r.totalTime = r.timeElapsed() - 1; }, "00:00", kRed},
        {"demolisher shows nothing", Mission::Demolisher, 0, [](auto&) {}, "", kWhite},
    };
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* view = w.world.FindObjectOfType<grumbold::InterfaceView>(true);
    ASSERT_NE(view, nullptr);
    auto* label = view->MissionProgressLabel.Get();
    ASSERT_NE(label, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& race = w.race();
        // The rows share one race, so the five counters go back to zero first; else the 20 coins
        // of one row would still be there in the next. The place and the total time are not reset,
        // so a Place or Time row has to set its own.
        race.coins = race.enemiesKilled = race.flipsCount = race.enemiesRammed = race.obstaclesCrashed = 0;
        race.levelData.mission = c.mission;
        race.levelData.target = c.target;
        c.race(race);
        label->color = kWhite;
        w.hud().SetMissionProgressBar();
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(label->color, c.color);
    }
}

TEST(HudLabels, ThePlaceLabelIsGreenInFirstPlaceOnly) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* view = w.world.FindObjectOfType<grumbold::InterfaceView>(true);
    auto* label = view->positionLable.Get();
    ASSERT_NE(label, nullptr);
    for (int place : {3, 1, 2}) {
        SCOPED_TRACE(place);
        w.race().position(place);
        w.hud().SetPositionProgressBar();
        EXPECT_EQ(label->text, std::to_string(place) + "/" + std::to_string(w.race().totalCars()));
        EXPECT_EQ(label->color, place == 1 ? kGreen : kWhite);
    }
}

TEST(HudLabels, BonusMessagesAndPlacesSpeakThePlayersLanguage) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* view = w.world.FindObjectOfType<grumbold::InterfaceView>(true);
    struct Case {
        const char* language;
        const char *kill, *boss, *flip, *third;
    };
    // English comes last, so a full run leaves LanguageRuntime::Current() in English.
    const Case kCases[] = {
        {"de-DE", "Abschuss", "Boss besiegt", "Salto", "3."},
        {"fr-FR", "D\xC3\xA9truit", "Boss vaincu", "Salto", "3e"},
        {"en-US", "Kill", "Boss killed", "Flip", "3rd"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(LanguageRuntime::Current().LoadLanguage(c.language));
        // Collected anew for each language and counted to exactly 1: German and French share the
        // word Salto, so a German message still on screen would make the French count 2. The wait
        // at the loop's end prevents that.
        std::vector<std::string> shown;
        // The messages are sent in English, the boss one with a space in front; the label must
        // show the loaded language's words, and in English the same words without that space.
        for (const char* message : {"Kill", " Boss killed", "Flip"}) {
            w.race().OnShowBonusMessage.Invoke(message, grumbold::AnimStyle::BonusMessageAnim);
            w.Frames(1);
        }
        for (auto* t : view->massagesParent.Get()->GetComponentsInChildren<engine::Text>())
            if (t->gameObject().activeInHierarchy()) shown.push_back(t->text);
        for (const char* word : {c.kill, c.boss, c.flip})
            EXPECT_EQ(std::count(shown.begin(), shown.end(), word), 1) << word;
        EXPECT_EQ(grumbold::PlaceText(3), c.third);
        w.Seconds(2);  // the messages go
    }
}

// Beside the mission label the race's mission icon shows alone (the cups
// challenge's star is for challenge races only), each drawn as the golden
// picture has them; a Demolisher race shows none.
TEST(HudLabels, TheMissionBoxShowsItsMissionsIconAlone) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* view = w.world.FindObjectOfType<grumbold::InterfaceView>(true);
    ASSERT_NE(view, nullptr);
    auto shownIcons = [&] {
        std::vector<std::string> shown;
        for (auto* o : view->MissionProgressIcon.All())
            if (o->activeSelf()) shown.push_back(o->GetComponent<engine::Image>()->sprite);
        return shown;
    };
    std::vector<std::vector<std::string>> cells;
    for (const auto& c : testing_support::MissionIconCases()) {
        if (c.mission == Mission::KillBoss && c.location > 1) continue;  // one box for every location
        SCOPED_TRACE(c.name);
        // The same view takes one mission after another, so the call must switch off the icon of
        // the mission before as well as switch on its own; two sprites in a cell would mean the
        // old one stayed.
        view->SetMissionIcon(c.mission);
        cells.push_back(shownIcons());
        EXPECT_EQ(cells.back().size(), 1u);
    }
    view->SetMissionIcon(Mission::Demolisher);
    EXPECT_TRUE(shownIcons().empty());
    const std::string why =
        testing_support::AgainstGolden(testing_support::DrawMissionIcons(cells, 40), "HudMissionIcons.png");
    EXPECT_TRUE(why.empty()) << why;
}

TEST(HudLabels, AChallengeRaceCountsItsGoalInTheMissionBoxAndKeepsThePlaceAndTheCoins) {
    RaceWorld w;
    auto& s = ProgressManager::instance().settings();
    // Set before RunUntilStarted, so that the race starts as a challenge race on daily challenge
    // 0, with 40 coins already collected and a goal of 300 held in kilkist.
    s.chalengesStart = s.StartDailt = s.StartMissionsCoin = true;
    s.forDailyStart = 0;
    s.dailyChal[0].collectedCoins = 40;
    s.dailyChal[0].kilkist = 300;
    ASSERT_TRUE(w.RunUntilStarted());
    auto* view = w.world.FindObjectOfType<grumbold::InterfaceView>(true);
    // 12 coins in this race make 40 + 12 = 52 in the mission box, while the coin box leaves the
    // earlier 40 out. The label is not told to refresh here; the two frames must bring the new
    // number by themselves.
    w.race().OnCoinsAdd(12);
    w.Frames(2);
    EXPECT_EQ(view->MissionProgressLabel.Get()->text, "52/300") << "the challenge's coins so far and this race's";
    EXPECT_TRUE(view->MissionProgressIcon.Coins.Get()->activeInHierarchy());
    EXPECT_EQ(view->Coin.Get()->text, "12") << "the coin box counts the race's coins";
    auto* place = view->positionLable.Get();
    EXPECT_TRUE(place->gameObject().activeInHierarchy());
    EXPECT_EQ(place->text, std::to_string(w.race().position()) + "/" + std::to_string(w.race().totalCars()));
}

TEST(HudLabels, TheGaugePanelShowsWholeRocketsAndFillsItsBars) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* panel = grumbold::LablesControll::instance();
    ASSERT_NE(panel, nullptr);
    // Without a label in the list the loop below would check nothing and pass.
    ASSERT_FALSE(panel->RocketsLable.empty());
    struct Case {
        float rockets;
        const char* shown;
    };
    // A part of a rocket is cut off, not rounded: 2.9 shows 2 and 0.99 shows 0, so the panel does
    // not promise a rocket that is not whole.
    for (const Case c : {Case{2.9f, "2"}, Case{0.99f, "0"}, Case{7, "7"}, Case{0, "0"}}) {
        SCOPED_TRACE(c.rockets);
        panel->ChangeRocketsLable(c.rockets);
        for (auto& h : panel->RocketsLable) EXPECT_EQ(h.Get()->GetComponent<engine::Text>()->text, c.shown);
    }
    panel->ChangeHealthLable(0.25f);
    EXPECT_FLOAT_EQ(panel->HealthSlider.Get()->GetComponent<engine::Image>()->fillAmount, 0.25f);
    panel->ChangeHTurboLable(0.6f);
    for (auto& h : panel->TurboSlider) EXPECT_FLOAT_EQ(h.Get()->GetComponent<engine::Image>()->fillAmount, 0.6f);
}

}  // namespace
