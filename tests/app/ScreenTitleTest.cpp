// A screen's title on its bar is drawn at its full size in every language
// and on both screen shapes, within the part of the bar the screen leaves
// free: a long word takes the room there is, it is not shrunk into a narrow
// box in the middle, and nothing drawn over the bar (a button of the bar,
// one that comes with the tournament, a card's ribbon reaching up into it)
// covers any of its words.
#include "core/language/LocalizationManagerQZT.h"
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

namespace {

constexpr std::int64_t kLookedAt = 60;
constexpr float kDesigned = 40;  // the title's size in canvas units

struct Seen {
    std::string text;
    float fontPixels = 0, wantedPixels = 0;
    engine::Rect bar;
    engine::Rect words;  // where the title's words are drawn (pixels, y down)
    /// What is drawn over the bar, by the path of the widget that draws it.
    std::vector<std::pair<std::string, engine::Rect>> overBar;
};

using testing_support::Overlap;

bool Within(const engine::Object& o, const engine::Object& root) {
    for (const engine::Object* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

std::string Path(const engine::Object& o) {
    std::string path = o.name();
    for (const engine::Object* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

/// The title as drawn on one frame, and everything drawn over its bar after it.
class TitleProbe : public engine::Subsystem {
public:
    explicit TitleProbe(Seen& seen) : seen_(seen) {}
    void OnFrameEnd(engine::World& world) override {
        // A screen started at its own scene shows the language the start-up
        // chain loads; without a word table of its own it would show this
        // process's last one.
        if (++frame_ == 1) LocalizationManagerQZT::instance();
        if (frame_ != kLookedAt) return;
        auto* ui = world.GetSubsystem<engine::UISystem>();
        if (!ui) return;
        // Where a command draws: a line of text its words, anything else its widget's box.
        auto drawn = [&](const engine::DrawCommand& cmd) {
            if (cmd.kind != engine::DrawCommand::Kind::Text) return engine::UILayout::ScreenBounds(*cmd.source);
            return testing_support::DrawnWords(cmd, ui->textMeasure());
        };
        const engine::Object* bar = nullptr;
        for (const auto& cmd : ui->BuildDrawList(world).commands) {
            if (!cmd.source || cmd.kind == engine::DrawCommand::Kind::PushClip ||
                cmd.kind == engine::DrawCommand::Kind::PopClip)
                continue;
            const engine::Object& source = *cmd.source;
            if (!bar) {
                if (source.name() == "bar" && source.FindChild("title")) {
                    bar = &source;
                    seen_.bar = engine::UILayout::ScreenBounds(source);
                }
                continue;
            }
            if (cmd.kind == engine::DrawCommand::Kind::Text && source.name() == "title" && source.parent() == bar) {
                seen_.text = cmd.text;
                seen_.fontPixels = cmd.fontPixels;
                seen_.wantedPixels = kDesigned * engine::UILayout::ScreenScale(source);
                seen_.words = drawn(cmd);
                continue;
            }
            if (Within(source, *bar) || cmd.color.a < 0.05f) continue;
            const engine::Rect box = drawn(cmd);
            // A cover of the whole screen (a fade, a window's dimmer) is not on the bar.
            if (box.x <= seen_.bar.x + 1 && box.xMax() >= seen_.bar.xMax() - 1) continue;
            if (Overlap(box, seen_.bar)) seen_.overBar.emplace_back(Path(source), box);
        }
    }

private:
    Seen& seen_;
    std::int64_t frame_ = 0;
};

Seen Look(const char* scene, const char* language, int width, int height, const std::string& levels) {
    const auto dir = testing_support::TempDir("screen-title");
    engine::AppOptions o;
    o.frames = kLookedAt + 1;
    o.width = width;
    o.height = height;
    o.prefsDir = (dir / "prefs").string();
    o.scene = scene;
    o.prefStrings = {{"currentlyLanguageCode", language}};
    if (!levels.empty()) o.prefStrings.push_back({"ProgressManager+Levels+p_levels", levels});
    o.prefInts = {{"tutorRace", "1"}, {"tutorShop", "1"}};
    o.screenshots.push_back({kLookedAt, (dir / "f.png").string()});
    Seen seen;
    testing_support::RunProbed<TitleProbe>(o, seen);
    std::filesystem::remove_all(dir);
    return seen;
}

// A levels record of tests/fixtures/gallery.
std::string Levels(const char* fixture) {
    return testing_support::ReadFile(std::filesystem::path(GRUMBOLD_FIXTURES) / "gallery" / fixture);
}

TEST(ScreenTitle, IsDrawnAtItsFullSizeClearOfTheBarsButtons) {
    struct Screen {
        const char* name;
        const char* scene;
        std::string levels;
        /// Drawn over the bar, so found by the probe (the check of the probe itself).
        std::vector<std::string> onBar;
    };
    const Screen kScreens[] = {
        {"Locations, a new profile", "Locations", "", {}},
        {"Locations, every location complete", "Locations", Levels("p_levels_all_won.xml"), {}},
        {"Levels, a new profile", "Levels", "", {"LevelsViewCanvas/back", "LevelsViewCanvasWindows/Bars/cups"}},
        {"Levels, the tournament open", "Levels", Levels("p_levels_tournament_open.xml"), {"LevelsViewCanvas/back"}},
        {"CarSelect", "CarSelect", "", {"CanvasCarSelect/back"}},
        {"the garage", "ShopNew 2", "", {}},
    };
    for (const auto& screen : kScreens)
        for (const char* language : {"en-US", "de-DE", "fr-FR"})
            for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
                SCOPED_TRACE(testing::Message() << screen.name << " " << language << " " << w << "x" << h);
                const Seen seen = Look(screen.scene, language, w, h, screen.levels);
                ASSERT_FALSE(seen.text.empty()) << "no title drawn";
                EXPECT_NEAR(seen.fontPixels, seen.wantedPixels, 0.5f) << "\"" << seen.text << "\" shrunk";
                EXPECT_GE(seen.words.x, seen.bar.x) << "\"" << seen.text << "\" runs off its bar";
                EXPECT_LE(seen.words.xMax(), seen.bar.xMax()) << "\"" << seen.text << "\" runs off its bar";
                for (const auto& name : screen.onBar) {
                    const bool found = std::any_of(seen.overBar.begin(), seen.overBar.end(),
                                                   [&](const auto& o) { return o.first.rfind(name, 0) == 0; });
                    EXPECT_TRUE(found) << name << " not found on the bar";
                }
                for (const auto& [name, box] : seen.overBar)
                    EXPECT_FALSE(Overlap(seen.words, box))
                        << "\"" << seen.text << "\" is covered by " << name << " at " << box.x << "," << box.y << " "
                        << box.width << "x" << box.height;
            }
}

}  // namespace
