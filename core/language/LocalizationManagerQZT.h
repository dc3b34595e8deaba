#pragma once
#include "core/language/LanguageRuntime.h"
#include "core/progress/PrefKeys.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <map>
#include <string>

/// Decides which language the runtime loads: the player's stored choice,
/// else the device's language when supported, else a supported language
/// whose English name contains the device language's, else "en-US". Lives
/// on "_localizationManager" in the scene that first asked for it.
class LocalizationManagerQZT : public engine::Component {
public:
    static constexpr const char* kObjectName = "_localizationManager";

    LanguageRuntime* languageManager = nullptr;
    std::string keyForSaving = PrefKeys::kLanguageCode;

    /// The manager; made (and the runtime switched to LoadLanguageCode) when
    /// there is none in the open scenes.
    static LocalizationManagerQZT& instance();
    static bool HasInstance();

    /// The code to load. A stored code that is no longer supported is passed
    /// over (with a log line), and an empty device language matches nothing.
    std::string LoadLanguageCode() const;
    /// Stores the code (not flushed) and logs "save language: <code>".
    void SaveLanguageCode(const std::string& code);
    /// Stores and switches to a supported code; another code changes nothing.
    void SaveNextAvailableLanguage(const std::string& code);
    void SaveNextAvailableLanguage(const char* code) { SaveNextAvailableLanguage(std::string(code)); }
    /// Stores the language after the current one (the first after the last)
    /// and, when asked, switches to it.
    void SaveNextAvailableLanguage(bool switchNow);

    std::string currentlyLanguageCode() const;
    const std::map<std::string, std::string>& currentlyLanguageDatabase() const;

    void OnDestroy() override;

private:
    static engine::Handle<LocalizationManagerQZT> _instance;
};
