// The intro comic: its pages turned by taps, and the tap after the last one
// starting the first race through the transit scene.
#include "race/comix/ComixView.h"
#include "tests/race/RaceFixture.h"

#include "engine/scene/Object.h"
#include "engine/ui/layout/UILayout.h"
#include "services/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using grumbold::ComixView;

struct Comic : ::testing::Test {
    // Another level was active before: the comic starts the first one whatever it was.
    race_test::RaceWorld w{"3:5", "Comix"};
    engine::Input* input = w.world.GetSubsystem<engine::Input>();

    ComixView& view() { return *w.world.FindObjectOfType<ComixView>(); }
    void Tap() {
        input->PushDown(0, {640, 360});
        w.Frames(1);
        input->PushUp(0);
        w.Frames(1);
    }
    /// The indices of the pages on screen.
    std::vector<int> Shown() {
        std::vector<int> out;
        for (std::size_t i = 0; i < view().images.size(); ++i)
            if (auto* o = view().images[i].Get(); o && o->activeInHierarchy()) out.push_back(static_cast<int>(i));
        return out;
    }
    int Count(const std::string& kind, const std::string& details) {
        auto lines = w.Lines(kind);
        return static_cast<int>(std::count(lines.begin(), lines.end(), details));
    }
};

TEST_F(Comic, TapsTurnThePagesAndTheTapAfterTheLastStartsTheFirstRace) {
    ASSERT_EQ(view().images.size(), 4u);
    struct Step {
        const char* what;
        std::vector<int> shown;
        bool leaving;
    };
    const Step steps[] = {
        {"start", {0}, false},       {"tap 1", {1}, false}, {"tap 2", {2}, false},
        {"tap 3", {3}, false},       {"tap 4", {}, true},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].what);
        if (i > 0) Tap();
        w.Seconds(0.37);  // the turned page has slid away; the race is not yet asked for
        EXPECT_EQ(Shown(), steps[i].shown);
        EXPECT_EQ(view().leaving(), steps[i].leaving);
        EXPECT_EQ(Count("scene", "Preloader single"), 0);
    }
    Tap();  // a tap while leaving does nothing more
    w.Seconds(0.2);
    EXPECT_EQ(Count("scene", "Preloader single"), 1);
    EXPECT_EQ(ProgressManager::instance().levels().activePack, 1);
    EXPECT_EQ(ProgressManager::instance().levels().activeLevel, 1);
    w.Seconds(1.5);
    EXPECT_EQ(Count("scene", "1_1 single"), 1);
    EXPECT_EQ(Count("scene", "Preloader single"), 1);
    EXPECT_EQ(Count("music", "music_interface"), 1);
}

TEST_F(Comic, WithNoPicturesTheComicLeavesAtOnceAndNeedsNoAdvertisingServiceInPlace) {
    for (auto* ads : w.world.FindObjectsOfType<Ornis::src::AdsManager>(true)) w.world.DestroyImmediate(&ads->gameObject());
    auto* empty = w.world.CreateObject("empty comic")->AddComponent<ComixView>();
    w.Frames(1);
    EXPECT_TRUE(empty->leaving());
    w.Seconds(2);
    EXPECT_EQ(Count("scene", "Preloader single"), 1);
    EXPECT_EQ(Count("scene", "1_1 single"), 1);
}

}  // namespace
