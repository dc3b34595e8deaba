// Which language loads, switching, and the texts of the loaded language.
#include "core/language/LocalizationManagerQZT.h"
#include "engine/scene/World.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

namespace {

using testing_support::DataSandbox;
using testing_support::LogCapture;

struct Lang {
    const char* code;
    const char* english;
    bool rtl = false;
};

// A data folder with these languages, each with a "Pause" text naming it.
struct LanguageWorld {
    explicit LanguageWorld(std::vector<Lang> langs) {
        std::string list = "<LanguageList><languages>";
        for (const auto& l : langs) {
            list += std::string("<LanguageInfo><code>") + l.code + "</code><englishName>" + l.english +
                    "</englishName><nativeName>n</nativeName><rightToLeft>" + (l.rtl ? "true" : "false") +
                    "</rightToLeft></LanguageInfo>";
            box.Write(std::string("lang/") + l.code + ".xml",
                      std::string("<LanguageTable><code>") + l.code + "</code><words><Word><key>Pause</key><text>pause-" +
                          l.code + "</text></Word></words></LanguageTable>");
        }
        box.Write("languages.xml", list + "</languages></LanguageList>");
    }
    LanguageRuntime& runtime() { return LanguageRuntime::Current(); }
    LocalizationManagerQZT& manager() { return LocalizationManagerQZT::instance(); }

    DataSandbox box;
    LogCapture log;
    engine::World world;
};

const std::vector<Lang> kThree = {{"en-US", "English"}, {"de-DE", "German"}, {"fr-FR", "French"}};

TEST(LanguageSelection, TheChainPicksStoredThenDeviceThenEnglishName) {
    struct Case {
        const char* name;
        std::vector<Lang> languages;
        const char* stored;  // nullptr: none
        const char* device;
        const char* loaded;
    };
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
        if (c.stored) w.box.prefs.SetString("currentlyLanguageCode", c.stored);
        w.runtime().SetDeviceLanguage(c.device);
        EXPECT_EQ(w.manager().currentlyLanguageCode(), c.loaded);
        EXPECT_EQ(w.runtime().Text("Pause"), std::string("pause-") + c.loaded);
        EXPECT_EQ(w.box.prefs.HasKey("currentlyLanguageCode"), c.stored != nullptr) << "loading stores nothing";
    }
}

TEST(LanguageSelection, SwitchingByCodeStoresOnlySupportedLanguages) {
    LanguageWorld w(kThree);
    auto& m = w.manager();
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
        bool switchNow;
        const char* stored;
        const char* loadedAfter;
    };
    for (auto c : {Case{"en-US", true, "de-DE", "de-DE"}, Case{"fr-FR", true, "en-US", "en-US"},
                   Case{"de-DE", false, "fr-FR", "de-DE"}}) {
        SCOPED_TRACE(c.current);
        LanguageWorld w(kThree);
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
    w.world.RunFrame(1.0 / 60);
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

TEST(LanguageSelection, WithoutALanguageListTheGameStillHasEnglish) {
    DataSandbox box;
    LogCapture log;
    engine::World world;
    EXPECT_EQ(LocalizationManagerQZT::instance().currentlyLanguageCode(), "en-US");
    EXPECT_TRUE(log.Has("English only"));
}

}  // namespace
