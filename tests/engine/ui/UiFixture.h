/*
 * Sets up a small world for the UI tests, with no window or renderer, and measures what the layout
 * makes of it. A test builds a canvas, hangs rectangles or image panels under it, queues touches
 * on the input and then runs frames, which is when the touches reach the widgets. Layout bounds
 * and draw lists can be asked for without a frame. With the default screen and canvas reference,
 * both 1280x720, one canvas unit is one screen pixel, and many expected numbers in the tests rest
 * on that.
 */
#pragma once
// A world with input, an input script and the widget system, and helpers to
// build widgets in a few lines.
#include "engine/input/Input.h"
#include "engine/input/Script.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/UILayout.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

namespace ui_test {

// Tests turn seconds into frame counts by multiplying by 60, so those sums must change if this
// does.
constexpr double kFrame = 1.0 / 60;

// The pointers lead to subsystems added to the world, so they must not be used after it is gone.
// The script player stays null unless a script text was given.
struct UiWorld {
    engine::World world;
    engine::Input* input = nullptr;
    engine::UISystem* ui = nullptr;
    engine::ScriptPlayer* script = nullptr;

    explicit UiWorld(int width = 1280, int height = 720, const std::string& scriptText = "") {
        world.screen() = {width, height};
        input = world.AddSubsystem<engine::Input>();
        if (!scriptText.empty()) {
            auto parsed = engine::ParseScript(scriptText);
            // A script that does not parse fails the test with the parser's message, but the setup
            // carries on.
            EXPECT_TRUE(parsed.ok()) << parsed.error;
            script = world.AddSubsystem<engine::ScriptPlayer>(parsed.events);
            // The local copy lets the lambda capture the player's pointer itself and not the
            // fixture, so the feeder does not depend on the fixture's address.
            auto* player = script;
            input->AddFeeder([player](engine::Input& in, engine::World& w) { player->Feed(in, w); });
        }
        ui = world.AddSubsystem<engine::UISystem>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
    engine::Object* Canvas(const std::string& name, int order = 0, engine::Vec2 reference = {1280, 720}) {
        auto* o = world.CreateObject(name);
        o->AddComponent<engine::RectTransform>();
        auto* c = o->AddComponent<engine::Canvas>();
        c->sortingOrder = order;
        c->referenceResolution = reference;
        return o;
    }
    /// A widget anchored at one point of its parent, with its pivot there too.
    engine::Object* Rect(const std::string& name, engine::Object* parent, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
        auto* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchor(anchor, size);
        rt->pivot = pivot;
        // The position is the offset of the pivot from the anchor point, in the parent's units
        // with y up.
        o->SetLocalPosition(pos);
        return o;
    }
    // The pivot is left at the centre whatever the anchor, so a panel anchored at a corner sits
    // half outside its parent unless the position moves it in.
    engine::Object* Panel(const std::string& name, engine::Object* parent, engine::Vec2 anchor, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color = engine::Color::White()) {
        auto* o = Rect(name, parent, anchor, pos, size);
        o->AddComponent<engine::Image>()->color = color;
        return o;
    }
    /// Screen pixels of a widget's centre.
    engine::Vec2 Centre(engine::Object* o) { return engine::UILayout::ScreenBounds(*o).center(); }
    // Both events are queued before any frame runs, so nothing happens until the caller runs
    // frames.
    void Tap(engine::Vec2 px) {
        input->PushDown(0, px);
        input->PushUp(0);
    }
};

inline void ExpectRect(const engine::Rect& got, const engine::Rect& want, float tolerance = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.width, want.width, tolerance);
    EXPECT_NEAR(got.height, want.height, tolerance);
}

}  // namespace ui_test
