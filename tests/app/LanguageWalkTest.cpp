// Every word a player is shown comes from the language files: each screen a
// player reaches is built in each language, and every label it holds, shown
// or waiting in a hidden window, must read as that language's own entries,
// numbers and signs. An English word left in a German screen fails here.
#include "app/GameSetup.h"
#include "core/config/Config.h"
#include "core/language/LanguageFiles.h"
#include "core/language/LanguageRuntime.h"
#include "core/progress/PrefKeys.h"
#include "engine/app/AppOptions.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Text.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

/// A letter of a word: an ASCII letter or the start of an accented Latin one
/// (the signs × and ÷ share their lead byte and are not letters).
bool LetterAt(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    if (c >= 0xC3 && c <= 0xC5 && i + 1 < s.size()) {
        const auto next = static_cast<unsigned char>(s[i + 1]);
        return !(c == 0xC3 && (next == 0x97 || next == 0xB7));
    }
    return false;
}

bool HasLetters(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (LetterAt(s, i)) return true;
    return false;
}

/// Whether the byte before `at` and the one at `end` leave a whole word.
bool WordEdges(const std::string& s, std::size_t at, std::size_t end) {
    auto letterBefore = [&] {
        if (at == 0) return false;
        std::size_t i = at - 1;
        // Step back to the start of a two-byte character.
        if (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
        return LetterAt(s, i);
    };
    return !letterBefore() && !(end < s.size() && LetterAt(s, end));
}

/// A text read as a language's entries: each entry (a "*" in it stands for a
/// number or a name) is taken out where it stands as whole words, until no
/// entry is left in it; what remains must hold no letters.
struct Words {
    std::vector<std::string> plain;
    std::vector<std::vector<std::string>> patterns;  ///< the pieces between the "*" runs

    explicit Words(const LanguageTable& table) {
        for (const auto& w : table.words) {
            if (w.text.find('*') == std::string::npos) {
                if (!w.text.empty()) plain.push_back(w.text);
                continue;
            }
            std::vector<std::string> pieces(1);
            for (std::size_t i = 0; i < w.text.size(); ++i) {
                if (w.text[i] != '*') {
                    pieces.back() += w.text[i];
                } else if (i == 0 || w.text[i - 1] != '*') {
                    pieces.emplace_back();
                }
            }
            patterns.push_back(pieces);
        }
        std::sort(plain.begin(), plain.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    }

    /// Every way one entry can be taken out of `s`.
    std::vector<std::string> TakeOuts(const std::string& s) const {
        std::vector<std::string> out;
        for (const auto& pieces : patterns) {
            std::string rest = s;
            std::size_t from = 0;
            bool all = true, any = false;
            for (const auto& piece : pieces) {
                if (piece.empty()) continue;
                const std::size_t at = rest.find(piece, from);
                if (at == std::string::npos) {
                    all = false;
                    break;
                }
                rest.replace(at, piece.size(), " ");
                from = at + 1;
                any = true;
            }
            if (all && any) out.push_back(rest);
        }
        for (const auto& w : plain) {
            for (std::size_t at = s.find(w); at != std::string::npos; at = s.find(w, at + 1)) {
                if (!WordEdges(s, at, at + w.size())) continue;
                std::string rest = s;
                rest.replace(at, w.size(), " ");
                out.push_back(rest);
                break;
            }
        }
        return out;
    }

    /// Tries the ways in turn: a word inside a longer entry must not spoil it.
    bool Reads(const std::string& s) const {
        std::set<std::string> tried;
        return Reads(s, tried);
    }
    bool Reads(const std::string& s, std::set<std::string>& tried) const {
        if (!HasLetters(s)) return true;
        if (!tried.insert(s).second) return false;
        for (const auto& rest : TakeOuts(s))
            if (Reads(rest, tried)) return true;
        return false;
    }
};

TEST(LanguageWalk, TheReaderTakesEntriesNumbersAndSignsAndNothingElse) {
    LanguageTable table;
    table.words = {{"a", "KILLS"}, {"b", "Level ** - *"}, {"c", "GREEN HILLS"}, {"d", "TOP"}, {"e", "GO"},
                   {"f", "SAMMLE * M\xC3\x9CNZEN"}, {"g", "M\xC3\x9CNZEN"}, {"h", "JOUR *"},
                   {"i", "MISE \xC3\x80 JOUR DANS"}};
    const Words words(table);
    struct Case {
        const char* text;
        bool reads;
    };
    const Case kCases[] = {
        {"", true},
        {"1/300", true},
        {"+50%", true},
        {"KILLS \xC3\x97" "3", true},
        {"Level 10 - GREEN HILLS", true},
        {"SAMMLE 300 M\xC3\x9CNZEN", true},
        {"MISE \xC3\x80 JOUR DANS", true},
        {"\xE2\x86\x90 \xE2\x86\x92", true},
        {"GOALS", false},
        {"TOPS", false},
        {"KILLS Total", false},
        {"ZIELE", false},
        {"CONFIDENTIALIT\xC3\x89", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(words.Reads(c.text), c.reads);
    }
}

/// One screen as a player meets it: the scene, and the profile values that
/// open the window on it.
struct Screen {
    std::string scene;
    std::map<std::string, std::string> strings = {};
    std::map<std::string, int> ints = {};
};

std::vector<Screen> Screens() {
    std::vector<Screen> screens = {
        {"PreSplash"},
        {"Splash"},
        {"MainPreloader"},
        {"Preloader"},
        {"Comix"},
        {"Locations", {}, {{"tutorRace", 1}}},
        {"Levels", {}, {{"tutorRace", 1}}},
        {"CarSelect", {}, {{"tutorRace", 1}}},
        {"ShopNew", {}, {{"tutorRace", 1}}},
        {"1_1", {}, {}},
        {"5_1", {}, {{"tutorRace", 1}}},
        {"FortuneCheck", {}, {{"tutorRace", 1}}},
    };
    for (const char* mode : {"gold", "novideo", "rateus", "cloud"})
        screens.push_back({"PopupCheck", {{"PopupCheck", mode}}, {{"tutorRace", 1}}});
    for (const char* mode : {"dailybonus", "challenges", "tournament", "login", "beatfriend", "bitcoins"})
        screens.push_back({"RewardsCheck", {{"RewardsCheck", mode}}, {{"tutorRace", 1}}});
    return screens;
}

/// Texts that are no words of any language: the close button's cross, an
/// arena's code on the map ("B2"), and a language's own name in the list of
/// languages to pick from.
bool Sign(const std::string& shown, const std::set<std::string>& languageNames) {
    if (shown == "X" || languageNames.count(shown)) return true;
    if (shown.size() < 2 || shown[0] < 'A' || shown[0] > 'Z') return false;
    return std::all_of(shown.begin() + 1, shown.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// The labels of the screen that do not read as the language's words.
std::vector<std::string> ForeignLabels(const Screen& screen, const std::string& code, const Words& words,
                                       const std::set<std::string>& languageNames) {
    const auto folder = testing_support::TempDir("language-walk");
    std::vector<std::string> foreign;
    {
        engine::PrefsStore store(folder);
        engine::Prefs::Install(&store);
        store.SetString(PrefKeys::kLanguageCode, code);
        for (const auto& [key, value] : screen.strings) store.SetString(key, value);
        for (const auto& [key, value] : screen.ints) store.SetInt(key, value);
        engine::World world;
        world.screen() = {1280, 720};
        engine::AppOptions options;
        options.width = 1280;
        options.height = 720;
        grumbold::SetUpHeadlessWorld(world, options);
        // As the game's start does: the player's language loaded first.
        LanguageRuntime::Current().Reset();
        EXPECT_TRUE(LanguageRuntime::Current().LoadLanguage(code));
        world.scenes().LoadScene(screen.scene);
        world.scenes().ProcessPendingLoads();
        // Long enough for the windows a screen opens by itself.
        for (int i = 0; i < 150; ++i) world.RunFrame(1.0 / 60);
        std::set<std::string> seen;
        for (auto* t : world.FindObjectsOfType<engine::Text>(true)) {
            const std::string shown = t->displayedText();
            if (words.Reads(shown) || Sign(shown, languageNames)) continue;
            std::string path = t->gameObject().name();
            for (auto* p = t->gameObject().parent(); p; p = p->parent()) path = p->name() + "/" + path;
            if (seen.insert(path + ": \"" + shown + "\"").second) foreign.push_back(path + ": \"" + shown + "\"");
        }
        engine::Prefs::Install(nullptr);
    }
    std::filesystem::remove_all(folder);
    return foreign;
}

TEST(LanguageWalk, EveryLabelOnEveryScreenIsInTheScreensLanguage) {
    engine::Log::SetConsoleEnabled(false);
    std::set<std::string> languageNames;
    const auto list = Config::TryLoadRelease<LanguageList>(LanguageRuntime::kListName);
    ASSERT_TRUE(list);
    for (const auto& l : list->languages) languageNames.insert(l.nativeName);
    for (const char* code : {"en-US", "de-DE", "fr-FR"}) {
        auto table = Config::TryLoadRelease<LanguageTable>(std::string("lang/") + code);
        ASSERT_TRUE(table) << code;
        const Words words(*table);
        for (const auto& screen : Screens()) {
            std::string name = screen.scene;
            for (const auto& [key, value] : screen.strings) name += " " + value;
            SCOPED_TRACE(std::string(code) + " " + name);
            const auto foreign = ForeignLabels(screen, code, words, languageNames);
            std::string list;
            for (const auto& f : foreign) list += "\n  " + f;
            EXPECT_TRUE(foreign.empty()) << foreign.size() << " labels not in the language:" << list;
        }
    }
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
