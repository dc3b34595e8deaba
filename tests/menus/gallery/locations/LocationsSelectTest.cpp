// The location select screen: each location's figures over small profiles,
// and what a tap on a card does.
#include "menus/gallery/locations/LocationsSelectView.h"
#include "tests/menus/MenusFixture.h"

#include <algorithm>
#include <functional>

namespace {

using menus_test::MenusTest;

// Builds small progress profiles, loads "Locations" and reads the result from the view's
// LocationsInfo figures, its card widgets and the logged sounds and scenes. The profile has to be
// written before the scene is loaded, because the tests expect the figures to be ready two frames
// later. Packs and the cards in the scene count from 1, while the view's lists count from 0, so
// pack 3 is entry 2.
struct LocationsSelect : MenusTest {
    // Opens and completes the level but leaves the pack's own isOpen alone. A case that wants its
    // location open sets that itself, which is why pack 2 with one star is still expected closed.
    void Win(int pack, int level, bool star, bool cup) {
        auto& l = pm().levels().Pack(pack).Level(level);
        l.isOpen = l.isComplete = true;
        l.isMissionWin = star;
        l.isFirstPlace = cup;
    }
    engine::Object* Card(int k) { return world->Find("CanvasLocations/location" + std::to_string(k) + "/Btn"); }
};

struct FigureCase {
    const char* name;
    // Receives the fixture as an argument because the table is built at namespace scope, where no
    // fixture exists yet.
    std::function<void(LocationsSelect&)> profile;
    int pack;
    bool open;
    // Progress is stars plus cups out of 24, in percent, with the fraction dropped: one star is
    // 4.17 and gives 4, three cups are 12.5 and give 12.
    int stars, cups, progress;
};

const FigureCase kFigures[] = {
    {"a new profile: the first location is open even when its record says closed",
     [](LocationsSelect& t) { t.pm().levels().Pack(1).isOpen = false; }, 1, true, 0, 0, 0},
    {"a new profile: the others are closed", [](LocationsSelect&) {}, 4, false, 0, 0, 0},
    {"one star gives 4 percent", [](LocationsSelect& t) { t.Win(2, 1, true, false); }, 2, false, 1, 0, 4},
    {"5 stars and 2 cups give 29 (7 / 24 = 29.17)",
     [](LocationsSelect& t) {
         t.pm().levels().Pack(3).isOpen = true;
         // All five levels get a star, but only levels 1 and 2 get a cup.
         for (int l = 1; l <= 5; ++l) t.Win(3, l, true, l <= 2);
     },
     3, true, 5, 2, 29},
    {"every star and cup give 100",
     [](LocationsSelect& t) {
         for (int l = 1; l <= 12; ++l) t.Win(1, l, true, true);
     },
     1, true, 12, 12, 100},
    {"cups without stars count as well",
     [](LocationsSelect& t) {
         t.pm().levels().Pack(5).isOpen = true;
         for (int l = 1; l <= 3; ++l) t.Win(5, l, false, true);
     },
     5, true, 0, 3, 12},
};

TEST_F(LocationsSelect, EachLocationShowsItsOpenStateStarsCupsAndProgress) {
    for (const auto& c : kFigures) {
        SCOPED_TRACE(c.name);
        // Each case starts from an untouched profile, so the wins of the row before do not add to
        // its figures.
        ProgressManager::Reset();
        c.profile(*this);
        world->scenes().LoadScene("Locations");
        Frames(2);
        auto* view = world->FindObjectOfType<LocationsSelectView>();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->LocationsInfo.size(), 5u);
        const auto& info = view->LocationsInfo[c.pack - 1];
        EXPECT_EQ(info.isOpen, c.open);
        EXPECT_EQ(info.currentStars, c.stars);
        EXPECT_EQ(info.currentCup, c.cups);
        EXPECT_EQ(info.progress, c.progress);
        const auto& card = view->LocationsView[c.pack - 1];
        // The handles are checked together first, since the lines below dereference each of them.
        ASSERT_TRUE(card.Closed.Get() && card.Open.Get() && card.Starstext.Get() && card.CupText.Get() &&
                    card.ProgressText.Get());
        EXPECT_EQ(card.Starstext->text, std::to_string(c.stars) + "/12");
        EXPECT_EQ(card.CupText->text, std::to_string(c.cups) + "/12");
        EXPECT_EQ(card.ProgressText->text, std::to_string(c.progress) + "%");
        EXPECT_EQ(card.Closed->activeSelf(), !c.open);
        EXPECT_EQ(card.Open->activeSelf(), c.open);
    }
}

TEST_F(LocationsSelect, EnteringTheScreenClearsTheTournamentFlag) {
    // Set beforehand so that the load has something to clear.
    pm().levels().isTurnire = true;
    world->scenes().LoadScene("Locations");
    Frames(2);
    EXPECT_FALSE(pm().levels().isTurnire);
}

TEST_F(LocationsSelect, AClosedCardIsRefusedAndLoadsNothing) {
    world->scenes().LoadScene("Locations");
    Frames(2);
    Take("sound");
    Take("scene");
    Tap(Card(3));
    // The extra frames give a wrongly started load time to show up in the scene log.
    Frames(5);
    EXPECT_EQ(Take("sound"), std::vector<std::string>{"access_denied"});
    EXPECT_TRUE(Take("scene").empty());
    EXPECT_EQ(pm().levels().activePack, 1);
}

TEST_F(LocationsSelect, AnOpenCardEntersItsGalleryAtTheLastOpenLevelOfTheUnbrokenRun) {
    auto& pack = pm().levels().Pack(2);
    pack.isOpen = true;
    for (int l = 1; l <= 4; ++l) pack.Level(l).isOpen = true;
    pack.Level(6).isOpen = true;  // after a gap: not reached
    world->scenes().LoadScene("Locations");
    Frames(2);
    Take("sound");
    Take("scene");
    Tap(Card(2));
    Frames(2);
    EXPECT_EQ(Take("sound"), std::vector<std::string>{"btn_push"});
    EXPECT_EQ(pm().levels().activePack, 2);
    // Levels 1 to 4 are open, 5 is closed and 6 is open again. The run ends at the gap, so the
    // answer is 4, not the highest open level.
    EXPECT_EQ(pm().levels().activeLevel, 4);
    const auto scenes = Take("scene");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Levels single"), scenes.end());
}

TEST_F(LocationsSelect, ACompletedLocationPlaysItsBadgeOnceOverTheProfilesLife) {
    for (int l = 1; l <= 12; ++l) Win(1, l, true, true);
    // The badge pops in (its scale grows from a fifth) on the first visit
    // only: not on the next, nor after the game starts again on the profile.
    const struct {
        const char* name;
        bool restart;
        bool pops;
    } visits[] = {{"first visit", false, true}, {"second visit", false, false}, {"after a restart", true, false}};
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.name);
        if (visit.restart) {
            // The order matters: the progress is saved first, then the store is installed again so
            // that it is read afresh, and only then does a new world start. This shows that the
            // flag for a badge already played is saved with the profile.
            ProgressManager::SaveAll();
            engine::Prefs::Install(&prefs);  // the progress is read again from the store
            StartWorld();
        }
        world->scenes().LoadScene("Locations");
        Frames(2);
        auto* view = world->FindObjectOfType<LocationsSelectView>();
        ASSERT_NE(view, nullptr);
        auto* animator = view->LocationsView[0].CompleatedAnimator.Get();
        auto* other = view->LocationsView[1].CompleatedAnimator.Get();
        ASSERT_TRUE(animator && other);
        EXPECT_TRUE(animator->gameObject().activeSelf());
        EXPECT_TRUE(animator->GetBool("Compleated"));
        // The flag is already set two frames into the first visit, so it does not wait for the
        // animation to end.
        EXPECT_TRUE(pm().levels().Pack(1).packAnimed);
        EXPECT_FALSE(other->gameObject().activeSelf());
        // Two frames have already run, so the scale is sampled here as well as after each of the
        // 60 frames that follow.
        float smallest = animator->gameObject().localScale().x;
        bool shown = false;
        for (int f = 0; f < 60; ++f) {
            Frames(1);
            smallest = std::min(smallest, animator->gameObject().localScale().x);
            shown = shown || animator->GetCurrentAnimatorStateInfo().IsName("Show");
        }
        EXPECT_EQ(shown, visit.pops);
        // A scale below one half is seen only while the badge grows from a fifth, so this agrees
        // with the "Show" state by a second, independent measure.
        EXPECT_EQ(smallest < 0.5f, visit.pops) << "smallest scale " << smallest;
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Compleated")) << "and then it stays";
    }
}

// More cards than locations: the extra card is left alone and said so.
TEST_F(LocationsSelect, ACardBeyondTheFiveLocationsIsLeftAlone) {
    auto* o = world->CreateObject("cards");
    auto* view = o->AddComponent<LocationsSelectView>();
    // The view is built by hand with six cards, of which only the last has a text. The other
    // handles stay empty, and ResetInfo() has to cope with that.
    view->LocationsView.resize(6);
    auto* extra = world->CreateObject("extra")->AddComponent<engine::Text>();
    extra->text = "as designed";
    view->LocationsView[5].Starstext = extra;
    view->ResetInfo();
    EXPECT_EQ(extra->text, "as designed");
    EXPECT_TRUE(log.Has("6 cards for 5 locations"));
    Take("sound");
    // The index counts from 0, so 5 is the sixth card. It is refused with the same sound as a
    // closed location.
    view->SelectLocation(5);
    EXPECT_EQ(Take("sound"), std::vector<std::string>{"access_denied"});
}

}  // namespace
