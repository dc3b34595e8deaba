#pragma once
#include "core/language/LanguageFiles.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

/// The game's localisation runtime: the supported languages (the data file
/// "languages"), one loaded language at a time (its table "lang/<code>"),
/// the text of a key in it, and the device's language. One per process; the
/// loaded language stays across scenes.
class LanguageRuntime {
public:
    static constexpr const char* kListName = "languages";
    static constexpr const char* kFallback = "en-US";

    static LanguageRuntime& Current();

    /// The supported languages, in list order; read on first use. Without a
    /// usable list the game still has English.
    const std::vector<LanguageInfo>& supportedLanguages();
    const LanguageInfo* Find(const std::string& code);
    bool IsSupported(const std::string& code) { return Find(code) != nullptr; }

    /// The device's language as a code ("de-DE", "de_DE" or "de"); its English
    /// name is looked up. "" means the device did not say.
    void SetDeviceLanguage(const std::string& code);
    const std::string& deviceLanguageCode() const { return deviceCode_; }
    const std::string& deviceLanguageEnglishName() const { return deviceEnglish_; }
    /// The supported language of the device: the same code, else the same
    /// language in another region; nothing for an unknown or empty language.
    const LanguageInfo* SupportedDeviceLanguage();

    /// Switches to a supported language and loads its texts, with the English
    /// word for every key the language lacks; an unsupported code changes
    /// nothing and returns false.
    bool LoadLanguage(const std::string& code);
    /// "" until a language is loaded.
    const std::string& currentLanguageCode() const { return current_; }
    bool rightToLeft();
    const std::map<std::string, std::string>& database() const { return database_; }
    /// The text of a key in the loaded language.
    std::optional<std::string> Text(const std::string& key) const;
    /// The text of a key as the loaded language says it of `count` things:
    /// its singular form for the counts the language says in the singular.
    std::optional<std::string> Text(const std::string& key, int count) const;
    /// Grows whenever the texts are loaded or forgotten: a text taken from
    /// them holds while this stays the same.
    std::uint64_t textsVersion() const { return textsVersion_; }

    /// Forgets the list, the language and the device (tests, a new data folder).
    void Reset();

    /// The English name of a language code ("de" -> "German"), "" if unknown.
    static std::string EnglishNameOf(const std::string& code);

private:
    void LoadList();
    bool listLoaded_ = false;
    std::vector<LanguageInfo> languages_;
    std::string current_;
    std::map<std::string, std::string> database_;
    std::map<std::string, std::string> singular_;  ///< the keys that have a singular form
    std::vector<int> singularCounts_{1};
    std::set<std::string> standIns_;  ///< keys whose English word stands in
    std::vector<int> englishSingularCounts_{1};
    std::uint64_t textsVersion_ = 0;
    std::string deviceCode_;
    std::string deviceEnglish_;
    std::set<std::string> reportedFallbacks_;  ///< languages whose English fallback was logged
};
