/*
 * Steps through the languages by storing the next one at each start and reloading the scene on
 * request.
 */
#include "core/language/TestLocalization.h"

#include "core/language/LocalizationManagerQZT.h"
#include "engine/scene/World.h"

void TestLocalization::Start() {
    auto& manager = LocalizationManagerQZT::instance();
    // False keeps the loaded language, so the label below shows that one, not the code just
    // stored.
    manager.SaveNextAvailableLanguage(false);
    if (auto* label = t.Get()) label->text = manager.currentlyLanguageCode();
}

void TestLocalization::OnNext() {
    auto& scenes = world().scenes();
    if (const auto* active = scenes.GetActiveScene()) scenes.LoadScene(active->name);
}
