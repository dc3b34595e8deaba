// A screen's title on its bar is drawn at its full size in every language
// and on both screen shapes, within the part of the bar the screen's own
// buttons leave free: a long word takes the room there is, it is not shrunk
// into a narrow box in the middle.
#include "app/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subsystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/layout/UILayout.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

constexpr std::int64_t kLookedAt = 60;
constexpr float kDesigned = 40;  // the title's size in canvas units

struct Seen {
    std::string text;
    float fontPixels = 0, wantedPixels = 0;
    engine::Rect words;  // where the title's words are drawn (pixels, y down)
    std::vector<std::pair<std::string, engine::Rect>> neighbours;
};

/// The title as drawn on one frame, and the boxes of the bar's other controls.
class TitleProbe : public engine::Subsystem {
public:
    TitleProbe(Seen& seen, std::vector<std::string> neighbours) : seen_(seen), names_(std::move(neighbours)) {}
    void OnFrameEnd(engine::World& world) override {
        if (++frame_ != kLookedAt) return;
        auto* ui = world.GetSubsystem<engine::UISystem>();
        if (!ui) return;
        for (const auto& cmd : ui->BuildDrawList(world).commands) {
            if (cmd.kind != engine::DrawCommand::Kind::Text || !cmd.source || cmd.source->name() != "title" ||
                !cmd.source->parent() || cmd.source->parent()->name() != "bar")
                continue;
            seen_.text = cmd.text;
            seen_.fontPixels = cmd.fontPixels;
            seen_.wantedPixels = kDesigned * engine::UILayout::ScreenScale(*cmd.source);
            const auto size = ui->textMeasure()(cmd.text, cmd.fontPixels, cmd.bold);
            const engine::Rect box = engine::UILayout::ScreenBounds(*cmd.source);
            seen_.words = {box.center().x - size.x / 2, box.y, size.x, box.height};
        }
        for (const auto& name : names_)
            if (const engine::Object* o = world.Find(name))
                seen_.neighbours.emplace_back(name, engine::UILayout::ScreenBounds(*o));
    }

private:
    Seen& seen_;
    std::vector<std::string> names_;
    std::int64_t frame_ = 0;
};

Seen Look(const char* scene, const char* language, int width, int height, const std::vector<std::string>& neighbours) {
    const auto dir = testing_support::TempDir("screen-title");
    engine::AppOptions o;
    o.headless = true;
    o.frames = kLookedAt + 1;
    o.width = width;
    o.height = height;
    o.prefsDir = (dir / "prefs").string();
    o.scene = scene;
    o.prefStrings = {{"currentlyLanguageCode", language}};
    o.prefInts = {{"tutorRace", "1"}, {"tutorShop", "1"}};
    o.screenshots.push_back({kLookedAt, (dir / "f.png").string()});
    Seen seen;
    engine::Application app(o);
    app.SetGameSetup([&](engine::World& world, const engine::AppOptions& options) {
        grumbold::SetUpGame(world, options);
        world.AddSubsystem<TitleProbe>(seen, neighbours);
    });
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), 0);
    std::filesystem::remove_all(dir);
    return seen;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.xMax(), b.xMax()) > std::max(a.x, b.x) && std::min(a.yMax(), b.yMax()) > std::max(a.y, b.y);
}

TEST(ScreenTitle, IsDrawnAtItsFullSizeClearOfTheBarsButtons) {
    struct Screen {
        const char* scene;
        std::vector<std::string> neighbours;
    };
    const Screen kScreens[] = {
        {"Locations", {}},
        {"Levels", {"LevelsViewCanvas/back", "LevelsViewCanvasWindows/Bars/cups"}},
    };
    for (const auto& screen : kScreens)
        for (const char* language : {"en-US", "de-DE", "fr-FR"})
            for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
                SCOPED_TRACE(testing::Message() << screen.scene << " " << language << " " << w << "x" << h);
                const Seen seen = Look(screen.scene, language, w, h, screen.neighbours);
                ASSERT_FALSE(seen.text.empty()) << "no title drawn";
                EXPECT_NEAR(seen.fontPixels, seen.wantedPixels, 0.5f) << "\"" << seen.text << "\" shrunk";
                EXPECT_EQ(seen.neighbours.size(), screen.neighbours.size()) << "a control of the bar not found";
                for (const auto& [name, box] : seen.neighbours)
                    EXPECT_FALSE(Overlap(seen.words, box)) << "\"" << seen.text << "\" runs into " << name;
            }
}

}  // namespace
