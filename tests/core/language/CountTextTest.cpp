// A text that counts things is said as its language says that count: the
// singular for the counts the language says in the singular, the plural
// for the rest, in every language the game ships and for an English word
// standing in for a missing one.
#include "core/language/LanguageRuntime.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using testing_support::DataSandbox;

// Gives the text with its first star replaced by the count, so "* LAPS" with 2 reads "2 LAPS". A
// key without a text gives "?", which fails the comparison instead of throwing.
std::string Said(const std::string& key, int count) {
    std::string text = LanguageRuntime::Current().Text(key, count).value_or("?");
    if (auto at = text.find('*'); at != std::string::npos) text.replace(at, 1, std::to_string(count));
    return text;
}

TEST(CountText, TheFlipChallengeIsSaidAsEachShippedLanguageSaysItsCount) {
    DataSandbox box(/*withShippedData=*/true);
    // The runtime is shared through Current(), so it is reset before the test and again at its
    // end, to keep languages from passing between tests.
    LanguageRuntime::Current().Reset();
    // Zero is the telling count: French says it in the singular, English and German in the plural.
    // One and three cover the two forms themselves.
    const std::map<std::string, std::map<int, std::string>> kSaid = {
        {"en-US", {{0, "PERFORM 0 FLIPS"}, {1, "PERFORM 1 FLIP"}, {3, "PERFORM 3 FLIPS"}}},
        {"de-DE", {{0, "MACH 0 ÜBERSCHLÄGE"}, {1, "MACH 1 ÜBERSCHLAG"}, {3, "MACH 3 ÜBERSCHLÄGE"}}},
        {"fr-FR", {{0, "FAIS 0 SALTO"}, {1, "FAIS 1 SALTO"}, {3, "FAIS 3 SALTOS"}}},
    };
    const auto& shipped = LanguageRuntime::Current().supportedLanguages();
    ASSERT_EQ(shipped.size(), kSaid.size()) << "a language the game ships is not tried here";
    for (const auto& lang : shipped) {
        SCOPED_TRACE(lang.code);
        // Checked first because at() below would throw for a code that is not in the table.
        ASSERT_EQ(kSaid.count(lang.code), 1u);
        ASSERT_TRUE(LanguageRuntime::Current().LoadLanguage(lang.code));
        for (const auto& [count, said] : kSaid.at(lang.code)) EXPECT_EQ(Said("PERFORM * FLIP(S)", count), said);
    }
    LanguageRuntime::Current().Reset();
}

TEST(CountText, AStandInEnglishWordKeepsEnglishCountsAndAWordWithOneFormServesAll) {
    DataSandbox box;
    box.Write("languages.xml",
              "<LanguageList><languages><LanguageInfo><code>en-US</code></LanguageInfo>"
              "<LanguageInfo><code>fr-FR</code></LanguageInfo></languages></LanguageList>");
    // K is in both languages, while L and P are only in English and so stand in under French. P
    // has no singular form.
    box.Write("lang/en-US.xml",
              "<LanguageTable><code>en-US</code><words>"
              "<Word><key>K</key><text>* THINGS</text><one>* THING</one></Word>"
              "<Word><key>L</key><text>* LAPS</text><one>* LAP</one></Word>"
              "<Word><key>P</key><text>* POINTS</text></Word></words></LanguageTable>");
    // French lists 0 and 1 as singular counts. The English table lists none and still says 1 in
    // the singular.
    box.Write("lang/fr-FR.xml",
              "<LanguageTable><code>fr-FR</code><singularCounts><int>0</int><int>1</int></singularCounts><words>"
              "<Word><key>K</key><text>* CHOSES</text><one>* CHOSE</one></Word></words></LanguageTable>");
    LanguageRuntime::Current().Reset();
    ASSERT_TRUE(LanguageRuntime::Current().LoadLanguage("fr-FR"));
    EXPECT_EQ(Said("K", 0), "0 CHOSE");
    EXPECT_EQ(Said("K", 2), "2 CHOSES");
    // The counting rule comes from the language of the word, not the loaded one; by the French
    // rule this would read "0 LAP".
    EXPECT_EQ(Said("L", 0), "0 LAPS") << "an English stand-in says 0 as English does";
    EXPECT_EQ(Said("L", 1), "1 LAP");
    EXPECT_EQ(Said("P", 1), "1 POINTS") << "one form for every count";
    // Loaded without a reset in between, so singular counts left over from French would show as "0
    // THING".
    ASSERT_TRUE(LanguageRuntime::Current().LoadLanguage("en-US"));
    EXPECT_EQ(Said("K", 0), "0 THINGS") << "French counts are gone with French";
    EXPECT_EQ(Said("K", 1), "1 THING");
    LanguageRuntime::Current().Reset();
}

}  // namespace
