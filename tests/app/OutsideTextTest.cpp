// What the time and rates services answer never reaches the log raw, and a
// time or a price no clock or bitcoin can have is not used: the real binary,
// headless, from the tap screen to the gallery's bitcoin panel, against a
// loopback server answering each row's bodies.
#include "tests/support/Png.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using namespace testing_support;

// 1280x720: the tap screen, the first location, the bar's bitcoins; the
// panel is open from 11 s, each answer in the frame after its request.
constexpr const char* kToTheBitcoinPanel = "at 4 tap 0.5 0.5\nat 7.5 tap 0.11 0.5\nat 11 tap 0.441 0.178\n";
constexpr int kShotFrame = 779;
// The device clock; the store's start of the play-time clock is written in
// the gallery as "now", in the month/day/year form.
constexpr const char* kDeviceClock = "2027-01-15T08:00:00";
constexpr const char* kDeviceDay = "01/15/2027";
// The panel's "ONE BITCOIN" price, on a 1280x720 screen.
constexpr int kPriceLeft = 300, kPriceTop = 415, kPriceRight = 640, kPriceBottom = 460;
// Far more than any line of the game's own; a quoted answer is a few dozen characters.
constexpr std::size_t kLongestLine = 300;

std::string RandomBytes(unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(4096, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 256);
    // Line ends and escape sequences among them for certain.
    for (std::size_t at = 0; at + 4 < bytes.size(); at += 97) bytes.replace(at, 4, at % 2 ? "\n\r\x1b[" : "\n[e]");
    return bytes;
}

std::string TimeAnswer(const std::string& datetime) { return "{\"datetime\":\"" + datetime + "\"}"; }

struct Visit {
    GameRun run;
    std::string firstPlayTime;  ///< "_SaveFistTime" as stored
    Picture shot;
};

/// The tap screen to the bitcoin panel with both services at a loopback
/// server answering `time` and `rates` with `status`.
Visit VisitTheBitcoinPanel(const std::filesystem::path& dir, const std::string& name, const std::string& time,
                           const std::string& rates, int status = 200) {
    LoopbackServer services;
    auto answer = [status](const std::string& body) {
        return [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "text/plain");
        };
    };
    services.server().Get("/api/ip", answer(time));
    services.server().Get("/tobtc", answer(rates));
    services.server().Get("/json", answer(R"({"countryCode":"US"})"));
    services.Start();
    const auto prefs = dir / name;
    const auto script = dir / (name + ".txt");
    const auto shot = dir / (name + ".png");
    std::ofstream(script) << kToTheBitcoinPanel;
    std::vector<std::string> args = {"--headless", "--prefs", prefs.string(), "--clock", kDeviceClock, "--trace",
                                     "--pref-int", "tutorRace=1", "--pref-int", "tutorShop=1", "--network", "on",
                                     "--script", script.string(), "--seconds", "13", "--screenshot",
                                     std::to_string(kShotFrame) + ":" + shot.string()};
    for (const char* service : {"time", "rates", "geoip", "pictures"})
        for (const std::string& a : {std::string("--net-address"), std::string(service) + "=" + services.Url()})
            args.push_back(a);
    Visit visit;
    visit.run = RunGame(args);
    visit.firstPlayTime = PrintedEntry(RunGame({"--print-prefs", "--prefs", prefs.string()}).out, "_SaveFistTime");
    LoadPng(shot.string(), visit.shot);
    return visit;
}

/// Pixels of the price that differ between two screenshots.
int PriceDifference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.width < kPriceRight || a.height < kPriceBottom) return -1;
    int differing = 0;
    for (int y = kPriceTop; y < kPriceBottom; ++y)
        for (int x = kPriceLeft; x < kPriceRight; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.At(x, y)[c] - b.At(x, y)[c]) > 8) {
                    ++differing;
                    break;
                }
    return differing;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(OutsideText, BadTimeAndRatesAnswersGiveOneShortLineEachAndAreNotUsed) {
    const auto dir = TempDir("outside-text");
    // What the panel and the store show with both services failing, and with
    // both answering well: the rows must look like the first, and the two
    // must differ, or the screenshot and the store would show nothing.
    const Visit failing = VisitTheBitcoinPanel(dir, "failing", TimeAnswer("2030-06-01T12:00:00"), "0.00002", 503);
    const Visit good = VisitTheBitcoinPanel(dir, "good", TimeAnswer("2030-06-01T12:00:00"), "0.00002");
    ASSERT_EQ(failing.run.exitCode, 0) << failing.run.err;
    ASSERT_EQ(good.run.exitCode, 0) << good.run.err;
    ASSERT_EQ(Count(Events(good.run.out), "window BitCoinPanel open"), 1) << good.run.out;
    ASSERT_EQ(failing.firstPlayTime.rfind(kDeviceDay, 0), 0u) << failing.firstPlayTime;
    ASSERT_EQ(good.firstPlayTime.rfind("06/01/2030", 0), 0u) << good.firstPlayTime;
    ASSERT_GT(PriceDifference(failing.shot, good.shot), 100) << "the price is on the screenshot";

    const struct {
        const char* name;
        std::string time, rates;
    } kRows[] = {
        {"4 KB of random bytes", RandomBytes(1), RandomBytes(2)},
        {"a number of 5,055 digits", TimeAnswer(std::string(5055, '7')), std::string(5055, '7')},
        {"the last day of 9999, and a price of 10^308 dollars", TimeAnswer("9999-12-31T23:59:59"), "1e-308"},
        {"1900, and a forged log line", TimeAnswer("1900-01-01T00:00:00"), "0.00002\n[error] forged\n"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const Visit visit = VisitTheBitcoinPanel(dir, "row", row.time, row.rates);
        ASSERT_EQ(visit.run.exitCode, 0) << visit.run.err;
        const auto events = Events(visit.run.out);
        ASSERT_EQ(Count(events, "window BitCoinPanel open"), 1) << visit.run.out;
        EXPECT_EQ(Count(events, "log warning Error: the time service"), 1) << visit.run.out;
        EXPECT_EQ(Count(events, "log warning Error: the currency rate"), 1) << visit.run.out;
        // Every stderr line is one of the log's, short; no byte of an answer
        // started a line of its own or moved the terminal's cursor.
        for (const auto& line : Lines(visit.run.err)) {
            EXPECT_EQ(line.rfind("[", 0), 0u) << line;
            EXPECT_LE(line.size(), kLongestLine) << line;
            for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << int(c) << " in " << line;
        }
        for (const auto& e : events)
            if (e.text.rfind("log ", 0) == 0) EXPECT_LE(e.text.size(), kLongestLine) << e.text;
        for (const auto& line : Lines(visit.run.err)) EXPECT_NE(line.rfind("[error] forged", 0), 0u) << "a forged line";
        EXPECT_EQ(visit.firstPlayTime.rfind(kDeviceDay, 0), 0u) << "the clock not moved: " << visit.firstPlayTime;
        EXPECT_EQ(PriceDifference(visit.shot, failing.shot), 0) << "no price shown";
        std::filesystem::remove_all(dir / "row");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
