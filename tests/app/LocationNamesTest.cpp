// The five location cards name their lands at one size, in the font the
// game draws with, in each language: a long name is not drawn smaller than
// the others.
#include "app/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subsystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <sstream>

namespace {

constexpr std::int64_t kLookedAt = 60;

/// The pixel sizes the names on the cards are drawn at, on one frame.
class NameSizes : public engine::Subsystem {
public:
    explicit NameSizes(std::vector<float>& sizes) : sizes_(sizes) {}
    void OnFrameEnd(engine::World& world) override {
        if (++frame_ != kLookedAt) return;
        auto* ui = world.GetSubsystem<engine::UISystem>();
        if (!ui) return;
        for (const auto& cmd : ui->BuildDrawList(world).commands)
            if (cmd.kind == engine::DrawCommand::Kind::Text && cmd.source && cmd.source->name() == "name" &&
                cmd.source->parent() && cmd.source->parent()->name() == "ribbon")
                sizes_.push_back(cmd.fontPixels);
    }

private:
    std::vector<float>& sizes_;
    std::int64_t frame_ = 0;
};

// `alone`: the frame looked at is the first one drawn (a headless
// screenshot, a window's first frame): its words were fitted before any
// frame had been drawn with the font.
std::vector<float> SizesOn(const char* code, bool alone) {
    const auto dir = testing_support::TempDir("location-names");
    engine::AppOptions o;
    o.headless = true;
    o.frames = kLookedAt + 1;
    o.width = 1280;
    o.height = 720;
    o.prefsDir = (dir / "prefs").string();
    o.scene = "Locations";
    o.prefStrings = {{"currentlyLanguageCode", code}};
    o.prefInts = {{"tutorRace", "1"}};
    if (!alone) o.screenshots.push_back({kLookedAt - 3, (dir / "e.png").string()});
    o.screenshots.push_back({kLookedAt, (dir / "f.png").string()});
    std::vector<float> sizes;
    engine::Application app(o);
    app.SetGameSetup([&](engine::World& world, const engine::AppOptions& options) {
        grumbold::SetUpGame(world, options);
        world.AddSubsystem<NameSizes>(sizes);
    });
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), 0);
    std::filesystem::remove_all(dir);
    return sizes;
}

TEST(LocationNames, TheFirstFrameDrawnNamesEveryLandAtTheSameSize) {
    for (const char* code : {"en-US", "fr-FR"}) {
        SCOPED_TRACE(code);
        const auto sizes = SizesOn(code, true);
        ASSERT_EQ(sizes.size(), 5u);
        const auto [small, large] = std::minmax_element(sizes.begin(), sizes.end());
        EXPECT_LT(*large - *small, 0.5f) << "from " << *small << " to " << *large << " pixels";
    }
}

TEST(LocationNames, EveryCardNamesItsLandAtTheSameSize) {
    for (const char* code : {"en-US", "de-DE", "fr-FR"}) {
        SCOPED_TRACE(code);
        // Drawn before the frame looked at too, as a screen drawn every frame is.
        const auto sizes = SizesOn(code, false);
        ASSERT_EQ(sizes.size(), 5u);
        const auto [small, large] = std::minmax_element(sizes.begin(), sizes.end());
        EXPECT_LT(*large - *small, 0.5f) << "from " << *small << " to " << *large << " pixels";
    }
}

}  // namespace
