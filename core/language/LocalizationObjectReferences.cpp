/*
 * Copies words from the current language's table into the listed labels. Start and later refreshes
 * take the same path: the manager supplies the table, and SetLanguageToLabels looks up each pair's
 * key in it.
 */
#include "core/language/LocalizationObjectReferences.h"

#include "core/language/LocalizationManagerQZT.h"
#include "core/config/Config.h"
#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"

// The call to instance() underneath creates the manager and loads a language if none exists yet,
// so no other component has to start first.
void LocalizationObjectReferences::Start() { RefreshLanguageLables(); }

void LocalizationObjectReferences::RefreshLanguageLables() {
    SetLanguageToLabels(LocalizationManagerQZT::instance().currentlyLanguageDatabase());
}

void LocalizationObjectReferences::SetLanguageToLabels(const std::map<std::string, std::string>& table) {
    for (const auto& pair : Pairs) {
        engine::Text* label = pair.UITextReference.Get();
        if (!label) {
            engine::Log::Warning("Text label is null. Please check it");
            // Skips this pair alone; a return here would leave the labels after it unfilled.
            continue;
        }
        auto it = table.find(pair.StringKey);
        if (it == table.end()) {
            // A key the words lack is the language file's fault: with the
            // file damaged, every label would say so again on every screen.
            const std::string file = "lang/" + LocalizationManagerQZT::instance().currentlyLanguageCode();
            engine::Log::WriteOnceARun(engine::LogLevel::Warning, Config::DataFileSubject(file),
                                       "Localization data base isn't contains key \"" + pair.StringKey + "\"");
            // The label keeps the text it had, so a missing word never blanks it.
            continue;
        }
        label->text = it->second;
    }
}
