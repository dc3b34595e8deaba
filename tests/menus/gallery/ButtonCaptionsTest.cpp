// The gallery's buttons, the tournament's among them, in every language and
// on both screen shapes: a caption drawn in its button keeps clear of the
// button's sides, however long its word ("TOURNAMENT", "AWARDS",
// "VOITURES" in a portrait bar).
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subsystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/layout/UILayout.h"
#include "engine/ui/widgets/Selectable.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/DrawnWords.h"
#include "tests/support/ProbedRun.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// The bar has settled a second after the gallery's entrance.
constexpr std::int64_t kLookedAt = 120;
// Clear of each side, in the drawn font's size: a word that reaches its
// button's rounded edge reads as cut off.
constexpr float kLeastMargin = 0.35f;

std::string Describe(const engine::Rect& r) {
    std::ostringstream s;
    s << r.x << ".." << r.xMax();
    return s.str();
}

class CaptionProbe : public engine::Subsystem {
public:
    explicit CaptionProbe(std::vector<std::string>& faults, int& captions) : faults_(faults), captions_(captions) {}
    void OnFrameEnd(engine::World& world) override {
        ++frame_;
        // Drawn, so the words are measured with the font.
        if (frame_ == kLookedAt - 1)
            if (auto* render = world.GetSubsystem<engine::RenderSystem>()) render->RequestFrame();
        if (frame_ != kLookedAt) return;
        auto* ui = world.GetSubsystem<engine::UISystem>();
        if (!ui) return;
        for (const auto& cmd : ui->BuildDrawList(world).commands) {
            if (cmd.kind != engine::DrawCommand::Kind::Text || !cmd.source) continue;
            const engine::Object* button = ButtonOf(*cmd.source);
            if (!button) continue;
            const engine::Rect box = engine::UILayout::ScreenBounds(*button);
            const engine::Rect label = engine::UILayout::ScreenBounds(*cmd.source);
            // Only a caption laid out within its button (not a badge beside it).
            if (label.x < box.x - 1 || label.xMax() > box.xMax() + 1) continue;
            ++captions_;
            const engine::Rect words = testing_support::DrawnWords(cmd, ui->textMeasure());
            const float margin = kLeastMargin * cmd.fontPixels;
            if (words.x < box.x + margin || words.xMax() > box.xMax() - margin)
                faults_.push_back("\"" + cmd.text + "\" spans " + Describe(words) + " in " + button->name() + " " +
                                  Describe(box));
        }
    }

private:
    static const engine::Object* ButtonOf(const engine::Object& o) {
        for (const engine::Object* at = &o; at; at = at->parent())
            if (auto* s = at->GetComponent<engine::Selectable>(); s && s->isActiveAndEnabled()) return at;
        return nullptr;
    }

    std::vector<std::string>& faults_;
    int& captions_;
    std::int64_t frame_ = 0;
};

TEST(GalleryButtons, CaptionsKeepClearOfTheirButtonsSides) {
    const std::string tournamentOpen =
        testing_support::ReadFile(std::filesystem::path(GRUMBOLD_FIXTURES) / "gallery/p_levels_tournament_open.xml");
    for (const char* language : {"en-US", "de-DE", "fr-FR"})
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
            SCOPED_TRACE(testing::Message() << language << " " << w << "x" << h);
            const auto dir = testing_support::TempDir("button-captions");
            engine::AppOptions o;
            o.frames = kLookedAt + 1;
            o.width = w;
            o.height = h;
            o.prefsDir = (dir / "prefs").string();
            o.scene = "Levels";
            o.clock = "2026-03-14T10:00:00";
            o.prefStrings = {{"currentlyLanguageCode", language}, {"ProgressManager+Levels+p_levels", tournamentOpen}};
            o.prefInts = {{"tutorRace", "1"}, {"tutorShop", "1"}};
            std::vector<std::string> faults;
            int captions = 0;
            testing_support::RunProbed<CaptionProbe>(o, faults, captions);
            std::filesystem::remove_all(dir);
            EXPECT_GE(captions, 10) << "the bar's buttons were not drawn";
            for (const auto& f : faults) ADD_FAILURE() << f;
        }
}

}  // namespace
