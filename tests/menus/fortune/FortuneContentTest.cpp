// The wheel's window draws only sprites of the catalogue, and every caption
// key it shows is in every language, for each sector count the art has.
#include "core/language/LanguageRuntime.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/rewards/fortune/FortuneSettings.h"
#include "tests/menus/fortune/FortuneFixture.h"

#include <set>

namespace menus_test {
namespace {

struct FortuneContent : FortuneTest {};

TEST_F(FortuneContent, EverySpriteIsInTheCatalogueAndEveryKeyInEveryLanguage) {
    Open();
    const auto& catalogue = engine::SpriteCatalogue::Shared();
    std::set<std::string> missing, keys;
    auto* root = &wheel->gameObject();
    for (auto* image : root->GetComponentsInChildren<engine::Image>(true))
        if (!image->sprite.empty() && !catalogue.Has(image->sprite)) missing.insert(image->sprite);
    for (std::size_t n = FortuneSettings::kMinSectors; n <= FortuneSettings::kMaxSectors; ++n)
        for (const char* family : {"fortune_disc", "fortune_highlight"})
            if (!catalogue.Has(family + std::to_string(n))) missing.insert(family + std::to_string(n));
    EXPECT_TRUE(missing.empty()) << *missing.begin();
    for (auto* text : root->GetComponentsInChildren<engine::Text>(true))
        if (!text->localizationKey.empty()) keys.insert(text->localizationKey);
    keys.insert("FREE");  // the free coin spin's price
    ASSERT_GE(keys.size(), 5u);
    auto& runtime = LanguageRuntime::Current();
    for (const auto& language : runtime.supportedLanguages()) {
        SCOPED_TRACE(language.code);
        ASSERT_TRUE(runtime.LoadLanguage(language.code));
        for (const auto& key : keys) EXPECT_TRUE(runtime.Text(key).has_value()) << key;
    }
}

}  // namespace
}  // namespace menus_test
