// The countdown's digits and its go word are drawn clear of the race's
// progress strip and inside the screen, landscape and portrait.
#include "engine/ui/layout/UILayout.h"
#include "engine/ui/widgets/Image.h"
#include "race/hud/CarsPositionsControll.h"
#include "race/hud/InterfaceView.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;

bool Overlap(const Rect& r, const Rect& s) {
    // The comparisons are strict, so boxes that merely touch don't overlap: one ending at x 100
    // and another starting there are clear of each other.
    return r.x < s.xMax() && s.x < r.xMax() && r.y < s.yMax() && s.y < r.yMax();
}

TEST(CountdownLayout, TheDigitsAndGoKeepClearOfTheProgressStrip) {
    // The screen size is given when the world is built, so each orientation gets a world of its
    // own.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        race_test::RaceWorld w("1:2", "1_2", width, height);
        ASSERT_TRUE(w.RunUntilState(gameState::StartCounting));
        // One more frame runs after the state is reached, before the digits' visibility and bounds
        // are read.
        w.Frames(1);
        auto& view = *w.hud().view.Get();
        auto* strip = w.world.FindObjectOfType<grumbold::CarsPositionsControll>(true);
        ASSERT_NE(strip, nullptr);
        std::vector<const engine::Object*> words;
        for (auto& d : view.CountSprite) words.push_back(d.Get());
        words.push_back(&view.GoSprite.Get()->gameObject());
        ASSERT_EQ(words.size(), 4u);
        // Just the first digit is required to be showing; the other words are measured whether or
        // not they are active yet.
        ASSERT_TRUE(words[0]->activeInHierarchy()) << "the 3 shows as the countdown starts";
        const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        for (const auto* word : words) {
            SCOPED_TRACE(word->name());
            const Rect box = engine::UILayout::ScreenBounds(*word);
            EXPECT_TRUE(box.x >= screen.x && box.y >= screen.y && box.xMax() <= screen.xMax() &&
                        box.yMax() <= screen.yMax());
            // Each image under the strip is tested by itself, so a word may lie in a gap between
            // them but not on one.
            for (auto* part : strip->gameObject().GetComponentsInChildren<engine::Image>(true))
                EXPECT_FALSE(Overlap(box, engine::UILayout::ScreenBounds(part->gameObject())))
                    << part->gameObject().name();
        }
    }
}

}  // namespace
