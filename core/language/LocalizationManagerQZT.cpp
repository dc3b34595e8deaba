/*
 * Chooses a language code, has the shared LanguageRuntime load it, and keeps one manager component
 * reachable through a static handle. instance() builds the component on first use, binds
 * languageManager and then loads what LoadLanguageCode picks. The other methods use that pointer
 * unchecked, so a manager has to come from instance() before they are called. A language picked by
 * fallback is loaded but not written to the prefs.
 */
#include "core/language/LocalizationManagerQZT.h"

#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"

engine::Handle<LocalizationManagerQZT> LocalizationManagerQZT::_instance;

LocalizationManagerQZT& LocalizationManagerQZT::instance() {
    if (auto* m = _instance.Get()) return *m;
    engine::World* world = engine::World::Current();
    auto* manager = world->CreateObject(kObjectName)->AddComponent<LocalizationManagerQZT>();
    // Registered before the language loads, so a nested call to instance() finds this manager
    // instead of making a second one.
    _instance = manager;
    // Must come before LoadLanguageCode, which dereferences this pointer.
    manager->languageManager = &LanguageRuntime::Current();
    manager->languageManager->LoadLanguage(manager->LoadLanguageCode());
    return *manager;
}

bool LocalizationManagerQZT::HasInstance() { return _instance.Get() != nullptr; }

void LocalizationManagerQZT::OnDestroy() {
    // A manager that is not the registered one leaves the handle alone when it is destroyed.
    if (_instance.Get() == this) _instance = {};
}

std::string LocalizationManagerQZT::LoadLanguageCode() const {
    LanguageRuntime& runtime = *languageManager;
    auto& prefs = engine::Prefs::Current();
    if (prefs.HasKey(keyForSaving)) {
        std::string stored = prefs.GetString(keyForSaving);
        if (runtime.IsSupported(stored)) return stored;
        // The stored entry stays in the prefs, so the warning returns on each call until a
        // supported code is saved.
        engine::Log::Warning("the stored language " + engine::LogQuote(stored) + " is not supported any more; ignored");
    }
    if (const LanguageInfo* device = runtime.SupportedDeviceLanguage()) return device->code;
    std::string result;
    const std::string& deviceName = runtime.deviceLanguageEnglishName();
    // find() with an empty string matches at position 0, so without this test every language would
    // match.
    if (!deviceName.empty()) {
        // There is no break, so the last match wins: "Chinese" against "Chinese (Simplified)" and
        // then "Chinese (Traditional)" gives the second one's code.
        for (const auto& l : runtime.supportedLanguages())
            if (l.englishName.find(deviceName) != std::string::npos) result = l.code;
    }
    if (!result.empty()) return result;
    // English, or the first language there is when a build has no English.
    if (runtime.IsSupported(LanguageRuntime::kFallback)) return LanguageRuntime::kFallback;
    // front() needs at least one supported language.
    return runtime.supportedLanguages().front().code;
}

void LocalizationManagerQZT::SaveLanguageCode(const std::string& code) {
    engine::Log::Info("save language: " + code);
    engine::Prefs::Current().SetString(keyForSaving, code);
}

void LocalizationManagerQZT::SaveNextAvailableLanguage(const std::string& code) {
    for (const auto& l : languageManager->supportedLanguages()) {
        if (l.code != code) continue;
        SaveLanguageCode(code);
        languageManager->LoadLanguage(code);
    }
}

void LocalizationManagerQZT::SaveNextAvailableLanguage(bool switchNow) {
    const auto& list = languageManager->supportedLanguages();
    // The first code serves both the wrap and a current code that is not in the list. With three
    // languages and the current one at index 2, i + 1 is 3, so this value stands.
    std::string result = list.front().code;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].code != languageManager->currentLanguageCode()) continue;
        if (i + 1 < list.size()) result = list[i + 1].code;
        break;
    }
    SaveLanguageCode(result);
    // Without the switch the current code does not move, so a repeated call stores the same
    // language again instead of stepping further.
    if (switchNow) languageManager->LoadLanguage(result);
}

std::string LocalizationManagerQZT::currentlyLanguageCode() const { return languageManager->currentLanguageCode(); }

const std::map<std::string, std::string>& LocalizationManagerQZT::currentlyLanguageDatabase() const {
    return languageManager->database();
}
