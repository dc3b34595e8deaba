#include "core/language/LocalizationObjectReferences.h"

#include "core/language/LocalizationManagerQZT.h"
#include "engine/log/Log.h"

void LocalizationObjectReferences::Start() { RefreshLanguageLables(); }

void LocalizationObjectReferences::RefreshLanguageLables() {
    SetLanguageToLabels(LocalizationManagerQZT::instance().currentlyLanguageDatabase());
}

void LocalizationObjectReferences::SetLanguageToLabels(const std::map<std::string, std::string>& table) {
    for (const auto& pair : Pairs) {
        engine::Text* label = pair.UITextReference.Get();
        if (!label) {
            engine::Log::Warning("Text label is null. Please check it");
            continue;
        }
        auto it = table.find(pair.StringKey);
        if (it == table.end()) {
            engine::Log::Warning("Localization data base isn't contains key \"" + pair.StringKey + "\"");
            continue;
        }
        label->text = it->second;
    }
}
