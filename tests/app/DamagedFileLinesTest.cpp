// A damaged file is one line of a run, whatever kind of file it is and
// however often the run reads it: the real game, headless, on a copy of the
// data with one file damaged, through a run that uses that file again and
// again (a gallery visit re-reads its sprites and words, a race plays its
// coin sound at every coin). The file is named in exactly one line of
// stderr, and what it causes later says nothing more.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using testing_support::GameRun;
using testing_support::ReadFile;
using testing_support::RunGame;
using testing_support::TempDir;

namespace fs = std::filesystem;

// Plays the game on a private copy of the data with one thing damaged and counts the lines of
// stderr that speak of it. Each case carries a function that does the damage, the flags of a run
// that uses the file, the text that must be in exactly one line and the texts that must be in
// none. The test copies the data, damages it, runs the game and then counts, in that order, with
// new folders for each case. A damaged file must not fail the run: the exit code stays 0.
void Write(const fs::path& file, const std::string& text) {
    // Removing first means the text goes into a new plain file and not through a link of that
    // name. Removing a name that does not exist is no error, so this also serves for files that
    // are new.
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << text;
}

// Counts lines, not occurrences: a line that names the file twice still adds one, which is what
// "one line of the log" asks for.
int LinesHolding(const std::string& text, const std::string& part) {
    int n = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // Lets a last line without a newline count too; start then becomes size + 1 and the loop
        // ends.
        if (end == std::string::npos) end = text.size();
        // The comparison gives true or false, which adds 1 or 0.
        n += std::string_view(text).substr(start, end - start).find(part) != std::string_view::npos;
        start = end + 1;
    }
    return n;
}

// These runs hold only what sets them apart; the flags common to all cases, with the folders, are
// put in front by the test.
const std::vector<std::string> kRace = {"--level", "1:1", "--pref-int", "tutorRace=1", "--autopilot", "--seconds", "25"};
const std::vector<std::string> kGallery = {"--scene", "Levels", "--seconds", "10"};
const std::vector<std::string> kWheel = {"--scene", "FortuneCheck", "--seconds", "5"};

struct Case {
    const char* kind;
    /// Damages the copy of the data (`data`) or the prefs folder (`prefs`).
    std::function<void(const fs::path& data, const fs::path& prefs)> damage;
    // Appended to the common flags, so it must not repeat --headless, --prefs or --data.
    std::vector<std::string> run;
    const char* named;                 ///< in exactly one line
    std::vector<const char*> quiet;    ///< what the file would cause, in no line
    const char* says = "";             ///< what that one line says of it, when it matters
};

TEST(DamagedFileLines, EachKindOfDamagedFileIsOneLineARun) {
    // Several settings are wrong at once, so a game that complained of each one separately would
    // write several lines and fail.
    const std::string mistyped = R"({"answerFrames": "x", "showFrames": "y", "bannerFill": 1, "interstitialFill": 2,
        "videoFill": 3, "rewardedInterstitialFill": 4, "interstitialOutcome": 5, "videoOutcome": "no"})";
    const Case cases[] = {
        {"a sprite catalogue whose every sprite has no size",
         [](const fs::path& data, const fs::path&) {
             // The pattern keeps everything in a sprite's tag up to its w attribute and sets that
             // to 0, so w="64" becomes w="0". The space before the w keeps it from matching the
             // end of a longer attribute name.
             const auto file = data / "sprites" / "gallery.xml";
             Write(file, std::regex_replace(ReadFile(file), std::regex(R"((<sprite [^>]*?) w="\d+")"), "$1 w=\"0\""));
         },
         kGallery, "gallery.xml", {"is not in the sprite catalogue"}},
        {"a sound that is not a sound",
         [](const fs::path& data, const fs::path&) { Write(data / "sounds" / "bns_money.wav", "RIFF and nothing"); },
         kRace, "bns_money", {}},
        {"the audio catalogue with every entry listed twice",
         [](const fs::path& data, const fs::path&) {
             const auto file = data / "audio.xml";
             const std::string text = ReadFile(file);
             // `from` is the first entry and `to` the closing tag after the last one. Writing the
             // text up to `to`, then the entries again, then the rest lists each twice and keeps
             // the XML well formed.
             const auto from = text.find("<AudioFile>"), to = text.rfind("</files>");
             Write(file, text.substr(0, to) + text.substr(from, to - from) + text.substr(to));
         },
         kRace, "audio catalogue", {}},
        {"the audio catalogue without the coin sound",
         [](const fs::path& data, const fs::path&) {
             const auto file = data / "audio.xml";
             // [^/]* cannot pass a slash, so the match stays within the one entry and cannot
             // swallow its neighbours.
             Write(file, std::regex_replace(ReadFile(file),
                                            std::regex(R"(<AudioFile>\s*<fileName>bns_money</fileName>[^/]*/</fullPath>\s*</AudioFile>)"),
                                            ""));
         },
         kRace, "bns_money", {}},
        {"the English words cut short",
         [](const fs::path& data, const fs::path&) {
             // Ends in the middle of a closing tag, so the file is broken as XML and not merely
             // short of words.
             Write(data / "lang" / "en-US.xml", "<LanguageTable><code>en-US</co");
         },
         kWheel, "lang/en-US", {"isn't contains key"}},
        {"NetAddresses.json that is not JSON",
         [](const fs::path& data, const fs::path&) { Write(data / "NetAddresses.json", "{\"time\": "); },
         {"--scene", "Levels", "--seconds", "20", "--network", "on"}, "NetAddresses.json",
         {"no network address is set"}},
        {"NetAddresses.json with addresses that are not text",
         [](const fs::path& data, const fs::path&) {
             // This is valid JSON, unlike the case before: the file parses, and it is the number,
             // array, null and object in place of text that are wrong.
             Write(data / "NetAddresses.json", R"({"time": 1, "geoip": [], "rates": null, "pictures": {}})");
         },
         {"--scene", "Levels", "--seconds", "20", "--network", "on"}, "NetAddresses.json",
         {"no network address is set"}},
        {"the ads stand-in's shipped settings all mistyped",
         [mistyped](const fs::path& data, const fs::path&) { Write(data / "services" / "ads_standin.json", mistyped); },
         kGallery, "ads_standin.json", {}},
        {"the social stand-in's settings in the prefs folder, friends without ids",
         [](const fs::path&, const fs::path& prefs) {
             // Written to the prefs folder, not to the data. No friend here has an id that is
             // text: most have none, and the last has a number.
             Write(prefs / "social_standin.json",
                   R"({"answerFrames": "x", "loginSucceeds": 1, "friends": [{"name": 1}, {"name": 2}, {"score": "a"},
                       {"name": "d"}, {}, {"id": 5}]})");
         },
         kGallery, "social_standin.json", {}},
        {"a car's upgrade table that is not XML",
         [](const fs::path& data, const fs::path&) { Write(data / "CarSettings0.xml", "garbage <<"); }, kRace,
         "CarSettings0", {"is not assembled"}},
        {"a FIFO under a car's start values",
         [](const fs::path& data, const fs::path&) {
             const auto file = data / "CarStartValue_0.xml";
             // mkfifo fails when the name is taken, so the copied file goes first.
             fs::remove(file);
             // A failed ASSERT only leaves this lambda, not the whole test. Opening a FIFO to read
             // waits for a writer, and there is none here, so a plain open would hang the run.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         kRace, "CarStartValue_0", {"is missing", "not assembled"}, "CarStartValue_0.xml is a FIFO, not a regular file"},
        {"a FIFO under the audio catalogue",
         [](const fs::path& data, const fs::path&) {
             fs::remove(data / "audio.xml");
             ASSERT_EQ(::mkfifo((data / "audio.xml").c_str(), 0600), 0);
         },
         kRace, "audio.xml", {"is missing"}, "audio.xml is a FIFO, not a regular file"},
        {"a FIFO under the physics layers",
         [](const fs::path& data, const fs::path&) {
             fs::remove(data / "physics" / "layers.xml");
             ASSERT_EQ(::mkfifo((data / "physics" / "layers.xml").c_str(), 0600), 0);
         },
         kRace, "physics/layers.xml", {"is missing"}, "layers.xml is a FIFO, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // New folders for each case, so neither the damage nor a saved store reaches the next one.
        const auto data = TempDir("damaged-data"), prefs = TempDir("damaged-prefs");
        // A real copy, with its subfolders, so the damage cannot touch the shipped data.
        fs::copy(GRUMBOLD_DATA, data, fs::copy_options::recursive);
        // After the copy, which supplies the files to be damaged, and before the game starts.
        c.damage(data, prefs);
        std::vector<std::string> args = {"--headless", "--prefs", prefs.string(), "--data", data.string()};
        args.insert(args.end(), c.run.begin(), c.run.end());
        const GameRun run = RunGame(args, {120, 0});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Exactly one: 0 would mean the damage went unreported, 2 that it was reported again on a
        // later read.
        EXPECT_EQ(LinesHolding(run.err, c.named), 1) << run.err;
        for (const char* consequence : c.quiet) EXPECT_EQ(LinesHolding(run.err, consequence), 0) << run.err;
        // Tests the first character, so the default "" skips the check. An empty text would be
        // found in every line and could not give a count of one in a longer log.
        if (*c.says) {
            EXPECT_EQ(LinesHolding(run.err, c.says), 1) << run.err;
        }
        fs::remove_all(data);
        fs::remove_all(prefs);
    }
}

}  // namespace
