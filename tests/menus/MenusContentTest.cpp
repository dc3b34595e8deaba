// The menus' shipped content: every sprite their windows and screens (the
// garage, car select, the cloud prompt) draw is in the sprite catalogue,
// every text key is in every language table, and the
// video reward and rate window records give every value the game reads.
#include "core/config/Config.h"
#include "core/language/LanguageFiles.h"
#include "core/language/LanguageRuntime.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/dialogs/GoldPanel.h"
#include "menus/framework/MenuManager.h"
#include "menus/framework/dialogs/NoVideoAvailable.h"
#include "menus/framework/rateus/RateUsDoubleWindow.h"
#include "menus/gallery/ConfigFormap.h"
#include "menus/garage/CarSelectModel.h"
#include "menus/garage/UIShopModel.h"
#include "menus/rewards/ShopWindowHost.h"
#include "menus/framework/dialogs/CloudProgressTemplate.h"
#include "services/games/CloudGameSave.h"
#include "tests/menus/MenusFixture.h"

#include <set>

namespace menus_test {
namespace {

// Builds on the running game of MenusTest, with the shipped data and registered templates. The
// tests walk the trees that BuildAll returns and check each image or text in them.
struct MenusContent : MenusTest {
    /// Every window of the menus, built.
    std::vector<engine::Object*> BuildAll() {
        std::vector<engine::Object*> roots;
        for (const char* t : {GoldPanel::kTemplateName, NoVideoAvailable::kTemplateName,
                              RateUsDoubleWindow::kTemplateName, MenuManager::kTemplateName})
            roots.push_back(world->templates().Instantiate(t));
        // This template has to be registered before the next line can instantiate it by name.
        RegisterCloudProgressTemplate(*world);
        roots.push_back(world->templates().Instantiate(CloudGameSave::kTemplateName));
        // The shop window, the garage, car select, and the level gallery's map and windows with theirs.
        const std::set<std::string> scenes = {ShopWindowHost::kSceneName, UIShopModel::kSceneName, CarSelectModel::kSceneName,
                                              "LevelsViewCanvas", "LevelsViewCanvasWindows"};
        // Additive loading keeps the windows built above and the scenes loaded before.
        for (const auto& scene : scenes) world->scenes().LoadScene(scene, engine::LoadSceneMode::Additive);
        Frames(1);
        // Names of root objects, not of scenes. The garage and car select canvases are listed
        // under names of their own.
        const std::set<std::string> canvases = {ShopWindowHost::kSceneName, "CanvasGarage", "CanvasCarSelect",
                                                "LevelsViewCanvas", "LevelsViewCanvasWindows"};
        // Takes only objects without a parent, because the tests search each tree down to its
        // leaves.
        for (auto* o : world->AllObjects())
            if (!o->parent() && canvases.count(o->name())) roots.push_back(o);
        return roots;
    }
};

TEST_F(MenusContent, EverySpriteTheWindowsDrawIsInTheCatalogue) {
    const auto& catalogue = engine::SpriteCatalogue::Shared();
    std::set<std::string> missing;
    int images = 0;
    for (auto* root : BuildAll()) {
        ASSERT_NE(root, nullptr);
        for (auto* image : root->GetComponentsInChildren<engine::Image>(true)) {
            ++images;
            // An image without a sprite name is allowed and skipped. The rest are collected, not
            // failed one by one, and a set keeps a sprite used in many places to one entry.
            if (!image->sprite.empty() && !catalogue.Has(image->sprite)) missing.insert(image->sprite);
        }
    }
    // The names are given by hand, so these icons are checked even if none of the built windows
    // shows them.
    for (const char* icon : {"coin", "icon_bitcoin", "icon_rocket"})  // the reward pop-up's icons
        if (!catalogue.Has(icon)) missing.insert(icon);
    // Guards against a pass with nothing checked, should the windows come out empty.
    EXPECT_GT(images, 40);
    // The message is evaluated only when the check fails, so begin() is not dereferenced on an
    // empty set.
    EXPECT_TRUE(missing.empty()) << *missing.begin();
}

TEST_F(MenusContent, EveryTextKeyIsInEveryLanguage) {
    std::set<std::string> keys;
    for (auto* root : BuildAll())
        for (auto* text : root->GetComponentsInChildren<engine::Text>(true))
            if (!text->localizationKey.empty()) keys.insert(text->localizationKey);
    // Too few keys or languages would let the loops below pass without testing much, so both
    // counts are checked first.
    ASSERT_GT(keys.size(), 15u);
    auto& runtime = LanguageRuntime::Current();
    ASSERT_GE(runtime.supportedLanguages().size(), 3u);
    for (const auto& language : runtime.supportedLanguages()) {
        SCOPED_TRACE(language.code);
        // Text looks in the language loaded last, so each table has to be loaded before its keys
        // are looked up.
        ASSERT_TRUE(runtime.LoadLanguage(language.code));
        for (const auto& key : keys) EXPECT_TRUE(runtime.Text(key).has_value()) << key;
    }
}

TEST_F(MenusContent, TheVideoRewardsAndTheRateWindowShipEveryValue) {
    const auto& c = ConfigFormap::instance().currency;
    // The record is read on first use, just above, and a missing file or a value out of range
    // leaves a log line. An empty log means it was read without complaint.
    EXPECT_TRUE(log.lines.empty()) << log.All();
    // Zero is also what a missing file gives, so each value has to be above it.
    for (int v : {c.TimeFuelInSeconds, c.CollReclamToTimerFuel, c.CollFuelZaREclamu, c.TimeCoinInSeconds,
                  c.CollReclamToTimerCoin, c.CollCoinZaREclamu})
        EXPECT_GT(v, 0);
    const auto& r = RateUsSettings::instance();
    for (const auto* s : {&r.title, &r.message, &r.rate, &r.later, &r.no, &r.url_android, &r.url_ios})
        EXPECT_FALSE(s->empty());
}

TEST(ConfigFormapFile, NegativeValuesAreReadAsZeroAndAMissingFileGivesZeros) {
    testing_support::LogCapture log;
    {
        // A data folder of the test's own, with no record in it yet. The inner block ends its life
        // before the final reset.
        testing_support::DataSandbox box;
        ConfigFormap::Reset();
        EXPECT_EQ(ConfigFormap::instance().currency.CollCoinZaREclamu, 0);
        EXPECT_TRUE(log.Has("ConfigForMap")) << log.All();
        box.Write("ConfigForMap.xml",
                  "<ConfigFormap><currency><CollCoinZaREclamu>-50</CollCoinZaREclamu>"
                  "<TimeCoinInSeconds>600</TimeCoinInSeconds></currency></ConfigFormap>");
        // The zeros from the missing file are cached, so the new file is read only after a reset.
        ConfigFormap::Reset();
        EXPECT_EQ(ConfigFormap::instance().currency.CollCoinZaREclamu, 0);
        // One bad value does not spoil the record: -50 becomes 0, while the 600 beside it is kept.
        EXPECT_EQ(ConfigFormap::instance().currency.TimeCoinInSeconds, 600);
        EXPECT_TRUE(log.Has("currency/CollCoinZaREclamu -50 is outside 0..10000000; 0 is used")) << log.All();
    }
    // Drops the sandbox's values, so that later tests do not read them from the cache.
    ConfigFormap::Reset();
}

}  // namespace
}  // namespace menus_test
