// Which language loads, switching, and the texts of the loaded language.
#include "core/language/LocalizationManagerQZT.h"
#include "engine/scene/World.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

namespace {

using testing_support::DataSandbox;
using testing_support::LogCapture;

// The right-to-left flag defaults to false, so most lists give only a code and an English name.
struct Lang {
    const char* code;
    const char* english;
    bool rtl = false;
};

// A data folder with these languages, each with a "Pause" text naming it.
struct LanguageWorld {
    // Writes one table per language and then the list that names them. The box is a member, so it
    // is already built when this body runs, and nothing here loads a language yet.
    explicit LanguageWorld(std::vector<Lang> langs) {
        std::string list = "<LanguageList><languages>";
        for (const auto& l : langs) {
            list += std::string("<LanguageInfo><code>") + l.code + "</code><englishName>" + l.english +
                    "</englishName><nativeName>n</nativeName><rightToLeft>" + (l.rtl ? "true" : "false") +
                    "</rightToLeft></LanguageInfo>";
            // The text carries the code, as in "pause-de-DE", so a lookup shows which table was
            // really loaded and not only which code is reported.
            box.Write(std::string("lang/") + l.code + ".xml",
                      std::string("<LanguageTable><code>") + l.code + "</code><words><Word><key>Pause</key><text>pause-" +
                          l.code + "</text></Word></words></LanguageTable>");
        }
        box.Write("languages.xml", list + "</languages></LanguageList>");
    }
    LanguageRuntime& runtime() { return LanguageRuntime::Current(); }
    LocalizationManagerQZT& manager() { return LocalizationManagerQZT::instance(); }

    // The box comes first and is therefore destroyed last: the data and prefs outlive the log and
    // the world.
    DataSandbox box;
    LogCapture log;
    engine::World world;
};

// The order matters: the test of the next language steps through this list and wraps from French,
// the last, to English, the first.
const std::vector<Lang> kThree = {{"en-US", "English"}, {"de-DE", "German"}, {"fr-FR", "French"}};

// Each row sets the stored code and the device language and names the language that must load. The
// rows go down the chain: stored code, device code, same language in another region, English name,
// English, and at last the first in the list.
TEST(LanguageSelection, TheChainPicksStoredThenDeviceThenEnglishName) {
    struct Case {
        const char* name;
        std::vector<Lang> languages;
        const char* stored;  // nullptr: none
        const char* device;
        const char* loaded;
    };
    // "nb" and "no" are different codes for what the list calls Norwegian, so a device set to
    // nb-NO can reach no-NO only by the English name.
    const std::vector<Lang> norse = {{"en-US", "English"}, {"no-NO", "Norwegian"}, {"de-DE", "German"}};
    const Case cases[] = {
        {"a stored choice wins", kThree, "fr-FR", "de-DE", "fr-FR"},
        {"no choice: the device's language", kThree, nullptr, "de-DE", "de-DE"},
        {"the device's language in another region", kThree, nullptr, "de_AT", "de-DE"},
        {"the device's language by English name", norse, nullptr, "nb-NO", "no-NO"},
        {"an unsupported device language: English", kThree, nullptr, "ja-JP", "en-US"},
        {"a stored code no longer supported is passed over", kThree, "it-IT", "de-DE", "de-DE"},
        {"an empty device language matches no English name", kThree, nullptr, "", "en-US"},
        {"no English in the build: the first language", {{"de-DE", "German"}, {"fr-FR", "French"}}, nullptr, "",
         "de-DE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageWorld w(c.languages);
        // The stored code and the device language are both set before the manager is first asked
        // for, so they are in place when it chooses.
        if (c.stored) w.box.prefs.SetString("currentlyLanguageCode", c.stored);
        w.runtime().SetDeviceLanguage(c.device);
        EXPECT_EQ(w.manager().currentlyLanguageCode(), c.loaded);
        EXPECT_EQ(w.runtime().Text("Pause"), std::string("pause-") + c.loaded);
        // The key may exist only if the test wrote it. A language picked from the device must not
        // turn into a stored choice, and an outdated stored code is passed over but not removed.
        EXPECT_EQ(w.box.prefs.HasKey("currentlyLanguageCode"), c.stored != nullptr) << "loading stores nothing";
    }
}

TEST(LanguageSelection, SwitchingByCodeStoresOnlySupportedLanguages) {
    LanguageWorld w(kThree);
    auto& m = w.manager();
    // A code outside the list must leave both the loaded language and the prefs as they were.
    m.SaveNextAvailableLanguage("xx-XX");
    EXPECT_EQ(m.currentlyLanguageCode(), "en-US");
    EXPECT_FALSE(w.box.prefs.HasKey("currentlyLanguageCode"));
    m.SaveNextAvailableLanguage("fr-FR");
    EXPECT_EQ(m.currentlyLanguageCode(), "fr-FR");
    EXPECT_EQ(w.box.prefs.GetString("currentlyLanguageCode"), "fr-FR");
    EXPECT_EQ(m.currentlyLanguageDatabase().at("Pause"), "pause-fr-FR");
    EXPECT_TRUE(w.log.Has("save language: fr-FR"));
}

TEST(LanguageSelection, TheNextLanguageWrapsAroundTheList) {
    struct Case {
        const char* current;
        // When false, the next language is only stored, and the one now loaded stays.
        bool switchNow;
        const char* stored;
        const char* loadedAfter;
    };
    // From German with no immediate switch, French is stored while German stays loaded. From
    // French the step wraps to English.
    for (auto c : {Case{"en-US", true, "de-DE", "de-DE"}, Case{"fr-FR", true, "en-US", "en-US"},
                   Case{"de-DE", false, "fr-FR", "de-DE"}}) {
        SCOPED_TRACE(c.current);
        LanguageWorld w(kThree);
        // The call with a code sets the starting point; the call with a bool then moves one step
        // on from it.
        w.manager().SaveNextAvailableLanguage(std::string(c.current));
        w.manager().SaveNextAvailableLanguage(c.switchNow);
        EXPECT_EQ(w.box.prefs.GetString("currentlyLanguageCode"), c.stored);
        EXPECT_EQ(w.manager().currentlyLanguageCode(), c.loadedAfter);
    }
}

TEST(LanguageSelection, TheLanguageOutlivesItsManagerAndTheManagerItsScene) {
    LanguageWorld w(kThree);
    w.world.scenes().Register("Next", [](engine::World&) {});
    w.manager().SaveNextAvailableLanguage("de-DE");
    w.world.scenes().LoadScene("Next");
    // The frame carries out the scene change, which takes the manager of the old scene with it.
    w.world.RunFrame(1.0 / 60);
    // This has to come before the next manager() call, which would bring a new instance into
    // being.
    EXPECT_FALSE(LocalizationManagerQZT::HasInstance()) << "the manager goes with its scene";
    EXPECT_EQ(w.manager().currentlyLanguageCode(), "de-DE") << "a new manager loads the stored choice";
}

TEST(LanguageSelection, TheRuntimeKnowsTheLoadedLanguagesDirection) {
    LanguageWorld w({{"en-US", "English"}, {"ar-SA", "Arabic", true}});
    EXPECT_FALSE(w.runtime().rightToLeft());
    w.manager().SaveNextAvailableLanguage("ar-SA");
    EXPECT_TRUE(w.runtime().rightToLeft());
    EXPECT_FALSE(w.runtime().Text("NoSuchKey").has_value());
}

// A language file that lacks words, or cannot be read at all: each missing
// word is the English one, and one line per file says so.
TEST(LanguageSelection, AMissingWordIsShownInEnglishWithOneLinePerFile) {
    // These three words are the measure of completeness: a German table with Pause and Levels
    // lacks one of them, a table with only Levels lacks two.
    const std::string english = "<LanguageTable><code>en-US</code><words>"
                                "<Word><key>Pause</key><text>PAUSE</text></Word>"
                                "<Word><key>Resume</key><text>RESUME</text></Word>"
                                "<Word><key>Levels</key><text>LEVELS</text></Word></words></LanguageTable>";
    struct Case {
        const char* name;
        const char* german;  ///< nullptr: no file
        const char* pause;
        const char* resume;
        const char* line;    ///< "" when nothing is missing
    };
    const Case cases[] = {
        {"one word missing",
         "<LanguageTable><words><Word><key>Pause</key><text>PAUSE-DE</text></Word>"
         "<Word><key>Levels</key><text>EBENEN</text></Word></words></LanguageTable>",
         "PAUSE-DE", "RESUME", "language de-DE: 1 word missing; the English word is shown"},
        {"two words missing",
         "<LanguageTable><words><Word><key>Levels</key><text>EBENEN</text></Word></words></LanguageTable>", "PAUSE",
         "RESUME", "language de-DE: 2 words missing; the English words are shown"},
        {"a file cut short", "<LanguageTable><words><Word><key>Pause</key><te", "PAUSE", "RESUME",
         "data file \"lang/de-DE\" is not a LanguageTable"},
        {"no file", nullptr, "PAUSE", "RESUME", "data file \"lang/de-DE\" is missing; the English words are shown"},
        {"every word there",
         "<LanguageTable><words><Word><key>Pause</key><text>P</text></Word><Word><key>Resume</key><text>R</text></Word>"
         "<Word><key>Levels</key><text>L</text></Word></words></LanguageTable>",
         "P", "R", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSandbox box;
        box.Write("languages.xml",
                  "<LanguageList><languages><LanguageInfo><code>en-US</code><englishName>English</englishName>"
                  "</LanguageInfo><LanguageInfo><code>de-DE</code><englishName>German</englishName></LanguageInfo>"
                  "</languages></LanguageList>");
        box.Write("lang/en-US.xml", english);
        // Without a file the loader has nothing to read, which is logged differently from a file
        // that is there but cut short.
        if (c.german) box.Write("lang/de-DE.xml", c.german);
        LogCapture log;
        engine::World run;  // the scenes of one run load the language again and again
        auto& runtime = LanguageRuntime::Current();
        // Loading succeeds even when the German file is missing or unreadable, as the language is
        // in the list and English fills in for its words.
        ASSERT_TRUE(runtime.LoadLanguage("de-DE"));
        EXPECT_EQ(runtime.Text("Pause"), c.pause);
        EXPECT_EQ(runtime.Text("Resume"), c.resume);
        EXPECT_FALSE(runtime.Text("NotEvenInEnglish")) << "the label keeps its key or its own text";
        if (*c.line) {
            EXPECT_EQ(log.Count(c.line), 1) << log.All();
        }
        // The phrase is the common beginning of "the English word is shown" and "the English words
        // are shown", so either form is counted. It also has to appear for the file cut short,
        // whose expected text above leaves it out.
        EXPECT_EQ(log.Count("the English word"), *c.line ? 1 : 0) << log.All();
        ASSERT_TRUE(runtime.LoadLanguage("de-DE"));
        EXPECT_EQ(runtime.Text("Resume"), c.resume) << "every scene loads it again";
        // The log was not cleared after the first load, so a count of one covers both loads
        // together.
        EXPECT_EQ(log.Count("the English word"), *c.line ? 1 : 0) << "and the line is said once";
        // Cleared so that the line about German is not counted against the English load that
        // follows.
        log.lines.clear();
        ASSERT_TRUE(runtime.LoadLanguage("en-US"));
        EXPECT_EQ(runtime.Text("Resume"), "RESUME");
        EXPECT_EQ(log.Count("the English word"), 0) << "English itself falls back to nothing";
    }
}

TEST(LanguageSelection, WithoutALanguageListTheGameStillHasEnglish) {
    // The box gets no files at all, so English has to come from the runtime itself, with a log
    // line to say so.
    DataSandbox box;
    LogCapture log;
    engine::World world;
    EXPECT_EQ(LocalizationManagerQZT::instance().currentlyLanguageCode(), "en-US");
    EXPECT_TRUE(log.Has("English only"));
}

}  // namespace
