// One name per location: the loading card, the pause window, the location
// screen and the level gallery name a location alike, in each language.
#include "core/language/LocalizationManagerQZT.h"
#include "core/language/LocationWords.h"
#include "engine/ui/widgets/Text.h"
#include "race/windows/CanvasWindows.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

namespace {

using race_test::RaceWorld;

/// What the labels keyed by location `pack` show in the open scenes; at
/// least one must be there.
std::vector<std::string> ShownNames(engine::World& world, int pack) {
    std::vector<std::string> shown;
    for (auto* t : world.FindObjectsOfType<engine::Text>(true))
        if (t->localizationKey == kLocationKeys[pack - 1]) shown.push_back(t->displayedText());
    return shown;
}

struct NameCase {
    const char* language;
    int pack;
    const char* name;
};

TEST(LocationName, EveryScreenNamesALocationAlike) {
    const NameCase kCases[] = {
        {"en-US", 1, "GREEN HILLS"},
        {"en-US", 3, "ICE FIELDS"},
        {"de-DE", 1, "GRÜNE HÜGEL"},
        {"fr-FR", 4, "CIMETIÈRE"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.language) + " location " + std::to_string(c.pack));
        RaceWorld w;
        LocalizationManagerQZT::instance().SaveNextAvailableLanguage(c.language);
        EXPECT_EQ(LocationName(c.pack), c.name);
        ProgressManager::instance().levels().activePack = static_cast<std::uint8_t>(c.pack);
        auto open = [&](const char* scene) {
            w.world.scenes().LoadScene(scene);
            w.Frames(2);
        };
        // The loading card shows only the location it loads.
        open("Preloader");
        EXPECT_EQ(ShownNames(w.world, c.pack), std::vector<std::string>{c.name}) << "the loading card";
        // With nowhere else asked for, the card leads on to the locations.
        w.Seconds(1.5);
        ASSERT_EQ(w.world.scenes().GetActiveScene()->name, "Locations");
        for (const char* screen : {"Locations", "Levels"}) {
            if (std::string(screen) != "Locations") open(screen);
            const auto names = ShownNames(w.world, c.pack);
            EXPECT_FALSE(names.empty()) << screen;
            for (const auto& n : names) EXPECT_EQ(n, c.name) << screen;
        }
        open(c.pack == 1 ? "1_1" : "3_1");
        ASSERT_TRUE(w.RunUntilState(gameState::Race));
        w.hud().OnButtonPauseClick();
        const std::string line = grumbold::CanvasWindows::instance()->LocationText.Get()->text;
        EXPECT_NE(line.find(c.name), std::string::npos) << "the pause window: " << line;
    }
}

}  // namespace
