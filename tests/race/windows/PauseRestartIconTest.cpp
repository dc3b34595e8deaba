// The pause window of a tournament race shows its restart button with a
// video mark (a restart there is paid with a video): the mark sits clear
// of the button's word, in every language and on both screen shapes, and
// the word keeps its full size.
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

// The race's countdown is over at about 2.5 s; the back key pauses it at 4 s.
constexpr std::int64_t kLookedAt = 330;
constexpr float kCaptionSize = 32;  // canvas units

struct Seen {
    bool drawn = false;
    std::string word;
    float fontPixels = 0, wantedPixels = 0;
    engine::Rect words, mark, screen;
};

class RestartProbe : public engine::Subsystem {
public:
    explicit RestartProbe(Seen& seen) : seen_(seen) {}
    void OnFrameEnd(engine::World& world) override {
        if (++frame_ != kLookedAt) return;
        auto* ui = world.GetSubsystem<engine::UISystem>();
        const engine::Object* button = world.Find("PauseRestertADS");
        if (!ui || !button || !button->activeInHierarchy()) return;
        seen_.screen = {0, 0, static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)};
        for (const auto& cmd : ui->BuildDrawList(world).commands) {
            if (!cmd.source || cmd.source->parent() != button) continue;
            if (cmd.kind == engine::DrawCommand::Kind::Text) {
                seen_.word = cmd.text;
                seen_.fontPixels = cmd.fontPixels;
                seen_.wantedPixels = kCaptionSize * engine::UILayout::ScreenScale(*cmd.source);
                seen_.words = testing_support::DrawnWords(cmd, ui->textMeasure());
            } else if (cmd.source->name() == "video") {
                seen_.drawn = true;
                seen_.mark = engine::UILayout::ScreenBounds(*cmd.source);
            }
        }
    }

private:
    Seen& seen_;
    std::int64_t frame_ = 0;
};

Seen Look(const char* language, int width, int height) {
    const auto dir = testing_support::TempDir("pause-restart");
    const auto script = dir / "pause.txt";
    std::ofstream(script) << "at 4 back\n";
    engine::AppOptions o;
    o.frames = kLookedAt + 1;
    o.width = width;
    o.height = height;
    o.prefsDir = (dir / "prefs").string();
    o.prefStrings = {{"currentlyLanguageCode", language}};
    o.prefInts = {{"tutorRace", "1"}};
    o.level = "5:1";
    o.scene = "LevelStart";  // as the command line sets it with a level
    o.autopilot = true;
    o.script = script.string();
    // Drawn, so the words are measured with the font.
    o.screenshots.push_back({kLookedAt, (dir / "f.png").string()});
    Seen seen;
    testing_support::RunProbed<RestartProbe>(o, seen);
    std::filesystem::remove_all(dir);
    return seen;
}

TEST(PauseWindow, TheVideoRestartsMarkIsClearOfItsWord) {
    for (const char* language : {"en-US", "de-DE", "fr-FR"})
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
            SCOPED_TRACE(testing::Message() << language << " " << w << "x" << h);
            const Seen seen = Look(language, w, h);
            ASSERT_TRUE(seen.drawn) << "no restart button with its video mark in the tournament's pause window";
            ASSERT_FALSE(seen.word.empty()) << "the restart button has no word";
            EXPECT_NEAR(seen.fontPixels, seen.wantedPixels, 0.5f) << "\"" << seen.word << "\" shrunk";
            EXPECT_FALSE(testing_support::Overlap(seen.words, seen.mark))
                << "the video mark at " << seen.mark.x << "," << seen.mark.y << " " << seen.mark.width << "x"
                << seen.mark.height << " covers \"" << seen.word << "\" at " << seen.words.x << "," << seen.words.y
                << " " << seen.words.width << "x" << seen.words.height;
            EXPECT_TRUE(seen.screen.Contains(seen.mark.min()) && seen.mark.xMax() <= seen.screen.xMax() &&
                        seen.mark.yMax() <= seen.screen.yMax())
                << "the video mark is off the screen";
        }
}

}  // namespace
