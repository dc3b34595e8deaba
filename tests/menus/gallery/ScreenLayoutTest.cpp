// What the gallery's screens draw side by side keeps apart: a challenge's
// amount and go word clear of their icons, and the briefing's badges and
// goal pictures saying what they stand for.
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/layout/UILayout.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/rewards/challenges/ChallengesItem.h"
#include "tests/menus/gallery/GalleryFixture.h"

#include <set>

namespace menus_test {
namespace {

// Compares the screen rectangles and sprites of gallery widgets after layout, looking the widgets
// up by component type and child name. Overlap() needs the two boxes to cross on both axes, and
// its comparisons are strict, so touching edges do not count: a box from 0 to 10 and one from 10
// to 20 are clear of each other. Each test opens the gallery first, since the bounds and the
// sprites come from the loaded scene.
bool Overlap(const engine::Object& a, const engine::Object& b) {
    const auto r = engine::UILayout::ScreenBounds(a), s = engine::UILayout::ScreenBounds(b);
    return r.x < s.xMax() && s.x < r.xMax() && r.y < s.yMax() && s.y < r.yMax();
}

using ScreenLayout = GalleryTest;

TEST_F(ScreenLayout, AChallengesAmountAndGoWordKeepClearOfTheirIcons) {
    OpenGallery();
    const auto rows = world->FindObjectsOfType<ChallengesItem>(true);
    ASSERT_EQ(rows.size(), 5u);
    // A row without a video icon is valid, so the rows that have one are counted here and the
    // total is checked after the loop.
    int videos = 0;
    for (auto* row : rows) {
        SCOPED_TRACE(row->gameObject().name());
        const engine::Object& o = row->gameObject();
        const engine::Object* amount = o.FindChild("reward");
        const engine::Object* icons = o.FindChild("rewards");
        ASSERT_TRUE(amount && icons);
        for (const auto* icon : icons->children()) EXPECT_FALSE(Overlap(*amount, *icon)) << icon->name();
        const engine::Object* go = o.FindChild("Go/go");
        ASSERT_NE(go, nullptr);
        const engine::Object* word = go->FindChild("Text");
        ASSERT_NE(word, nullptr);
        if (const engine::Object* video = go->FindChild("video")) {
            ++videos;
            EXPECT_FALSE(Overlap(*word, *video));
        }
        // "Go" can be dereferenced unchecked because the lookup of "Go/go" above has already
        // succeeded.
        EXPECT_FALSE(Overlap(*amount, *o.FindChild("Go")));
    }
    EXPECT_EQ(videos, 3) << "the three daily rows ask for a video";
}

TEST_F(ScreenLayout, TheBriefingsBadgesAndGoalPicturesSayWhatTheyStandFor) {
    OpenGallery();
    auto& w = *world->FindObjectOfType<GalleryCanvasViewWindows>(true);
    for (const auto* badge : {&w.ToDoUpgradeAvailable, &w.ToDoUpgradeAvailable2}) {
        ASSERT_NE(badge->Get(), nullptr);
        const auto* mark = badge->Get()->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(mark, nullptr) << badge->Get()->name() << " is a bare square";
        EXPECT_EQ(mark->text, "!");
    }
    // Each mission's goal picture is a picture of its own.
    for (const auto* set : {&w.missionImages1_4, &w.missionImages5_5}) {
        // The set drops repeats, so equal sizes mean that no two pictures share a sprite: four
        // pictures with one sprite used twice would give 3 against 4.
        std::set<std::string> sprites;
        for (auto* o : set->Singles()) sprites.insert(o->GetComponent<engine::Image>()->sprite);
        EXPECT_EQ(sprites.size(), set->Singles().size());
        EXPECT_EQ(sprites.count("ring"), 0u) << "a plain ring says nothing of flips";
    }
}

}  // namespace
}  // namespace menus_test
