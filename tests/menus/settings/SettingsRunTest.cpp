// The settings window played by the real binary headless, on a profile past
// both tutorials: each switch tapped in the window changes what the game
// does next (the race's sounds and music, where its rocket button stands, the
// ghost) and is still there after a restart; a confirmed reset starts the
// game again on a new profile.
#include "tests/support/BuildPaths.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace testing_support;

// 1280x720 (README, "The settings window"): the gear on the gallery, the
// main page's tiles, the window's close, the controls page's right-handed
// scheme, the German flag; level 1-1 on the map (a new level starts at once).
constexpr const char* kGear = "0.956 0.067";
constexpr const char* kSound = "0.273 0.319";
constexpr const char* kMusic = "0.5 0.319";
constexpr const char* kGhost = "0.727 0.319";
constexpr const char* kControls = "0.273 0.535";
constexpr const char* kLanguage = "0.5 0.535";
constexpr const char* kReset = "0.727 0.747";
constexpr const char* kResetYes = "0.676 0.747";
constexpr const char* kClose = "0.817 0.144";
constexpr const char* kRightHanded = "0.66 0.368";
constexpr const char* kGerman = "0.5 0.458";
constexpr const char* kLevel1_1 = "0.238 0.774";
// The race's rocket button in the right-handed layout.
constexpr const char* kRightHandedRocket = "0.782 0.785";

// The whole settings record is stored as XML under this one key, so the tests look for single
// elements in its text.
const char* const kSettingsKey = "ProgressManager+Settings+p_settings";

// One script step: the time in seconds from the start, and the command to carry out then.
struct Line {
    double at;
    std::string verb;
};

// Writes the steps as a script and returns its path. The step {1.5, "tap 0.5 0.5"} becomes "at
// 1.500000 tap 0.5 0.5", since to_string prints six decimals. There is one script.txt in each
// directory, so a second call with the same directory replaces the first script.
std::string Script(const std::filesystem::path& dir, const std::vector<Line>& lines) {
    std::string text;
    for (const auto& l : lines) text += "at " + std::to_string(l.at) + " " + l.verb + "\n";
    const auto path = dir / "script.txt";
    std::ofstream(path) << text;
    return path.string();
}
std::string Tap(const char* where) { return std::string("tap ") + where; }

// Starts on the gallery with both tutorials done. An empty script leaves the option out
// altogether, and the extra arguments come after the common ones.
GameRun Play(const std::filesystem::path& prefs, const std::string& script, const std::string& seconds,
             std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--prefs", prefs.string(), "--trace", "--pref-int", "tutorRace=1",
                                     "--pref-int", "tutorShop=1", "--scene", "Levels", "--seconds", seconds};
    if (!script.empty()) args.insert(args.end(), {"--script", script});
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args);
}
// Reads the profile in a process of its own, so it shows what the earlier run really saved and not
// what it held in memory.
std::string PrintPrefs(const std::filesystem::path& prefs) {
    return RunGame({"--prefs", prefs.string(), "--print-prefs"}).out;
}
// Counts the events whose text begins with the prefix, strictly after the given frame: with after
// = 100, an event on frame 100 is left out and one on 101 counts. The comparison is a bool, which
// adds 0 or 1.
int CountAfter(const std::vector<Event>& ev, const std::string& prefix, long after) {
    int n = 0;
    for (const auto& e : ev) n += e.frame > after && e.text.rfind(prefix, 0) == 0;
    return n;
}

// The two cases mirror each other: what one switch silences is what must still be heard with the
// other, so a switch that turned off both would fail.
struct SilenceCase {
    const char* name;
    const char* tile;
    const char* setting;  // the traced switch
    const char* silenced; // the trace kind it stops
    const char* kept;     // the other kind, still heard
    const char* stored;
};

TEST(SettingsRun, SoundOrMusicOffSilencesTheNextRaceAndSurvivesARestart) {
    const SilenceCase cases[] = {
        {"sound", kSound, "setting isSound false", "sound ", "music ", "<isSound>false</isSound>"},
        {"music", kMusic, "setting isMusic false", "music ", "sound ", "<isMusic>false</isMusic>"},
    };
    // Each case has a new directory and so a new profile; on a shared one the first switch would
    // still be off during the second case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = TempDir(std::string("settings-") + c.name);
        // The window has to be closed before the level is tapped, as it lies over the map. The
        // race is launched about 3.5 seconds in, which leaves some 20 of the 25 seconds for it to
        // be heard.
        const auto script =
            Script(dir, {{1.5, Tap(kGear)}, {2.0, Tap(c.tile)}, {2.5, Tap(kClose)}, {3.5, Tap(kLevel1_1)}});
        const auto run = Play(dir / "prefs", script, "25");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto ev = Events(run.out);
        const long off = FrameOf(ev, c.setting);
        ASSERT_GT(off, 0) << run.out.substr(0, 3000);
        const long launched = FrameOf(ev, "scene 1_1 single", off);
        ASSERT_GT(launched, off) << "the race was launched";
        EXPECT_GT(FrameOf(ev, "race start", launched), launched);
        // Silence is counted from the frame of the switch, so the gallery after the tap is covered
        // too. The other kind is counted only from the launch, so that what the gallery plays
        // can't stand in for the race.
        EXPECT_EQ(CountAfter(ev, c.silenced, off), 0) << "switched off";
        EXPECT_GT(CountAfter(ev, c.kept, launched), 0) << "the other switch is still on";
        EXPECT_NE(PrintedEntry(PrintPrefs(dir / "prefs"), kSettingsKey).find(c.stored), std::string::npos);
        std::filesystem::remove_all(dir);
    }
}

// Two closes are needed: the first leads from the controls page back to the main page, the second
// closes the window. Rockets are put into the profile so that the button has something to fire.
TEST(SettingsRun, TheRightHandedSchemePutsTheRocketButtonOnTheRightWhereATapFires) {
    const auto dir = TempDir("settings-right");
    const auto script =
        Script(dir, {{1.5, Tap(kGear)}, {2.0, Tap(kControls)}, {2.7, Tap(kRightHanded)}, {3.2, Tap(kClose)},
                     {3.9, Tap(kClose)}, {4.9, Tap(kLevel1_1)}, {18.0, Tap(kRightHandedRocket)}});
    const auto run = Play(dir / "prefs", script, "20", {"--pref-int", "numRocket=3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    const long chosen = FrameOf(ev, "setting controls right");
    ASSERT_GT(chosen, 0);
    const long started = FrameOf(ev, "race start", chosen);
    ASSERT_GT(started, chosen);
    // 18 seconds at 60 frames each is frame 1080. A race that began later would make the tap land
    // before there is a button to press.
    ASSERT_LT(started, 18 * 60) << "the race runs when the rocket button is tapped";
    const long tapped = FrameOf(ev, std::string("input tap ") + kRightHandedRocket);
    ASSERT_GT(tapped, started);
    // The search starts at the race and not at the tap, so a shot fired too early would be found
    // and fail the next check. A shot that never comes gives -1 and fails it as well.
    const long fired = FrameStarting(ev, "fire ", started);
    EXPECT_GE(fired, tapped) << "nothing fires before the tap (no autopilot)";
    // 30 frames give the tap half a second to take effect.
    EXPECT_LE(fired, tapped + 30) << "the tap fires";
    const auto stored = PrintedEntry(PrintPrefs(dir / "prefs"), kSettingsKey);
    // The right-handed scheme has no flag of its own: it is stored as neither left-handed nor
    // tilt.
    EXPECT_NE(stored.find("<isLeftHanded>false</isLeftHanded>"), std::string::npos);
    EXPECT_NE(stored.find("<isTilt>false</isTilt>"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(SettingsRun, TheGhostSwitchOffStopsTheGhostOfAWonLevel) {
    const auto dir = TempDir("settings-ghost");
    const auto prefs = dir / "prefs";
    // A short race on the same profile. Eight seconds are enough to see whether the ghost starts,
    // as the replay is traced without waiting for the finish.
    auto race = [&] {
        return RunGame({"--headless", "--prefs", prefs.string(), "--trace", "--pref-int", "tutorRace=1", "--level",
                        "1:1", "--autopilot", "--seconds", "8"});
    };
    // This first race runs up to 150 seconds because it has to be won: the replays below need the
    // ghost it saves in the profile.
    auto won = RunGame({"--headless", "--prefs", prefs.string(), "--trace", "--pref-int", "tutorRace=1", "--level",
                        "1:1", "--autopilot", "--seconds", "150"});
    ASSERT_EQ(won.exitCode, 0) << won.err;
    ASSERT_GT(FrameStarting(Events(won.out), "ghost saved 1_1_0"), 0) << "the level is won and its ghost kept";
    const auto again = race();
    EXPECT_GT(FrameOf(Events(again.out), "ghost replay 1_1_0"), 0) << "with the ghost on, it replays";

    // The switch is flipped in a separate visit to the gallery, so the next race can learn of it
    // only from the saved record.
    const auto off = Play(prefs, Script(dir, {{1.5, Tap(kGear)}, {2.0, Tap(kGhost)}, {2.5, Tap(kClose)}}), "3");
    ASSERT_EQ(off.exitCode, 0) << off.err;
    EXPECT_GT(FrameOf(Events(off.out), "setting isGhost false"), 0);
    EXPECT_NE(PrintedEntry(PrintPrefs(prefs), kSettingsKey).find("<isGhost>false</isGhost>"), std::string::npos);
    const auto second = race();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto ev = Events(second.out);
    // Without this check, a race that never started would also show no replay and the test would
    // pass for the wrong reason.
    EXPECT_GT(FrameOf(ev, "race start"), 0);
    EXPECT_EQ(Count(ev, "ghost replay"), 0);
    std::filesystem::remove_all(dir);
}

// The language code has an entry of its own in the prefs and is not part of the settings record.
// As with the controls, the flags are on a page, so it takes two closes to leave the window.
TEST(SettingsRun, TheChosenLanguageIsKeptForTheNextStart) {
    const auto dir = TempDir("settings-language");
    const auto run = Play(dir / "prefs",
                          Script(dir, {{1.5, Tap(kGear)}, {2.0, Tap(kLanguage)}, {2.7, Tap(kGerman)}, {3.2, Tap(kClose)},
                                       {3.9, Tap(kClose)}}),
                          "5");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    EXPECT_GT(FrameOf(ev, "setting language de-DE"), 0);
    EXPECT_GT(FrameOf(ev, "window LanguagePanel open"), 0);
    EXPECT_GT(FrameOf(ev, "window SettingsView close"), 0);
    EXPECT_EQ(PrintedEntry(PrintPrefs(dir / "prefs"), "currentlyLanguageCode"), "de-DE");
    std::filesystem::remove_all(dir);
}

TEST(SettingsRun, AConfirmedResetRestartsTheGameOnANewProfile) {
    const auto dir = TempDir("settings-reset");
    const auto prefs = dir / "prefs";
    const std::string fixtures = std::string(GRUMBOLD_FIXTURES) + "/gallery/";
    // A played profile: coins, limited fuel, a won level with its ghost, a
    // lost one, the wheel, the garage and the daily bonus used.
    const auto script = Script(dir, {{1.5, Tap(kGear)}, {2.0, Tap(kReset)}, {2.5, Tap(kResetYes)},
                                     {12.0, "tap 0.5 0.5"}});
    // The old values go in as prefs at the start of the same run that resets them. What the check
    // afterwards finds gone was therefore removed by the reset and was not simply absent.
    const auto run = Play(
        prefs, script, "16",
        {"--clock", "2026-01-01T10:30:00", "--pref-string", "ProgressManager+Game+p_game=" + ReadFile(fixtures + "p_game.xml"), "--pref-string",
         "ProgressManager+Levels+p_levels=" + ReadFile(fixtures + "p_levels.xml"), "--pref-string", "1_1_0=ghost",
         "--pref-string", "LEVEL_LOSE=1_2", "--pref-string", "fortuneLastFreeSpin=2026.01.01 10:00:00",
         "--pref-int", "fisrtUpgrade=1", "--pref-string", "lastCollected=2026.01.01 10:00:00 AM"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    const long reset = FrameOf(ev, "setting reset");
    ASSERT_GT(reset, 0) << run.out.substr(0, 4000);
    // The search begins one frame early, so that a boot scene loaded on the very frame of the
    // reset is found too.
    const long boot = FrameOf(ev, "scene PreSplash single", reset - 1);
    ASSERT_GE(boot, reset) << "the game starts again from its boot scene";
    const long tapScreen = FrameStarting(ev, "scene MainPreloader", boot);
    ASSERT_GT(tapScreen, boot);
    EXPECT_GT(FrameStarting(ev, "scene Comix", tapScreen), tapScreen) << "a new profile's tap opens the comic";

    const auto printed = PrintPrefs(prefs);
    // A key counts as present only at the very start of the output or right after a line break.
    // The same words inside another entry's value are no match.
    for (const char* old : {"1_1_0 =", "LEVEL_LOSE =", "fortuneLastFreeSpin =", "fisrtUpgrade =", "lastCollected ="})
        EXPECT_FALSE(printed.rfind(old, 0) == 0 || printed.find(std::string("\n") + old) != std::string::npos) << old;
    // atoi turns an empty text into 0, so a missing entry fails here just like a stored 0.
    EXPECT_EQ(std::atoi(PrintedEntry(printed, "noads").c_str()), 1) << "a new profile shows no ads";
    const auto game = PrintedEntry(printed, "ProgressManager+Game+p_game");
    EXPECT_EQ(IntField(game, "currency"), 0);
    EXPECT_NE(game.find("<isInfinite>true</isInfinite>"), std::string::npos);
    const auto tutorial = PrintedEntry(printed, "ProgressManager+Tutorial+p_tutorial");
    // The run was started with tutorRace=1, so a 0 in the record shows that the reset also takes
    // back the finished tutorial.
    EXPECT_EQ(IntField(tutorial, "p_tutorRace"), 0) << tutorial;
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The consent button where the geo-IP service answers a country that asks
// for consent: the boot scene's window comes over the gallery, and once it
// is answered the start-up chain runs again and leads back to the gallery,
// the answer and the progress kept.
TEST(SettingsRun, TheConsentButtonRunsTheStartUpAgainAndComesBackToTheGallery) {
    // The server must outlive the run, because the game asks it for the country while playing. It
    // is destroyed only at the end of the test.
    FixedAnswerServer geo("/json", 200, R"({"countryCode":"GR"})");
    const auto dir = TempDir("settings-consent");
    const auto prefs = dir / "prefs";
    constexpr const char* kConsent = "0.5 0.747";
    constexpr const char* kYes = "0.398 0.653";
    // The steps have to match the start-up: consent is opened at 2.5 seconds and answered at 3.5,
    // and the tap at 14 seconds has to find the start screen waiting.
    const auto script = Script(dir, {{1.5, Tap(kGear)}, {2.5, Tap(kConsent)}, {3.5, Tap(kYes)}, {14.0, "tap 0.5 0.5"}});
    // The network is switched on for this run, and the country lookup is pointed at the local
    // server, so the answer doesn't depend on where the test runs.
    const auto run = Play(prefs, script, "18",
                          {"--network", "on", "--net-address", "geoip=" + geo.Url(), "--pref-string",
                           "ProgressManager+Levels+p_levels=" +
                               ReadFile(std::string(GRUMBOLD_FIXTURES) + "/gallery/p_levels.xml")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);
    // Additive means the boot scene is loaded beside the gallery, which stays. The "single" load
    // of the splash scene further down is what replaces it.
    const long beside = FrameOf(ev, "scene PreSplash additive");
    ASSERT_GT(beside, 0) << run.out.substr(0, 4000);
    const long splash = FrameOf(ev, "scene Splash single", beside);
    ASSERT_GT(splash, beside) << "the answer lets the chain run again";
    // 3.5 seconds at 60 frames each is frame 210, when "yes" is tapped. A chain that went on
    // without waiting for the answer would show an earlier frame.
    EXPECT_GE(splash, 3.5 * 60) << "not before the answer";
    const long tapScreen = FrameStarting(ev, "scene MainPreloader", splash);
    ASSERT_GT(tapScreen, splash);
    // The levels record passed in already has progress, and the check below makes sure that it is
    // still there after the second start-up.
    EXPECT_GT(FrameOf(ev, "scene Levels single", tapScreen), tapScreen) << "back to the gallery, not the locations";
    const auto printed = PrintPrefs(prefs);
    EXPECT_NE(PrintedEntry(printed, kSettingsKey).find("<GDPRads>1</GDPRads>"), std::string::npos);
    EXPECT_NE(PrintedEntry(printed, "ProgressManager+Levels+p_levels").find("<isComplete>true</isComplete>"),
              std::string::npos)
        << "the progress is kept";
    std::filesystem::remove_all(dir);
}

}  // namespace
