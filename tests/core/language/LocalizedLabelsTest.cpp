// Labels filled from the loaded language, and the localisation test scene
// that steps through the languages one visit at a time.
#include "core/language/LocalizationManagerQZT.h"
#include "core/language/LocalizationObjectReferences.h"
#include "core/language/TestLocalization.h"
#include "engine/scene/World.h"
#include "engine/ui/layout/RectTransform.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

namespace {

using testing_support::DataSandbox;
using testing_support::LogCapture;

// The RectTransform goes on before the Text. The returned Text still shows the designed wording,
// which the tests use to tell a filled label from an untouched one.
engine::Text* Label(engine::World& w, const char* name, const char* designed) {
    auto* o = w.CreateObject(name);
    o->AddComponent<engine::RectTransform>();
    auto* t = o->AddComponent<engine::Text>();
    t->text = designed;
    return t;
}

TEST(LocalizedLabels, KnownKeysAreFilledAndTheRestKeepTheirTextWithALogLine) {
    DataSandbox box(/*withShippedData=*/true);
    LogCapture log;
    engine::World world;
    auto* a = Label(world, "a", "designed a");
    auto* b = Label(world, "b", "designed b");
    auto* gone = Label(world, "gone", "x");
    auto* refs = world.CreateObject("refs")->AddComponent<LocalizationObjectReferences>();
    refs->Pairs = {{"Pause", a}, {"NoSuchKey", b}, {"Resume", gone}, {"Victory", {}}};
    // This must come before the first frame, when the labels are filled. The pair for "Resume"
    // then points at a destroyed label and the one for "Victory" never had any, which makes the
    // two null-label log lines counted below.
    world.DestroyImmediate(&gone->gameObject());
    world.RunFrame(1.0 / 60);  // the scene starts: the labels are filled once
    EXPECT_EQ(a->text, "PAUSE");
    EXPECT_EQ(b->text, "designed b");
    EXPECT_TRUE(log.Has("Localization data base isn't contains key \"NoSuchKey\"")) << log.All();
    EXPECT_EQ(log.Count("Text label is null. Please check it"), 2);

    LocalizationManagerQZT::instance().SaveNextAvailableLanguage("fr-FR");
    EXPECT_EQ(a->text, "PAUSE") << "nothing changes until the labels are refreshed";
    // The key changes along with the language, so "NIVEAUX" proves that a refresh reads the pairs
    // as they stand now and not as they were at the start.
    refs->Pairs[0].StringKey = "Levels";
    refs->RefreshLanguageLables();
    EXPECT_EQ(a->text, "NIVEAUX");
}

TEST(LocalizedLabels, EachVisitOfTheTestSceneShowsTheNextLanguage) {
    DataSandbox box(/*withShippedData=*/true);
    engine::World world;
    world.scenes().Register("TestLocalization", [](engine::World& w) {
        w.CreateObject("test")->AddComponent<TestLocalization>()->t = Label(w, "t", "");
    });
    std::vector<std::string> shown;
    world.scenes().LoadScene("TestLocalization");
    // Four visits for three languages: the fourth shows en-US again, so the step after fr-FR wraps
    // round to the first.
    for (int visit = 0; visit < 4; ++visit) {
        world.RunFrame(1.0 / 60);
        world.RunFrame(1.0 / 60);
        // The component is looked up afresh each time, so no pointer is held across OnNext.
        shown.push_back(world.FindObjectOfType<TestLocalization>()->t->text);
        world.FindObjectOfType<TestLocalization>()->OnNext();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"en-US", "de-DE", "fr-FR", "en-US"}));
}

}  // namespace
