// Analytics: every event becomes one JSON line in the prefs folder and one
// trace line, the file grows across runs, a missing sink is made, a second
// sink does not count events twice, and the session follows scene loads.
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseController.h"

#include "ServicesFixture.h"

#include <nlohmann/json.hpp>

namespace services_test {
namespace {

using Ornis::AnalyticsManager;

class AnalyticsTest : public ServicesTest {
protected:
    std::filesystem::path File() { return Folder() / sdk::AnalyticsStandIn::kFileName; }

    /// (category, action, label) of every line of the file.
    std::vector<std::vector<std::string>> FileEvents() {
        // Parsing runs with exceptions turned off, so a bad line gives a value that is not an
        // object. It is reported as a failure and skipped, and the remaining lines are still read.
        std::vector<std::vector<std::string>> out;
        std::istringstream in(ReadText(File()));
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            EXPECT_TRUE(j.is_object()) << line;
            if (!j.is_object()) continue;
            // The "?" stands in for a missing key, which keeps it apart from an event whose label
            // is really empty.
            out.push_back({j.value("category", "?"), j.value("action", "?"), j.value("label", "?")});
        }
        return out;
    }
};

TEST_F(AnalyticsTest, EventsAreAppendedToTheJsonLinesFileAcrossRuns) {
    StartGame(true);
    AnalyticsManager::LogEvent("level_lose", "1_2", "", -1);
    AnalyticsManager::LogEvent("video", "watched", "fuel", -1);
    // An empty label is traced as a pair of quotes, so the line still has three parts.
    EXPECT_EQ(Traced("analytics"), (std::vector<std::string>{"level_lose 1_2 \"\"", "video watched fuel"}));

    // A second start over the same folder plays the part of the next run. The two lines written
    // before it must still head the file.
    StartGame(true);
    RunFrames(7);
    FirebaseController::Instance()->LogEvent("Scene", "Levels", "1");
    using Row = std::vector<std::string>;
    EXPECT_EQ(FileEvents(), (std::vector<Row>{{"level_lose", "1_2", ""}, {"video", "watched", "fuel"}, {"Scene", "Levels", "1"}}));

    // The frame and the game's clock go with each event.
    std::string last = ReadText(File());
    // Cuts out the last event by searching back for an opening brace, which works only while an
    // event is a flat object with no object nested inside it.
    last = last.substr(last.rfind('{'));
    auto j = nlohmann::json::parse(last);
    // The seven frames run since the second start give 7, so the frame number counts from the
    // start of the run and does not go on from the earlier one.
    EXPECT_EQ(j["frame"], 7);
    EXPECT_EQ(j["time"], 1700000000);
}

TEST_F(AnalyticsTest, UnreadableLinesAreDroppedWithAWarningAndTheRestKept) {
    // Written before the game starts, so the service finds one good line and one broken line from
    // an earlier run. The good one must stay first, the broken one must vanish with a single
    // warning, and the new event must follow.
    WriteText(File(), "{\"category\":\"a\",\"action\":\"b\",\"label\":\"c\",\"frame\":1,\"time\":0}\n{broken\n");
    StartGame(true);
    AnalyticsManager::LogEvent("car2", "unlocked", "predator", -1);
    using Row = std::vector<std::string>;
    EXPECT_EQ(FileEvents(), (std::vector<Row>{{"a", "b", "c"}, {"car2", "unlocked", "predator"}}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("unreadable"), std::string::npos);
}

TEST_F(AnalyticsTest, WithoutASinkInTheScenesOneIsMadeAndALaterCopyRemovesItself) {
    StartGame(true);
    world->scenes().Register("PreSplash", [](engine::World& w) {
        w.CreateObject("boot")->AddComponent<FirebaseController>();
    });
    AnalyticsManager::LogEvent("facebook", "logged", "3", -1);
    auto* sink = FirebaseController::Instance();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->gameObject().name(), FirebaseController::kObjectName);

    world->scenes().LoadScene("PreSplash", engine::LoadSceneMode::Additive);
    RunFrames(2);
    EXPECT_EQ(FirebaseController::Instance(), sink);
    EXPECT_EQ(world->FindObjectsOfType<FirebaseController>().size(), 1u);
    AnalyticsManager::LogEvent("video", "watched", "spin", -1);
    // One event was logged before the additional sink appeared and one after. If both sinks had
    // taken the second event, there would be three lines here.
    EXPECT_EQ(FileEvents().size(), 2u);
    EXPECT_EQ(Traced("analytics").size(), 2u);
}

TEST_F(AnalyticsTest, WithoutAPrefsFolderEventsStayInMemory) {
    StartGame(false);
    AnalyticsManager::LogEvent("video", "watched", "coins", -1);
    ASSERT_EQ(Sdks().analytics().events().size(), 1u);
    EXPECT_EQ(Sdks().analytics().events()[0].label, "coins");
    // File() only builds the path, so it can be asked for although this game was started without a
    // folder.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(AnalyticsTest, TheSessionRemembersTheActiveSceneAtEachLoad) {
    StartGame();
    for (const char* name : {"Locations", "Levels", "LevelsViewCanvas"})
        world->scenes().Register(name, [](engine::World&) {});
    world->scenes().LoadScene("Locations");
    RunFrames(1);
    EXPECT_EQ(AnalyticsManager::CurrentLevelName(), "") << "nothing is tracked before the session starts";

    // Starting the session twice must leave the tracking below unchanged. The scene loaded before
    // this point is not picked up afterwards; the names come from the loads that follow.
    AnalyticsManager::StartSession();
    AnalyticsManager::StartSession();
    world->scenes().LoadScene("Levels");
    RunFrames(1);
    EXPECT_EQ(AnalyticsManager::CurrentLevelName(), "Levels");
    // The additive load adds a scene but leaves Levels active, and the session records the active
    // scene, not the one that was just loaded.
    world->scenes().LoadScene("LevelsViewCanvas", engine::LoadSceneMode::Additive);
    RunFrames(1);
    EXPECT_EQ(AnalyticsManager::CurrentLevelName(), "Levels") << "an additive scene is not the active one";
    EXPECT_EQ(AnalyticsManager::LoadedLevelName(), "Levels");
}

}  // namespace
}  // namespace services_test
