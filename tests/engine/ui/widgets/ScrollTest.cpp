// Scroll views: a drag moves the content with the finger, a fling coasts and
// stops inside the bounds, a pull past an edge springs back (or is stopped
// when clamped), all in real time, and a drag that starts on a button in the
// list is no click.
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/RectMask.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using ui_test::UiWorld;

struct ScrollList {
    engine::ScrollRect* scroll;
    engine::RectTransform* content;
    int clicks = 0;
};

// A 400x300 view at the screen's centre over a 1200 tall list of ten rows.
ScrollList MakeList(UiWorld& w, engine::ScrollRect::MovementType type) {
    ScrollList list;
    auto* canvas = w.Canvas("canvas");
    auto* view = w.Panel("view", canvas, {0.5f, 0.5f}, {0, 0}, {400, 300}, {0.1f, 0.1f, 0.1f, 1});
    view->AddComponent<engine::RectMask>();
    auto* content = w.Rect("content", view, {0.5f, 1}, {0, 0}, {400, 1200}, {0.5f, 1});
    for (int i = 0; i < 10; ++i) {
        auto* row = w.Panel("row" + std::to_string(i), content, {0.5f, 1}, {0, -60.0f - 120 * i}, {380, 100});
        row->AddComponent<engine::Button>()->onClick.AddListener([&list] { ++list.clicks; });
    }
    list.scroll = view->AddComponent<engine::ScrollRect>();
    list.scroll->content = content->GetComponent<engine::RectTransform>();
    list.scroll->horizontal = false;
    list.scroll->movementType = type;
    list.content = list.scroll->content.Get();
    return list;
}

TEST(UiScroll, AScriptedDragMovesTheListAndItSettlesWithinItsBounds) {
    // Up by 216 px (0.6 -> 0.3 of the screen's height) in 0.3 s, then let go.
    UiWorld w(1280, 720, "at 0.1 drag 0.5 0.6 0.5 0.3 0.3\n");
    auto list = MakeList(w, engine::ScrollRect::MovementType::Elastic);
    w.Frames(25);  // the drag has ended by now
    float released = list.content->anchoredPosition().y;
    EXPECT_NEAR(released, 216, 30) << "the content followed the finger";
    EXPECT_GT(list.scroll->velocity().y, 100) << "and was flung";
    w.world.time().timeScale = 0;  // scrolling runs in real time
    w.Frames(240);
    float settled = list.content->anchoredPosition().y;
    EXPECT_GT(settled, released) << "it coasted on";
    EXPECT_GE(settled, 0);
    EXPECT_LE(settled, 900);
    EXPECT_EQ(list.scroll->velocity(), Vec2{});
    EXPECT_EQ(list.clicks, 0) << "the drag began on a row but clicked nothing";
}

TEST(UiScroll, PulledPastAnEdgeItSpringsBackOrIsStopped) {
    struct Case {
        const char* name;
        engine::ScrollRect::MovementType type;
        float pullTo;         // the finger goes from 0.4 to this fraction of the height
        float lowestDuring;   // the content's lowest y while pulled
        float highestDuring;
        float settlesAt;
    };
    const Case cases[] = {
        {"elastic top edge gives a little", engine::ScrollRect::MovementType::Elastic, 0.8f, -250, -20, 0},
        {"clamped top edge stops it", engine::ScrollRect::MovementType::Clamped, 0.8f, 0, 0, 0},
        {"elastic bottom edge springs back", engine::ScrollRect::MovementType::Elastic, -1, 900, 2000, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        auto list = MakeList(w, c.type);
        if (c.pullTo < 0) {  // start from the far end
            list.content->SetAnchoredPosition({0, 900});
        }
        w.Frames(1);
        float from = 0.4f * 720, to = (c.pullTo < 0 ? 0.1f : c.pullTo) * 720;
        w.input->PushDown(0, {640, from});
        w.Frames(1);
        for (int i = 1; i <= 20; ++i) {
            w.input->PushMove(0, {640, from + (to - from) * i / 20.0f});
            w.Frames(1);
        }
        float pulled = list.content->anchoredPosition().y;
        EXPECT_GE(pulled, c.lowestDuring);
        EXPECT_LE(pulled, c.highestDuring);
        w.input->PushUp(0);
        w.Frames(180);
        EXPECT_NEAR(list.content->anchoredPosition().y, c.settlesAt, 0.5f);
    }
}

TEST(UiScroll, OnlyRowsInsideTheViewCanBeTapped) {
    UiWorld w;
    auto list = MakeList(w, engine::ScrollRect::MovementType::Elastic);
    list.content->SetAnchoredPosition({0, 300});  // rows 0 to 2 scrolled up, out of the view (y 210..510)
    w.Frames(1);
    w.Tap({640, 90});  // where row 1 is now, above the view
    w.Frames(3);
    EXPECT_EQ(list.clicks, 0);
    w.Tap({640, 330});  // row 3, inside
    w.Frames(3);
    EXPECT_EQ(list.clicks, 1);
    auto drawn = w.ui->BuildDrawList(w.world);
    int clipped = 0;
    for (auto& c : drawn.commands) clipped += c.kind == engine::DrawCommand::Kind::PushClip;
    EXPECT_EQ(clipped, 1) << "the rows draw inside the view's clip";
}

}  // namespace
