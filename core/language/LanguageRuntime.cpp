/*
 * Keeps the list of supported languages and the texts of the one language loaded. The list is read
 * on first need, and LoadLanguage checks a code against it, clears the old texts, fills them from
 * the language's table and then adds English words for the missing keys. Text lookups use only
 * these maps and read no file. The version counter moves with each reload or reset, so that
 * holders of a text can tell it is out of date.
 */
#include "core/language/LanguageRuntime.h"

#include "core/config/Config.h"
#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace {

std::string PrimaryTag(const std::string& code) {
    // Without a dash, find returns npos and substr keeps the whole code: "pt-BR" gives "pt", "de"
    // stays "de".
    auto dash = code.find('-');
    return code.substr(0, dash);
}

}  // namespace

LanguageRuntime& LanguageRuntime::Current() {
    static LanguageRuntime runtime;
    return runtime;
}

void LanguageRuntime::Reset() {
    // The assignment below would set the counter back to 0, and a number already handed out could
    // then come round again for different texts. Carrying it over plus one prevents that.
    const std::uint64_t texts = textsVersion_;
    *this = LanguageRuntime();
    textsVersion_ = texts + 1;
}

void LanguageRuntime::LoadList() {
    // Set before the read, so a missing or empty list is not read again at every lookup.
    listLoaded_ = true;
    languages_.clear();
    if (auto list = Config::TryLoadRelease<LanguageList>(kListName)) {
        for (auto& l : list->languages) {
            if (l.code.empty()) {
                engine::Log::Warning("languages: an entry without a code is left out");
                continue;
            }
            bool twice = false;
            // List order matters to the settings screen and to the region match, so entries are
            // kept in a vector and compared one by one.
            for (const auto& have : languages_) twice = twice || have.code == l.code;
            if (twice) {
                engine::Log::Warning("languages: \"" + l.code + "\" is listed twice; the first entry is used");
                continue;
            }
            languages_.push_back(l);
        }
    }
    // The list is never left empty: English can still be found and selected.
    if (languages_.empty()) {
        engine::Log::Error("no supported languages listed; English only");
        languages_.push_back({kFallback, "English", "English", false});
    }
}

const std::vector<LanguageInfo>& LanguageRuntime::supportedLanguages() {
    if (!listLoaded_) LoadList();
    return languages_;
}

// The pointer leads into languages_, so it must not be kept across a Reset.
const LanguageInfo* LanguageRuntime::Find(const std::string& code) {
    for (const auto& l : supportedLanguages())
        if (l.code == code) return &l;
    return nullptr;
}

std::string LanguageRuntime::EnglishNameOf(const std::string& code) {
    static const std::map<std::string, std::string> kNames = {
        {"ar", "Arabic"},  {"cs", "Czech"},    {"da", "Danish"},   {"de", "German"},    {"el", "Greek"},
        {"en", "English"}, {"es", "Spanish"},  {"fi", "Finnish"},  {"fr", "French"},    {"he", "Hebrew"},
        {"hi", "Hindi"},   {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},
        {"ko", "Korean"},  {"nb", "Norwegian"}, {"nl", "Dutch"},    {"no", "Norwegian"}, {"pl", "Polish"},   {"pt", "Portuguese"},
        {"ro", "Romanian"}, {"ru", "Russian"}, {"sv", "Swedish"},  {"th", "Thai"},      {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    auto it = kNames.find(PrimaryTag(code));
    return it == kNames.end() ? std::string() : it->second;
}

void LanguageRuntime::SetDeviceLanguage(const std::string& code) {
    deviceCode_ = code;
    // Only the separator is changed, "de_DE" to "de-DE"; letter case stays as given, and the
    // comparisons are case-sensitive.
    for (char& c : deviceCode_)
        if (c == '_') c = '-';
    deviceEnglish_ = EnglishNameOf(deviceCode_);
}

const LanguageInfo* LanguageRuntime::SupportedDeviceLanguage() {
    if (deviceCode_.empty()) return nullptr;
    if (const LanguageInfo* exact = Find(deviceCode_)) return exact;
    // Among several regions of the language the first listed wins: a device set to "en-GB" gets
    // "en-US" when that is the first English entry.
    for (const auto& l : supportedLanguages())
        if (PrimaryTag(l.code) == PrimaryTag(deviceCode_)) return &l;
    return nullptr;
}

bool LanguageRuntime::LoadLanguage(const std::string& code) {
    // Checked before anything is cleared, so a refused code leaves the loaded language working.
    if (!IsSupported(code)) return false;
    current_ = code;
    database_.clear();
    singular_.clear();
    standIns_.clear();
    singularCounts_ = {1};
    // Counted even if the file then fails to load, because the old texts are already gone.
    ++textsVersion_;
    // Every line about the file goes under its name, so that a damaged file
    // is one line a run, whatever else it causes (words missing, keys shown).
    const std::string file = "lang/" + code;
    const std::string subject = Config::DataFileSubject(file);
    // English cannot stand in for itself, and without its file there is nothing to fill gaps with.
    const bool englishStandsIn = code != kFallback && engine::Resources::Find("lang/" + std::string(kFallback));
    auto table = Config::TryLoadRelease<LanguageTable>(file, englishStandsIn ? "; the English words are shown" : "");
    if (table) {
        singularCounts_ = table->singularCounts.value_or(std::vector<int>{1});
        std::vector<std::string> twice;
        for (const auto& w : table->words) {
            // emplace keeps the entry already there, so the first of two equal keys wins. The
            // second one's singular form is skipped too, which keeps both forms from the same
            // entry.
            if (!database_.emplace(w.key, w.text).second)
                twice.push_back("the key \"" + w.key + "\" is listed twice");
            else if (!w.one.empty())
                singular_.emplace(w.key, w.one);
        }
        engine::Log::FileFaults{subject, std::move(twice)}.Tell();
    }
    // A word the language lacks (a damaged or older file, a key added since)
    // is shown in English rather than as a blank label; one line says so.
    if (!englishStandsIn) return true;
    // From here the result is true whatever happens: it says that the code is supported, not that
    // its file could be read.
    auto english = Config::TryLoadRelease<LanguageTable>("lang/" + std::string(kFallback));
    if (!english) return true;
    int taken = 0;
    for (const auto& w : english->words) {
        // A key the language already has keeps its own word, even an empty one. With 98 of 100
        // English keys present, taken ends at 2.
        if (!database_.emplace(w.key, w.text).second) continue;
        ++taken;
        // An English word stands in with its own forms, said by English's counts.
        if (!w.one.empty()) {
            singular_.emplace(w.key, w.one);
            standIns_.insert(w.key);
        }
    }
    englishSingularCounts_ = english->singularCounts.value_or(std::vector<int>{1});
    // Every scene's manager loads the language again: the line is said once.
    if (!reportedFallbacks_.insert(code).second) return true;
    // If the language's own table could not be read, every word came from English and a count of
    // missing words would mislead, so it is left out.
    if (table && taken > 0)
        engine::Log::WriteOnceARun(engine::LogLevel::Warning, subject,
                                   "language " + code + ": " + std::to_string(taken) + " word" + (taken == 1 ? "" : "s") +
                                       " missing; the English word" + (taken == 1 ? " is" : "s are") + " shown");
    return true;
}

bool LanguageRuntime::rightToLeft() {
    // Before a language is loaded the code is empty and matches no entry, since LoadList drops
    // those without a code; the answer is then false.
    const LanguageInfo* l = Find(current_);
    return l && l->rightToLeft;
}

std::optional<std::string> LanguageRuntime::Text(const std::string& key) const {
    auto it = database_.find(key);
    if (it == database_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> LanguageRuntime::Text(const std::string& key, int count) const {
    auto it = singular_.find(key);
    if (it == singular_.end()) return Text(key);
    const auto& counts = standIns_.count(key) ? englishSingularCounts_ : singularCounts_;
    if (std::find(counts.begin(), counts.end(), count) != counts.end()) return it->second;
    return Text(key);
}
