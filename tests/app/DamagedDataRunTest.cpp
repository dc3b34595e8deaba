// A damaged data file pays and charges what the shipped data would, played
// by the real binary headless: the same session on the shipped data and on a
// copy of it with one file damaged rolls the same challenges, pays the same
// race, bonus and wheel prizes, charges the same prices, ends with the same
// purse, and the damaged file is one line of the log.
#include "tests/support/BuildPaths.h"
#include "tests/support/DamagedText.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::Damage;
using testing_support::Events;
using testing_support::RunGame;
using testing_support::TempDir;

// 1280x720: the gallery's challenges button, the daily bonus's collect
// button, the garage's engine and nitro buy buttons and its wheel button,
// the wheel's coin spin (where its STOP comes).
constexpr const char* kTasks = "0.8203 0.178";
constexpr const char* kCollect = "0.5 0.744";
constexpr const char* kEngineBuy = "0.944 0.179";
constexpr const char* kNitroBuy = "0.944 0.282";
constexpr const char* kGarageWheel = "0.0714 0.1652";
constexpr const char* kCoinSpin = "0.758 0.789";
constexpr const char* kPurse = "ProgressManager+Game+p_game=<Game><currency>5000</currency></Game>";

/// One run of a session: its script and flags.
struct Step {
    std::string script;
    std::vector<std::string> args;
};

/// A player's session whose trace lines starting with one of `economy` say
/// what was paid or charged.
struct Session {
    std::vector<Step> steps;
    std::vector<std::string> economy;
};

const std::map<std::string, Session>& Sessions() {
    static const std::map<std::string, Session> sessions = {
        {"the challenges panel rolls its challenges",
         {{{std::string("at 1.5 tap ") + kTasks + "\n",
            {"--scene", "Levels", "--clock", "2027-01-15T08:00:00", "--seconds", "3"}}},
          {"challenge "}}},
        {"the autopilot races level 1-2",
         {{{"", {"--level", "1:2", "--autopilot", "--seconds", "90"}}}, {"outcome ", "reward "}}},
        {"the garage sells an engine and a nitro level",
         {{{std::string("at 1.5 tap ") + kEngineBuy + "\nat 2.5 tap " + kNitroBuy + "\n",
            {"--scene", "ShopNew 2", "--pref-string", kPurse, "--seconds", "4"}}},
          {"buy "}}},
        {"the daily bonus is collected on the day it is due",
         {{{"", {"--scene", "Levels", "--clock", "2027-01-15T08:00:00", "--frames", "60"}},
           {std::string("at 1.5 tap ") + kCollect + "\nat 2.0 tap " + kCollect + "\n",
            {"--scene", "Levels", "--clock", "2027-01-15T08:31:00", "--seconds", "3"}}},
          {"bonus "}}},
        {"the garage's wheel takes a coin spin",
         {{{std::string("at 1.0 tap ") + kGarageWheel + "\nat 2.0 tap " + kCoinSpin + "\nat 3.5 tap " + kCoinSpin +
                "\n",
            {"--scene", "ShopNew 2", "--pref-string", kPurse, "--seconds", "12"}}},
          {"spin "}}},
    };
    return sessions;
}

/// What a session paid and charged, and what the log said of a file.
struct Outcome {
    std::vector<std::string> economy;
    std::string purse;
    int linesOnFile = 0;
    std::string log;
};

class DamagedDataRun : public ::testing::Test {
protected:
    std::filesystem::path dir = TempDir("damaged_data");
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    /// The session on the shipped data, with `file` replaced by `text` when given.
    Outcome Play(const Session& session, const std::string& file = "", const std::string& text = "") {
        const std::filesystem::path run = dir / std::to_string(runs_++);
        const auto data = run / "data", prefs = run / "prefs";
        std::filesystem::create_directories(data);
        for (const auto& e : std::filesystem::directory_iterator(GRUMBOLD_DATA))
            if (e.path().filename() != file + ".xml") std::filesystem::create_symlink(e.path(), data / e.path().filename());
        if (!file.empty()) std::ofstream(data / (file + ".xml"), std::ios::binary) << text;
        Outcome out;
        for (const auto& step : session.steps) {
            std::ofstream(run / "script.txt") << step.script;
            std::vector<std::string> args = {"--headless", "--trace", "--seed", "2", "--prefs", prefs.string(),
                                             "--data", data.string(), "--script", (run / "script.txt").string(),
                                             "--pref-int", "tutorRace=1", "--pref-int", "tutorShop=1"};
            args.insert(args.end(), step.args.begin(), step.args.end());
            const auto game = RunGame(args);
            EXPECT_EQ(game.exitCode, 0) << game.err;
            for (const auto& e : Events(game.out))
                for (const auto& kind : session.economy)
                    if (e.text.rfind(kind, 0) == 0) out.economy.push_back(e.text);
            std::size_t at = 0;
            if (!file.empty())
                while ((at = game.err.find("data file \"" + file + "\"", at)) != std::string::npos) ++out.linesOnFile, ++at;
            out.log += game.err;
        }
        const auto store = RunGame({"--prefs", prefs.string(), "--print-prefs"}).out;
        out.purse = testing_support::PrintedEntry(store, "ProgressManager+Game+p_game");
        return out;
    }

    /// The session on the shipped data, played once a test program.
    const Outcome& AsShipped(const std::string& name) {
        static std::map<std::string, Outcome> played;
        auto it = played.find(name);
        if (it == played.end()) it = played.emplace(name, Play(Sessions().at(name))).first;
        return it->second;
    }

private:
    int runs_ = 0;
};

std::string ShippedText(const std::string& file) {
    return testing_support::ReadFile(std::filesystem::path(GRUMBOLD_DATA) / (file + ".xml"));
}

TEST_F(DamagedDataRun, APlayerIsPaidAndChargedAsTheShippedDataWould) {
    struct Case {
        const char* file;
        const Damage* damage;  // none: the file cut off half-way
        const char* session;
    };
    const Case cases[] = {
        {"ChallengesConfig", &testing_support::kHuge, "the challenges panel rolls its challenges"},
        {"LevelData", &testing_support::kHuge, "the autopilot races level 1-2"},
        {"ShopPricesCar0", &testing_support::kNegated, "the garage sells an engine and a nitro level"},
        {"ShopPricesCar0", &testing_support::kHuge, "the garage sells an engine and a nitro level"},
        {"ShopPricesCar0", &testing_support::kNotANumber, "the garage sells an engine and a nitro level"},
        {"ShopPricesCar0", &testing_support::kWord, "the garage sells an engine and a nitro level"},
        {"PriceConfigSettings", &testing_support::kHuge, "the daily bonus is collected on the day it is due"},
        {"PriceConfigSettings", nullptr, "the daily bonus is collected on the day it is due"},
        {"FortuneSettings", &testing_support::kHuge, "the garage's wheel takes a coin spin"},
        {"FortuneSettings", &testing_support::kNegated, "the garage's wheel takes a coin spin"},
        {"FortuneSettings", nullptr, "the garage's wheel takes a coin spin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.damage ? std::string("every number ") + c.damage->name : "cut short"));
        const Outcome& shipped = AsShipped(c.session);
        ASSERT_FALSE(shipped.economy.empty()) << c.session << " pays or charges nothing: " << shipped.log;
        const std::string text = ShippedText(c.file);
        const std::string damaged =
            c.damage ? testing_support::EveryNumber(text, c.damage->of) : text.substr(0, text.size() / 2);
        const Outcome played = Play(Sessions().at(c.session), c.file, damaged);
        EXPECT_EQ(played.economy, shipped.economy);
        EXPECT_EQ(played.purse, shipped.purse);
        EXPECT_GE(played.linesOnFile, 1) << "the damage is told: " << played.log;
        EXPECT_LE(played.linesOnFile, static_cast<int>(Sessions().at(c.session).steps.size()))
            << "in one line a run: " << played.log;
    }
}

}  // namespace
