// The gesture of the debug bar: enough fingers, each followed since it
// touched down and each moved far enough, down to show and up to hide.
#include "devtools/debug/module/SwipeHandler.h"

#include "tests/devtools/debug/DebugWorld.h"

namespace debug_test {
namespace {

using Plonkar::DebugModule::SwipeHandler;

class SwipeHandlerTest : public DebugWorldTest {
protected:
    void SetUp() override {
        DebugWorldTest::SetUp();
        StartDebugWorld();
        swipe = world->CreateObject("swipe")->AddComponent<SwipeHandler>();
        swipe->SetTouchCount(3);
        swipe->onShow.Add([this] { ++shows; });
        swipe->onHide.Add([this] { ++hides; });
    }
    SwipeHandler* swipe = nullptr;
    int shows = 0, hides = 0;
};

TEST_F(SwipeHandlerTest, OpensAndClosesOnlyOnAFullSwipe) {
    struct Case {
        const char* name;
        int fingers;
        float fromY, toY;
        bool shown, hidden;
    };
    // The share a swipe must cover is a fifth of the screen's height.
    const Case cases[] = {
        {"three fingers down", 3, 0.2f, 0.5f, true, false},
        {"four fingers down: more than enough", 4, 0.2f, 0.5f, true, false},
        {"three fingers up", 3, 0.7f, 0.3f, false, true},
        {"two fingers down: one too few", 2, 0.2f, 0.5f, false, false},
        {"three fingers down, not far enough", 3, 0.2f, 0.38f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shows = hides = 0;
        Swipe(c.fingers, c.fromY, c.toY);
        EXPECT_EQ(shows > 0, c.shown);
        EXPECT_EQ(hides > 0, c.hidden);
        EXPECT_TRUE(swipe->allTouches.empty()) << "lifted fingers are no longer followed";
    }
}

TEST_F(SwipeHandlerTest, EveryFingerMustHaveMovedAndBeFollowedFromItsOwnTouchDown) {
    // Two fingers go the whole way, the third only half.
    for (int f = 1; f <= 3; ++f) input->PushDown(f, At(0.3f, 0.2f));
    RunFrames(1);
    input->PushMove(1, At(0.3f, 0.6f));
    input->PushMove(2, At(0.4f, 0.6f));
    input->PushMove(3, At(0.5f, 0.3f));
    RunFrames(2);
    EXPECT_EQ(shows, 0) << "one finger moved less than the share";

    // The third is lifted and put down again where it is: a further tenth
    // of the screen is too little from its new touch-down point, although
    // it is far from where it first went down.
    input->PushUp(3);
    RunFrames(1);
    input->PushDown(3, At(0.5f, 0.5f));
    RunFrames(1);
    input->PushMove(3, At(0.5f, 0.6f));
    RunFrames(2);
    EXPECT_EQ(shows, 0);
    ASSERT_EQ(swipe->allTouches.size(), 3u);
    EXPECT_FLOAT_EQ(swipe->allTouches.back().start.y, At(0.5f, 0.5f).y);

    input->PushMove(3, At(0.5f, 0.75f));
    RunFrames(1);
    EXPECT_EQ(shows, 1);
    RunFrames(3);
    EXPECT_EQ(shows, 4) << "raised again every frame while the fingers stay there";
}

TEST_F(SwipeHandlerTest, AFingerDownBeforeTheCountStartsSpoilsTheGesture) {
    // A finger already down when the handler came is not followed: the
    // fingers on the screen no longer match the followed ones, whichever way
    // the others swipe and wherever the stray finger rests (near the top, an
    // upward swipe would count it as having come all the way from the bottom).
    using Direction = SwipeHandler::Direction;
    const struct {
        const char* name;
        float strayY, fromY, toY;
        Direction direction;
    } cases[] = {
        {"down, the stray finger low", 0.9f, 0.2f, 0.6f, Direction::Down},
        {"down, the stray finger high", 0.1f, 0.2f, 0.6f, Direction::Down},
        {"up, the stray finger low", 0.9f, 0.7f, 0.3f, Direction::Up},
        {"up, the stray finger high", 0.1f, 0.7f, 0.3f, Direction::Up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world->Destroy(&swipe->gameObject());
        input->PushDown(9, At(0.9f, c.strayY));
        RunFrames(1);
        swipe = world->CreateObject("late swipe")->AddComponent<SwipeHandler>();
        swipe->SetTouchCount(3);
        shows = hides = 0;
        swipe->onShow.Add([this] { ++shows; });
        swipe->onHide.Add([this] { ++hides; });
        Swipe(3, c.fromY, c.toY, false);
        EXPECT_EQ(shows, 0);
        EXPECT_EQ(hides, 0);
        EXPECT_FALSE(swipe->checkSwipe(c.direction));
        for (int f : {1, 2, 3, 9}) input->PushUp(f);
        RunFrames(1);
    }
}

}  // namespace
}  // namespace debug_test
