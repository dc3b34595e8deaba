/*
 * Swaps localisation keys held in label texts for words of the current language. Start does this
 * once, from the copy Refresh took, so a later Refresh does not change labels already translated.
 */
#include "menus/framework/widgets/interfacesLocalizator.h"

#include "core/language/LocalizationManagerQZT.h"
#include "engine/log/Log.h"

std::string interfacesLocalizator::GetWord(const std::string& key) const {
    auto it = database.find(key);
    if (it == database.end()) {
        // Missing in English too: the key itself says more than a blank label.
        engine::Log::Info("Localization data base isn't contains key \"" + key + "\"");
        return key;
    }
    return it->second;
}

void interfacesLocalizator::Refresh() { database = LocalizationManagerQZT::instance().currentlyLanguageDatabase(); }

void interfacesLocalizator::Start() {
    for (const auto& h : textsToLocalize) {
        engine::Text* label = h.Get();
        if (!label) continue;
        std::string word = GetWord(label->text);
        // An unknown key comes back as itself; an empty word leaves the key showing.
        if (!word.empty()) label->text = word;
    }
}
