// Stand-in settings: the shipped files load cleanly, a copy in the prefs
// folder takes precedence (scripted runs of the binary use it), and a broken
// or mistyped file leaves the defaults with a warning.
#include "services/sdk/AdsStandIn.h"
#include "services/sdk/GamesStandIn.h"
#include "services/sdk/NotificationsStandIn.h"
#include "services/sdk/PlatformSdks.h"
#include "services/sdk/SocialStandIn.h"

#include "ServicesFixture.h"
#include "tests/support/RunGame.h"

namespace services_test {
namespace {

// Nothing is written to the prefs folder first, so the three loads find no copy there and use the
// shipped files. The fixture records every log line above or below Info, so one check after the
// last load covers all three.
TEST_F(ServicesTest, TheShippedSettingsLoadWithoutAWarning) {
    StartGame(true);
    auto ads = sdk::AdsStandInSettings::Load();
    sdk::GamesStandInSettings::Load();
    sdk::SocialStandInSettings::Load();
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(ads.videoFill);
    EXPECT_EQ(ads.videoOutcome, sdk::ShowOutcome::Complete);
}

// The file field is the text written as the prefs folder copy. The fields after it are what Load
// must then return, and the number of warnings it must give.
struct SettingsCase {
    const char* name;
    const char* file;
    bool videoFill;
    sdk::ShowOutcome videoOutcome;
    int answerFrames;
    int warnings;
};

// The shipped values are a filled video, Complete and 3 frames, so a row expecting those shows
// that the field was left alone. Numbers that can be read are held to 1 to 600 frames: 0 becomes
// 1, and 100000 becomes 600, which is ten seconds at 60 frames a second. 1e300 is refused and
// leaves 3, while 18446744073709551615 is held to 600 like any large whole number.
const SettingsCase kCases[] = {
    {"a copy in the prefs folder wins", R"({"videoFill": false, "videoOutcome": "early-close"})", false,
     sdk::ShowOutcome::EarlyClose, 3, 0},
    {"fields it leaves out keep the shipped values", R"({"answerFrames": 8})", true, sdk::ShowOutcome::Complete, 8, 0},
    {"not JSON: the shipped file is used", "{videoFill", true, sdk::ShowOutcome::Complete, 3, 1},
    {"a mistyped field keeps its value", R"({"answerFrames": "three", "videoFill": false})", false,
     sdk::ShowOutcome::Complete, 3, 1},
    {"an unknown outcome keeps its value", R"({"videoOutcome": "maybe"})", true, sdk::ShowOutcome::Complete, 3, 1},
    {"no answer can come in the same frame", R"({"answerFrames": 0})", true, sdk::ShowOutcome::Complete, 1, 1},
    {"none later than ten seconds", R"({"answerFrames": 100000})", true, sdk::ShowOutcome::Complete, 600, 1},
    {"nor a number past an int", R"({"answerFrames": 1e300})", true, sdk::ShowOutcome::Complete, 3, 1},
    {"nor a whole number past every int", R"({"answerFrames": 18446744073709551615})", true,
     sdk::ShowOutcome::Complete, 600, 1},
};

TEST_F(ServicesTest, ThePrefsFolderCopyOfTheSettingsTakesPrecedence) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        // The folder is the same for every case, so each write replaces the copy of the case
        // before.
        WriteText(Folder() / sdk::AdsStandInSettings::kFileName, c.file);
        StartGame(true);
        auto s = sdk::AdsStandInSettings::Load();
        EXPECT_EQ(s.videoFill, c.videoFill);
        EXPECT_EQ(s.videoOutcome, c.videoOutcome);
        EXPECT_EQ(s.answerFrames, c.answerFrames);
        EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings);
        // The full path is looked for, so a warning that named the shipped file instead would
        // fail.
        for (const auto& w : warnings)
            EXPECT_NE(w.find(std::string("stand-in settings ") + (Folder() / sdk::AdsStandInSettings::kFileName).string()),
                      std::string::npos)
                << "names the file: " << w;
    }
}

// The game's own run: every stand-in's settings and kept files are read once,
// so each fault in them is told once, however the run ends.
TEST(StandInWarnings, EachIsGivenOnceARun) {
    const auto dir = testing_support::TempDir("standin-once");
    // One text serves all three files. The mistyped "answerFrames" must be told once for each
    // file, but "friends" only once in the whole run.
    for (const char* file : {"ads_standin.json", "games_standin.json", "social_standin.json"})
        std::ofstream(dir / file) << R"({"answerFrames": "three", "friends": 3})";
    std::ofstream(dir / sdk::SocialStandIn::kSessionFile) << "{cut off";
    const auto run = testing_support::RunGame({"--headless", "--prefs", dir.string(), "--frames", "120"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Counts the places in the run's error output where the text starts.
    const auto count = [&run](const std::string& text) {
        int n = 0;
        for (auto at = run.err.find(text); at != std::string::npos; at = run.err.find(text, at + 1)) ++n;
        return n;
    };
    for (const char* file : {"ads_standin.json", "games_standin.json", "social_standin.json"})
        EXPECT_EQ(count((dir / file).string() + ": \"answerFrames\" has the wrong type"), 1) << file << "\n" << run.err;
    EXPECT_EQ(count("\"friends\" is not a list"), 1) << run.err;
    EXPECT_EQ(count("social_session.json cannot be read"), 1) << run.err;
    std::filesystem::remove_all(dir);
}

// The files the stand-ins keep between runs: a damaged one is moved aside
// whole, so the next write cannot destroy the only copy.
TEST_F(ServicesTest, ADamagedKeptFileIsSetAsideWithItsText) {
    const char* files[] = {sdk::GamesStandIn::kFileName, sdk::NotificationsStandIn::kFileName,
                           sdk::SocialStandIn::kSessionFile, sdk::SocialStandIn::kScoresFile};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        warnings.clear();
        // The file's own name is part of the damaged text, so the comparison below also shows that
        // the right file was moved.
        const std::string damaged = std::string("{\"cut off in ") + file;
        WriteText(Folder() / file, damaged);
        StartGame(true);
        // The result is not needed; by the time this returns, the damaged file must have been
        // moved aside.
        Sdks();
        EXPECT_EQ(ReadText(Folder() / (std::string(file) + ".unreadable-1")), damaged);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string("kept aside as ") + file + ".unreadable-1"), std::string::npos)
            << warnings[0];
        // The game ends before its folder is emptied. Folder() makes the folder only once and then
        // returns the same path, so it has to be created again here or the next WriteText would
        // have nowhere to write.
        StopGame();
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
    }
}

}  // namespace
}  // namespace services_test
