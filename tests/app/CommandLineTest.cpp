// Every bad command line a player can type: the exit code, one message
// naming the flag and why, and no run (no store written, no trace).
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// Starts the game's executable with faulty command lines and checks the exit code, both output
// streams and what is left on disk. A row of the table goes through the placeholder substitution
// into ExpectRefused, which puts its arguments after a valid command line, so the row itself is
// what earns the refusal. The test of missing values feeds the same helper with flags read from
// the game's own --help text. The other tests look at dashes inside values, the help text, a run
// without a limit and a start without a user data folder. Files and links a row refers to must
// exist before its run starts.
struct BadInput {
    std::vector<std::string> args;
    const char* message;  ///< the line the game prints, after "grumbold: "
};

// Each message is compared as a prefix of stderr, so a row may stop where the rest depends on the
// build or the system, as after "the scenes are: ". @DIR@ stands for the test's temporary folder
// and @DATA@ for the shipped data, and both may be used in arguments and messages alike.
const BadInput kBadInputs[] = {
    {{"--seconds", "nan"}, "--seconds: \"nan\" is not a number from 0 to 10000000"},
    {{"--seconds", "1e300"}, "--seconds: \"1e300\" is not a number from 0 to 10000000"},
    {{"--seconds", "-1"}, "--seconds: \"-1\" is not a number from 0 to 10000000"},
    {{"--seconds", "inf"}, "--seconds: \"inf\" is not a number from 0 to 10000000"},
    {{"--frames", "-3"}, "--frames: \"-3\" is not a whole number from 0 to 600000000"},
    {{"--frames", "1e300"}, "--frames: \"1e300\" is not a whole number from 0 to 600000000"},
    {{"--frames", "2.5"}, "--frames: \"2.5\" is not a whole number from 0 to 600000000"},
    {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number from 0 to 9223372036854775807"},
    {{"--size", "12by7"}, "--size: \"12by7\" is not WxH (for example 1280x720), 16 to 8192 pixels a side"},
    {{"--size", "20000x10"}, "--size: \"20000x10\" is outside the limits: 16 to 8192 pixels a side"},
    {{"--size", "8x8"}, "--size: \"8x8\" is outside the limits: 16 to 8192 pixels a side"},
    {{"--clock", "2026-13-01T00:00:00"}, "--clock: \"2026-13-01T00:00:00\" is not a date and time YYYY-MM-DDTHH:MM:SS"},
    {{"--clock", "9999-12-31T23:59:59"},
     "--clock: \"9999-12-31T23:59:59\" is later than 9999-01-01T00:00:00, the last start the game keeps dates from"},
    {{"--clock", "9999-01-01T00:00:01"},
     "--clock: \"9999-01-01T00:00:01\" is later than 9999-01-01T00:00:00, the last start the game keeps dates from"},
    {{"--pref-int", "novalue"}, "--pref-int: \"novalue\" is not KEY=V"},
    {{"--pref-int", "k=notanumber"}, "--pref-int k: \"notanumber\" is not an integer"},
    {{"--pref-float", "k=nan"}, "--pref-float k: \"nan\" is not a finite number"},
    {{"--network", "maybe"}, "--network: \"maybe\" is not one of on|off"},
    {{"--net-address", "no-equals-sign"}, "--net-address: \"no-equals-sign\" is not NAME=URL"},
    {{"--net-address", "unknown=http://127.0.0.1:1"},
     "--net-address: no service is called \"unknown\"; the services are: geoip, pictures, rates, time"},
    {{"--scene", "NoSuchScene"}, "--scene: \"NoSuchScene\" is not in the build; the scenes are: 1_1, 1_2, "},
    {{"--level", "6:1"}, "--level: \"6:1\" is not P:L with a pack 1-5 and a level 1-12"},
    {{"--without-scene", "Comix", "--scene", "Comix"}, "--scene: \"Comix\" is not in the build; the scenes are: "},
    {{"--script", "@DIR@"}, "--script: \"@DIR@\" is a folder, not a file"},
    {{"--script", "@DIR@/missing.txt"}, "--script: cannot read \"@DIR@/missing.txt\": No such file or directory"},
    {{"--script", "@DIR@/fifo"}, "--script: \"@DIR@/fifo\" is a FIFO, not a regular file"},
    {{"--script", "/dev/zero"}, "--script: \"/dev/zero\" is a character device, not a regular file"},
    {{"--script", "@DIR@/zero-link"}, "--script: \"@DIR@/zero-link\" is a character device, not a regular file"},
    {{"--script", "@DIR@/huge.txt"}, "--script: \"@DIR@/huge.txt\" is larger than 4 MiB"},
    {{"--script", "@DIR@/nan.txt"}, "--script: \"@DIR@/nan.txt\" line 2: bad time \"nan\""},
    {{"--prefs", "@DIR@/file/below"}, "--prefs: cannot make the folder \"@DIR@/file/below\": \"@DIR@/file\" is not a folder"},
    {{"--prefs", "/proc/new/folder"}, "--prefs: cannot make the folder \"/proc/new/folder\": "},
    {{"--prefs", "/proc"}, "--prefs: cannot write in the folder \"/proc\": "},
    {{"--prefs", "@DIR@/file"}, "--prefs: \"@DIR@/file\" is a file, not a folder"},
    {{"--data", "/nonexistent"}, "--data: \"/nonexistent\" does not exist"},
    {{"--data", "@DIR@"}, "--data: \"@DIR@\" holds no game data (no languages.xml in it)"},
    {{"--screenshot", "5:/nonexistent/dir/x.png"},
     "--screenshot: cannot write \"/nonexistent/dir/x.png\": the folder \"/nonexistent/dir\" does not exist"},
    {{"--screenshot", "0:x.png"}, "--screenshot: \"0:x.png\" is not FRAME:FILE.png (frames count from 1)"},
    {{"--screenshot", "5:@DIR@"}, "--screenshot: cannot write \"@DIR@\": it is a folder"},
    {{"--screenshot", "5:x.jpg"}, "--screenshot: \"x.jpg\" is not a .png file (screenshots are PNG pictures)"},
    {{"--screenshot", "5:shot"}, "--screenshot: \"shot\" is not a .png file (screenshots are PNG pictures)"},
    // Every run here has --frames 5 already.
    {{"--frames", "7"}, "--frames: given more than once"},
    {{"--size", "640x480", "--size", "480x640"}, "--size: given more than once"},
    {{"--seed", "1", "--seed", "1"}, "--seed: given more than once"},
    {{"--scene", "EngineCheck", "--scene", "RenderCheck"}, "--scene: given more than once"},
    {{"--level", "1:1", "--level", "4:12"}, "--level: given more than once"},
    {{"--clock", "2026-01-01T00:00:00", "--clock", "2026-01-02T00:00:00"}, "--clock: given more than once"},
    {{"--network", "on", "--network", "off"}, "--network: given more than once"},
    {{"--script", "@DIR@/ok.txt", "--script", "@DIR@/ok.txt"}, "--script: given more than once"},
    {{"--data", "@DATA@", "--data", "@DATA@"}, "--data: given more than once"},
    {{"--seconds", "3"}, "--frames: not with --seconds; a run stops after one of them"},
    {{"--net-address", "time=file:///etc/passwd"},
     "--net-address: \"time=file:///etc/passwd\" is not NAME=URL with an http:// or https:// address"},
    {{"--net-address", "time=ftp://127.0.0.1/"},
     "--net-address: \"time=ftp://127.0.0.1/\" is not NAME=URL with an http:// or https:// address"},
    {{"--net-address", "geoip=gopher://127.0.0.1"},
     "--net-address: \"geoip=gopher://127.0.0.1\" is not NAME=URL with an http:// or https:// address"},
    {{"--net-address", "time="}, "--net-address: \"time=\" is not NAME=URL with an http:// or https:// address"},
    {{"--net-address", "time=http://"},
     "--net-address: \"time=http://\" is not NAME=URL with an http:// or https:// address"},
    {{"--script", "@DIR@/key.txt"}, "--script: \"@DIR@/key.txt\" line 2: unknown key name \"Lfet\""},
    {{"--script", "@DIR@/touch.txt"}, "--script: \"@DIR@/touch.txt\" line 1: touch id 12 is outside 0..10"},
    {{"--print-prefs", "--prefs", "@DIR@/file"}, "--prefs: \"@DIR@/file\" is a file, not a folder"},
    // A switch is on when given: a value for it is a mistake, not "on".
    {{"--headless=5"}, "--headless: takes no value; \"5\" was given"},
    {{"--trace=yes"}, "--trace: takes no value; \"yes\" was given"},
    {{"--autopilot="}, "--autopilot: takes no value; \"\" was given"},
    {{"--help=me"}, "--help: takes no value; \"me\" was given"},
    // An address every request of the run would fail on.
    {{"--net-address", "time=http://a b"},
     "--net-address: \"time=http://a b\" is not NAME=URL with an http:// or https:// address: it holds a space"},
    {{"--net-address", "time=http://a\nb"},
     "--net-address: \"time=http://a\\nb\" is not NAME=URL with an http:// or https:// address: it holds a control "
     "character"},
    {{"--net-address", "time=http://127.0.0.1:0/"},
     "--net-address: \"time=http://127.0.0.1:0/\" is not NAME=URL with an http:// or https:// address: its port is not "
     "a number from 1 to 65535"},
    {{"--net-address", "time=http://:8080/"},
     "--net-address: \"time=http://:8080/\" is not NAME=URL with an http:// or https:// address: it names no host"},
    {{"--scene", "Levels\x1b[2J"}, "--scene: \"Levels\\x1B[2J\" is not in the build; the scenes are: "},
    // Links that lead nowhere are said as what they are.
    {{"--prefs", "@DIR@/loop-a"}, "--prefs: \"@DIR@/loop-a\" is a loop of symbolic links"},
    {{"--prefs", "@DIR@/loop-a/inner"}, "--prefs: \"@DIR@/loop-a/inner\" is a loop of symbolic links"},
    {{"--prefs", "@DIR@/dangling/inner"},
     "--prefs: \"@DIR@/dangling\" is a symbolic link to \"@DIR@/nowhere\", which does not exist"},
    {{"--print-prefs", "--prefs", "@DIR@/loop-a"}, "--prefs: \"@DIR@/loop-a\" is a loop of symbolic links"},
    {{"--data", "@DIR@/loop-a"}, "--data: \"@DIR@/loop-a\" is a loop of symbolic links"},
    {{"--script", "@DIR@/loop-a"}, "--script: \"@DIR@/loop-a\" is a loop of symbolic links"},
    {{"--screenshot", "5:@DIR@/loop-a/x.png"},
     "--screenshot: cannot write \"@DIR@/loop-a/x.png\": \"@DIR@/loop-a\" is a loop of symbolic links"},
    {{"--bogus"}, "The following argument was not expected: --bogus"},
    {{"--seconds"}, "--seconds: 1 required S missing"},
};

// Takes its text by value, so the table's own strings stay as they are. With the folder /tmp/x,
// "@DIR@/file" becomes "/tmp/x/file"; text without a placeholder comes back unchanged.
std::string WithDir(std::string text, const std::string& dir) {
    // The 5 below is the length of "@DIR@". The search starts again from the front after each
    // replacement, so it ends only if the inserted path does not itself contain the placeholder.
    for (auto at = text.find("@DIR@"); at != std::string::npos; at = text.find("@DIR@"))
        text.replace(at, 5, dir);
    // The same loop with the 6 characters of "@DATA@".
    for (auto at = text.find("@DATA@"); at != std::string::npos; at = text.find("@DATA@"))
        text.replace(at, 6, std::filesystem::path(GRUMBOLD_DATA).string());
    return text;
}

/// Runs the game with `bad` after a good command line and expects it to
/// refuse with `message` alone, running nothing and making no store.
void ExpectRefused(const std::filesystem::path& dir, const std::vector<std::string>& bad, const std::string& message) {
    // The folder the store would be made in: flags checked after it must
    // still leave nothing behind. A flag that takes the folder itself is
    // given last, so it wins.
    const auto prefs = dir / "prefs" / "inner";
    // These flags are valid on their own. Because --frames, --prefs and the switches are already
    // here, a row needs to name --frames just once to repeat it. Neither level of the prefs path
    // exists yet, so making the store would leave the outer folder behind as well.
    std::vector<std::string> args = {"--headless", "--trace", "--frames", "5", "--prefs", prefs.string()};
    args.insert(args.end(), bad.begin(), bad.end());
    const std::string expected = "grumbold: " + message;
    // Adds the expected message to any failure below, which is how a failing row is told from its
    // neighbours in the loop.
    SCOPED_TRACE(expected);
    // A FIFO or /dev/zero must not hold the check or fill the memory.
    auto run = RunGame(args, {30, 1024});
    // The checks from here on are EXPECT and not ASSERT, so one failed row still shows all its
    // symptoms and the rows after it still run.
    EXPECT_EQ(run.exitCode, 2);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test: 0
    // on a match, npos otherwise. Whatever follows the expected text is allowed, and the next
    // check limits it to the same line.
    EXPECT_EQ(run.err.rfind(expected, 0), 0u) << run.err;
    // The first newline must also be the last character, which means one finished line. For empty
    // stderr both sides come out as npos, so it is the prefix check above that catches a silent
    // refusal.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line on stderr: " << run.err;
    // --trace is among the flags, so a run that got as far as its frames would show up here as
    // trace lines.
    EXPECT_EQ(run.out, "") << "a refused command line runs nothing";
    // Looks at the outer folder, which covers "inner" too and also catches a store that was only
    // half made.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs")) << "no prefs folder made";
    // A relative path, looked up in the working directory of the test program. It would appear if
    // a flag took the following "--headless" as its folder.
    EXPECT_FALSE(std::filesystem::exists("--headless")) << "no folder named after a flag";
    // This is the folder UserDataFolderIn puts in XDG_DATA_HOME, so the check bites in the test
    // that holds such an object.
    EXPECT_FALSE(std::filesystem::exists(dir / "user-data")) << "the default store is not made";
}

// All rows share one folder and one set of fixtures. That works because a refused command line
// makes nothing; a row that did leave a prefs folder would fail the later rows too.
TEST(CommandLine, EveryBadInputExitsTwoWithItsMessage) {
    auto dir = TempDir("badinput");
    // Serves both as a --prefs value that is a file and as the parent in "@DIR@/file/below".
    std::ofstream(dir / "file") << "not a folder\n";
    // Stops the test on failure, since without the FIFO its row would only try a missing file.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero-link");
    // 4 * 1024 * 1024 + 1 is 4194305 bytes, one more than the 4 MiB the message names, so the row
    // sits right at the limit.
    std::ofstream(dir / "huge.txt") << std::string(4 * 1024 * 1024 + 1, '\n');
    std::ofstream(dir / "nan.txt") << "at 1 back\nat nan back\n";
    std::ofstream(dir / "key.txt") << "at 1 key down Left\nat 2 key up Lfet\n";
    // The touch id is the last number, 12, which lies outside the 0..10 of the expected message.
    std::ofstream(dir / "touch.txt") << "at 1 down 0.5 0.5 12\n";
    std::ofstream(dir / "ok.txt") << "at 1 back\n";
    // The two links point at each other, so following either never ends. The target of the first
    // does not exist yet, which create_symlink does not mind.
    std::filesystem::create_symlink(dir / "loop-b", dir / "loop-a");
    std::filesystem::create_symlink(dir / "loop-a", dir / "loop-b");
    // Nothing may ever create "nowhere" in this test, or the link would stop dangling and its row
    // would expect the wrong message.
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
    for (const auto& c : kBadInputs) {
        std::vector<std::string> args;
        // Arguments and message get the same folder filled in, so a path quoted in the message
        // matches the one passed.
        for (auto& a : c.args) args.push_back(WithDir(a, dir.string()));
        ExpectRefused(dir, args, WithDir(c.message, dir.string()));
    }
    // remove_all deletes links themselves and does not follow them, so /dev/zero behind zero-link
    // and the looping pair are no trouble.
    std::filesystem::remove_all(dir);
}

/// The flags that take a value, as --help lists them: the kind of value
/// follows the flag after one space ("  --frames N"), a switch's text after
/// the column's padding ("  --trace      Print ...").
std::vector<std::string> FlagsWithAValue() {
    std::vector<std::string> flags;
    std::istringstream help(RunGame({"--help"}).out);
    for (std::string line; std::getline(help, line);) {
        // Keeps only lines with exactly two spaces before the dashes; headings and continuation
        // lines drop out.
        if (line.rfind("  --", 0) != 0) continue;
        // Starts at index 2 to step over the indent and finds the space that ends the flag's name.
        const auto end = line.find(' ', 2);
        // In "  --frames N" the space is at 10 and index 11 holds N, so substr(2, 8) gives
        // "--frames". In "  --trace      Print" the character after the space is another space, so
        // the switch is skipped. The size check covers a line that ends right after the flag.
        if (end != std::string::npos && end + 1 < line.size() && line[end + 1] != ' ')
            flags.push_back(line.substr(2, end - 2));
    }
    return flags;
}

/// The user's data folder pointed into `dir` while the test runs: a run that
/// fell back on the default store would make it there, not in the tester's home.
struct UserDataFolderIn {
    // Meaningful only when `had` is true.
    std::string before;
    // Tells an unset variable from one set to an empty string, which `before` alone could not.
    bool had;
    explicit UserDataFolderIn(const std::filesystem::path& dir) : had(std::getenv("XDG_DATA_HOME") != nullptr) {
        // The value is copied into a string before setenv, because the pointer from getenv may not
        // stay valid once the variable changes.
        if (had) before = std::getenv("XDG_DATA_HOME");
        ::setenv("XDG_DATA_HOME", (dir / "user-data").c_str(), 1);
    }
    // Runs on an early return from the test as well. A variable that was unset is unset again,
    // since setting it to "" would leave it defined for later tests.
    ~UserDataFolderIn() {
        if (had) ::setenv("XDG_DATA_HOME", before.c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
    }
};

TEST(CommandLine, AFlagWithoutItsValueIsRefused) {
    auto dir = TempDir("novalue");
    // Has to be a named object that lives until the test ends; a temporary would put the old value
    // back before the first run.
    const UserDataFolderIn userData(dir);
    const auto flags = FlagsWithAValue();
    // Guards the loop further down: if the layout of --help changed and no flag were recognised,
    // that loop would run zero times and pass.
    for (const char* known : {"--frames", "--prefs", "--data", "--scene", "--script", "--pref-int", "--network",
                              "--net-address", "--screenshot", "--without-scene", "--level"})
        EXPECT_NE(std::find(flags.begin(), flags.end(), known), flags.end()) << known << " is read from --help";
    // An empty value names no folder, file or number; a value left out takes
    // the next flag as its value (the run would make a folder "--headless").
    const struct {
        const char* name;
        const char* value;
        // The message from after the flag's name and colon; ExpectRefused puts "grumbold: " in
        // front.
        const char* why;
    } kMissing[] = {
        {"empty", "", "needs a value; an empty one names nothing"},
        {"left out", "--headless", "needs a value; \"--headless\" is the next flag"},
    };
    // Pairs each flag with both ways of missing a value. "--scene" with "" expects "grumbold:
    // --scene: needs a value; an empty one names nothing". For --frames, already on the good
    // command line, this also fixes that the missing value is reported and not the repetition.
    for (const auto& flag : flags)
        for (const auto& m : kMissing) {
            SCOPED_TRACE(flag + " " + m.name);
            ExpectRefused(dir, {flag, m.value}, flag + ": " + m.why);
        }
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, ANegativeNumberOrADashInsideAValueIsAValue) {
    auto dir = TempDir("dashes");
    const auto prefs = (dir / "prefs").string();
    // The counterpart to the refusals above: "s=--x" begins with its key, not with dashes, so it
    // must not be mistaken for a following flag.
    auto run = RunGame({"--headless", "--frames", "1", "--prefs", prefs, "--pref-int", "k=-1", "--pref-float",
                        "f=-2.5", "--pref-string", "s=--x"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A second process prints the entries, so they must have been saved by the first one and read
    // back from the folder.
    const auto printed = RunGame({"--print-prefs", "--prefs", prefs}).out;
    for (const char* entry : {"k = -1", "f = -2.5", "s = --x"})
        EXPECT_NE(printed.find(entry), std::string::npos) << entry << " in\n" << printed;
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, HelpNamesTheExitCodes) {
    auto run = RunGame({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // Looks for fragments anywhere in the text, so the order and layout of the help are free to
    // change but these wordings are not.
    for (const char* text : {"0 the run did what was asked", "2 a bad command line", "1 the run started and failed",
                             "simulated seconds headless (S x 60 frames)", "--verbose"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

TEST(CommandLine, AHeadlessRunWithoutALimitSaysOnceThatItRunsUntilStopped) {
    auto dir = TempDir("nolimit");
    // Killed after a moment: it would run for ever.
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s INT 3 " +
                      testing_support::ShellQuote(GRUMBOLD_BINARY) + " --headless --scene EngineCheck --prefs " +
                      testing_support::ShellQuote((dir / "p").string()) + " 2>" +
                      testing_support::ShellQuote((dir / "err").string()) + " >/dev/null";
    // The status is ignored on purpose: timeout reports its own code after stopping a command, and
    // only stderr matters here.
    std::system(cmd.c_str());
    auto err = testing_support::ReadFile(dir / "err");
    const std::string note = "neither --frames nor --seconds given: running until stopped";
    // Must come before the next check, where a missing note would give npos on both sides and
    // pass.
    ASSERT_NE(err.find(note), std::string::npos) << err;
    // First and last occurrence at the same position means the note is there exactly once.
    EXPECT_EQ(err.find(note), err.rfind(note));
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, WithoutAUserDataFolderTheGameAsksForPrefsAndMakesNothingWhereItStarted) {
    auto dir = TempDir("nohome");
    // Both variables are removed for the child alone. Changing into the temporary folder first
    // means that "err", and any store made in the working directory, lands where the test can see
    // it and clean up.
    std::string cmd = "cd " + testing_support::ShellQuote(dir.string()) +
                      " && env -u HOME -u XDG_DATA_HOME SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                      testing_support::ShellQuote(GRUMBOLD_BINARY) + " --headless --frames 2 2>err >/dev/null";
    const int status = std::system(cmd.c_str());
    // WEXITSTATUS has a meaning only for a process that exited normally, so this is asserted
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    auto err = testing_support::ReadFile(dir / "err");
    // The text stops at the open bracket, leaving the reason inside it unchecked.
    EXPECT_NE(err.find("grumbold: no user data folder for the store ("), std::string::npos) << err;
    EXPECT_NE(err.find("name one with --prefs DIR"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs")) << "no store in the working directory";
    std::filesystem::remove_all(dir);
}

}  // namespace
