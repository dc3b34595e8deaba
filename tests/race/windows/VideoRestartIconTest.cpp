// A tournament race's restart is paid with a video: the pause window's and
// the result window's restart buttons both show the video mark, clear of
// the button's word, in every language and on both screen shapes, and the
// word keeps its full size.
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subsystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/layout/UILayout.h"
#include "tests/support/DrawnWords.h"
#include "tests/support/ProbedRun.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr float kCaptionSize = 32;  // canvas units
// Looked at a second after the button shows: its window has opened.
constexpr int kSettle = 60;

struct Seen {
    bool shown = false, marked = false;
    std::string word;
    float fontPixels = 0, wantedPixels = 0;
    engine::Rect words, mark, screen;
};

class RestartProbe : public engine::Subsystem {
public:
    RestartProbe(const char* button, Seen& seen) : button_(button), seen_(seen) {}
    void OnFrameEnd(engine::World& world) override {
        const engine::Object* button = world.Find(button_);
        if (!button || !button->activeInHierarchy()) return;
        ++shownFor_;
        // The frame looked at is drawn, so its words are measured with the font.
        if (shownFor_ == kSettle - 1)
            if (auto* render = world.GetSubsystem<engine::RenderSystem>()) render->RequestFrame();
        if (shownFor_ != kSettle) return;
        Look(world, *button);
        world.Quit();
    }

private:
    void Look(engine::World& world, const engine::Object& button) {
        auto* ui = world.GetSubsystem<engine::UISystem>();
        if (!ui) return;
        seen_.shown = true;
        seen_.screen = {0, 0, static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)};
        for (const auto& cmd : ui->BuildDrawList(world).commands) {
            if (!cmd.source || cmd.source->parent() != &button) continue;
            if (cmd.kind == engine::DrawCommand::Kind::Text) {
                seen_.word = cmd.text;
                seen_.fontPixels = cmd.fontPixels;
                seen_.wantedPixels = kCaptionSize * engine::UILayout::ScreenScale(*cmd.source);
                seen_.words = testing_support::DrawnWords(cmd, ui->textMeasure());
            } else if (cmd.source->name() == "video") {
                seen_.marked = true;
                seen_.mark = engine::UILayout::ScreenBounds(*cmd.source);
            }
        }
    }

    const char* button_;
    Seen& seen_;
    int shownFor_ = 0;
};

struct Window {
    const char* name;
    const char* button;
    const char* level;
    const char* script;  ///< what opens the window, if the race alone does not
};

Seen Look(const Window& window, const char* language, int width, int height) {
    const auto dir = testing_support::TempDir("video-restart");
    engine::AppOptions o;
    o.frames = 130 * 60;  // the probe ends the run once it has looked
    o.width = width;
    o.height = height;
    o.prefsDir = (dir / "prefs").string();
    o.prefStrings = {{"currentlyLanguageCode", language}};
    o.prefInts = {{"tutorRace", "1"}};
    o.level = window.level;
    o.scene = "LevelStart";  // as the command line sets it with a level
    o.autopilot = true;
    if (window.script) {
        const auto script = dir / "script.txt";
        std::ofstream(script) << window.script;
        o.script = script.string();
    }
    Seen seen;
    testing_support::RunProbed<RestartProbe>(o, window.button, seen);
    std::filesystem::remove_all(dir);
    return seen;
}

TEST(VideoRestart, BothWindowsMarkItClearOfItsWord) {
    const Window kWindows[] = {
        // The countdown is over at about 2.5 s; the back key pauses the race.
        {"the pause window", "PauseRestertADS", "5:1", "at 4 back\n"},
        // The autopilot loses this one.
        {"the result window", "ResultRestartADS", "5:12", nullptr},
    };
    for (const auto& window : kWindows)
        for (const char* language : {"en-US", "de-DE", "fr-FR"})
            for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
                SCOPED_TRACE(testing::Message() << window.name << ", " << language << " " << w << "x" << h);
                const Seen seen = Look(window, language, w, h);
                ASSERT_TRUE(seen.shown) << "no video restart in the tournament's window";
                ASSERT_TRUE(seen.marked) << "the video restart has no video mark";
                ASSERT_FALSE(seen.word.empty()) << "the restart button has no word";
                // The result window's suggested button pulses larger, never smaller.
                EXPECT_GE(seen.fontPixels, seen.wantedPixels - 0.5f) << "\"" << seen.word << "\" shrunk";
                EXPECT_FALSE(testing_support::Overlap(seen.words, seen.mark))
                    << "the video mark at " << seen.mark.x << "," << seen.mark.y << " " << seen.mark.width << "x"
                    << seen.mark.height << " covers \"" << seen.word << "\" at " << seen.words.x << ","
                    << seen.words.y << " " << seen.words.width << "x" << seen.words.height;
                EXPECT_TRUE(seen.screen.Contains(seen.mark.min()) && seen.mark.xMax() <= seen.screen.xMax() &&
                            seen.mark.yMax() <= seen.screen.yMax())
                    << "the video mark is off the screen";
            }
}

}  // namespace
