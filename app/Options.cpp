/*
 * Turns the command line into engine::AppOptions, or into an exit code. ParseOptions registers
 * each flag through a small table that ties a check, which gives a reason for refusal or an empty
 * string, to a setter that writes the converted value into the options. Before the parser runs,
 * argv is scanned for switches written with a value, which the parser would accept. Parsing then
 * runs checks and setters, and what depends on several flags together is tested last: repeats,
 * conflicts, the preferences folder and the first scene. The setters rely on their check having
 * passed, so the two must agree on what they accept.
 */
#include "app/Options.h"

#include "app/FlagChecks.h"
#include "engine/app/ExitCode.h"
#include "engine/log/LogQuote.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <functional>

namespace grumbold {
namespace {

namespace checks = FlagChecks;
using Check = std::function<std::string(const std::string&)>;

// Longest runs the flags accept: a few months of game time.
constexpr double kMaxSeconds = 1e7;
// The same limit counted in frames of 1/60 s: 1e7 s x 60 = 600,000,000 frames.
constexpr std::int64_t kMaxFrames = static_cast<std::int64_t>(kMaxSeconds) * 60;

/// Every flag's value is first a value at all, then what the flag's own check asks.
CLI::Validator Checked(Check check) {
    // CLI11 takes an empty string from a validator as acceptance and any other text as the reason
    // for refusal. A null check is allowed: the value then only has to pass Given.
    return CLI::Validator(
        [check = std::move(check)](std::string& value) {
            auto why = checks::Given(value);
            return why.empty() && check ? check(value) : why;
        },
        "", "");
}

// Splits at the first '=', so "A=b=c" gives "A" and "b=c". Without an '=', find returns npos and
// npos + 1 wraps to 0, which puts the whole text in both halves; callers therefore run it only
// after the flag's own check.
std::pair<std::string, std::string> SplitKeyValue(const std::string& text) {
    auto eq = text.find('=');
    return {text.substr(0, eq), text.substr(eq + 1)};
}

/// The flags, one line each. A flag's value is checked by its validator, so
/// every refusal reads "--flag: reason"; the setter then only converts.
class FlagTable {
public:
    // Only a reference is kept, so the parser must outlive the table.
    explicit FlagTable(CLI::App& cli) : cli_(cli) {}

    void Switch(const std::string& name, bool& out, const std::string& help) {
        cli_.add_flag(name, out, help);
        // The name is also remembered here because SwitchGivenAValue looks only at this list; a
        // switch added straight to the parser would escape that test.
        switches_.push_back(name);
    }
    /// --help, a switch like the others ("--help,-h": its long name is checked).
    void HelpSwitch(const std::string& name, const std::string& help) {
        cli_.set_help_flag(name, help);
        // "--help,-h" is stored as "--help". With no comma, find returns npos and substr keeps the
        // whole name.
        switches_.push_back(name.substr(0, name.find(',')));
    }
    /// A switch is on when given and takes no value: the argument parser
    /// would read "--headless=5" or "--trace=no" as on (or off) without a word.
    std::string SwitchGivenAValue(int argc, char** argv) const {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // A bare "--" ends the flags, so later words are not flags even if they look like one.
            if (arg == "--") break;
            // The '=' is part of the prefix compared, so "--trace=no" is caught while plain
            // "--trace" passes, as does a longer flag that merely begins with the same letters.
            for (const auto& name : switches_)
                if (arg.rfind(name + "=", 0) == 0)
                    return name + ": takes no value; " + engine::LogQuote(arg.substr(name.size() + 1)) + " was given";
        }
        return "";
    }

    // Registers a flag with one value. Nothing is called here: the check and then the setter run
    // inside cli.parse, so whatever they capture by reference must still exist at that point.
    // TakeLast stops the parser from refusing a repeat itself; the setter sees the last value and
    // ParseOptions counts occurrences afterwards.
    void Value(const std::string& name, const std::string& kind, Check check, std::function<void(const std::string&)> set,
               const std::string& help) {
        // Every occurrence is checked; one given twice is refused below (but --prefs).
        auto* o = cli_.add_option_function<std::string>(name, std::move(set), help)
                      ->type_name(kind)
                      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        o->check(Checked(std::move(check)));
    }
    void Text(const std::string& name, const std::string& kind, std::string& out, Check check, const std::string& help) {
        // The reference to out is kept until parsing, so out must outlive it.
        Value(name, kind, std::move(check), [&out](const std::string& v) { out = v; }, help);
    }
    /// Repeatable: every occurrence is checked and handed to `add`.
    void Repeated(const std::string& name, const std::string& kind, Check check,
                  std::function<void(const std::string&)> add, const std::string& help) {
        // The parser collects the occurrences in a vector and calls back once; the loop hands them
        // on in command-line order. allow_extra_args(false) limits each occurrence to one value,
        // since a vector option would otherwise also swallow the words that follow it.
        cli_.add_option_function<std::vector<std::string>>(
                name, [add = std::move(add)](const std::vector<std::string>& all) {
                    for (auto& v : all) add(v);
                },
                help)
            ->type_name(kind)
            ->allow_extra_args(false)
            ->check(Checked(std::move(check)));
    }
    void Pairs(const std::string& name, const std::string& kind, std::vector<std::pair<std::string, std::string>>& out,
               const std::string& help) {
        // The check keeps its own copy of kind because it runs during parsing, after this method
        // has returned.
        Repeated(
            name, kind, [kind](const std::string& v) { return checks::KeyValue(v, kind); },
            [&out](const std::string& v) { out.push_back(SplitKeyValue(v)); }, help);
    }
    void Choice(const std::string& name, std::vector<std::string> choices, std::function<void(const std::string&)> set,
                const std::string& help) {
        // Builds "on|off" from {"on", "off"}; the text is both the value's shape in the help and
        // the list in the refusal.
        std::string list;
        for (auto& c : choices) list += (list.empty() ? "" : "|") + c;
        // The comparison is exact, so "On" is refused where "on" is a choice. The lambda copies
        // the choices and the list, as it outlives this call.
        Value(name, list,
              [choices, list](const std::string& v) {
                  for (auto& c : choices)
                      if (v == c) return std::string();
                  return engine::LogQuote(v) + " is not one of " + list;
              },
              std::move(set), help);
    }

private:
    CLI::App& cli_;
    std::vector<std::string> switches_;
};

const char* kFooter = R"(Exit codes: 0 the run did what was asked; 2 a bad command line (the message says which flag
and why; nothing ran); 1 the run started and failed (a screenshot not written, progress that could not be
saved, an error it cannot go on after).)";

}  // namespace

// The setters write into o while parsing goes on, so after a refusal o may already hold some of
// the values; use it only when -1 comes back.
int ParseOptions(int argc, char** argv, engine::AppOptions& o) {
    CLI::App cli{"Grumbold: a 2D physics truck-racing game"};
    cli.footer(kFooter);
    FlagTable flags(cli);
    flags.HelpSwitch("--help,-h", "List every flag and exit");

    flags.Switch("--headless", o.headless, "Run without a window or sound device, as fast as the CPU allows");
    // The setter dereferences ReadWhole's result without testing it, because the check has already
    // accepted the same text. The other numeric flags and --size follow the same pattern.
    flags.Value("--frames", "N", [](auto& v) { return checks::WholeIn(v, 0, kMaxFrames); },
                [&o](auto& v) { o.frames = *checks::ReadWhole(v); }, "Stop after N frames (headless a frame is 1/60 s)");
    flags.Value("--seconds", "S", [](auto& v) { return checks::RealIn(v, 0, kMaxSeconds); },
                [&o](auto& v) { o.seconds = *checks::ReadReal(v); },
                "Stop after S seconds: simulated seconds headless (S x 60 frames), real seconds in a window");
    flags.Value("--size", "WxH", checks::Size,
                [&o](auto& v) { std::tie(o.width, o.height) = *checks::ReadSize(v); },
                "Screen size in pixels, 16 to 8192 a side (default 1280x720; 720x1280 is portrait)");
    // Checked once every flag is read: --print-prefs only reads the folder.
    flags.Text("--prefs", "DIR", o.prefsDir, nullptr,
               "Folder of the preferences store, made if missing (default: the user's data folder); with "
               "--print-prefs it need only be readable");
    flags.Text("--data", "DIR", o.dataDir, checks::DataFolder,
               "Folder of the game's data files (default: data/ beside the program, or its installed share folder)");
    // The lower bound of 0 keeps the cast to an unsigned seed from changing the value.
    flags.Value("--seed", "N", [](auto& v) { return checks::WholeIn(v, 0, INT64_MAX); },
                [&o](auto& v) { o.seed = static_cast<std::uint64_t>(*checks::ReadWhole(v)); }, "Seed of the random numbers");
    flags.Value("--clock", "YYYY-MM-DDTHH:MM:SS", checks::Clock, [&o](auto& v) { o.clock = v; },
                "Wall clock at start (default: the machine's clock); it then advances with the game's clock");
    flags.Text("--scene", "NAME", o.scene, nullptr, "First scene to load (default PreSplash)");
    flags.Text("--script", "FILE", o.script, checks::ReadableFile, "Timed input events, one per line: at T VERB ARGS");
    flags.Switch("--trace", o.trace, "Print one line per event: trace FRAME KIND DETAILS");
    flags.Switch("--verbose", o.verbose, "Also print the information lines of the log, not only warnings and errors");
    flags.Pairs("--pref-int", "KEY=V", o.prefInts, "Set an integer store entry KEY=V before the run (repeatable)");
    flags.Pairs("--pref-float", "KEY=V", o.prefFloats, "Set a float store entry KEY=V before the run (repeatable)");
    flags.Pairs("--pref-string", "KEY=V", o.prefStrings, "Set a string store entry KEY=V before the run (repeatable)");
    flags.Switch("--print-prefs", o.printPrefs, "Print every store entry as key = value, sorted, and exit");
    flags.Repeated("--screenshot", "FRAME:FILE.png", checks::Screenshot,
                   [&o](auto& v) {
                       // Splits at the first colon, so "120:shots/a.png" gives frame 120 and
                       // "shots/a.png", and a file name may itself contain colons.
                       auto colon = v.find(':');
                       o.screenshots.push_back({*checks::ReadWhole(v.substr(0, colon)), v.substr(colon + 1)});
                   },
                   "Write frame FRAME as a PNG picture, also headless, at --size (repeatable)");
    // The check lets through only the two words, so anything that is not "on" here is "off".
    flags.Choice("--network", {"on", "off"}, [&o](auto& v) { o.network = v == "on"; },
                 "Whether the network is reachable (default: off headless, the system's answer in a window)");
    // The split at the first '=' leaves a URL with '=' in its query whole.
    flags.Repeated("--net-address", "NAME=URL", checks::NetAddress,
                   [&o](const std::string& v) { o.netAddresses.push_back(SplitKeyValue(v)); },
                   "Set a service address NAME=URL, an http:// or https:// address (repeatable; names: those of "
                   "data/NetAddresses.json)");

    flags.Value("--level", "P:L", checks::Level, [&o](auto& v) { o.level = v; },
                "Race level: pack 1-5, level 1-12, stored as the active level; without --scene the run starts "
                "in its race scene");
    flags.Switch("--autopilot", o.autopilot,
                 "A simple driver drives the player's car in any race (forward, level in the air, turbo)");
    flags.Repeated("--without-scene", "NAME", nullptr,
                   [&o](auto& v) { o.withoutScenes.push_back(v); },
                   "Leave scene NAME out of the build for this run, as a build without it would (repeatable; a name "
                   "the build does not have changes nothing)");

    flags.Switch("--timing", o.timing,
                 "Print on stderr the renderer, frames a second and CPU a frame (every second in a window, and "
                 "at the end) and when each scene's first frame came after exec");

    // Has to come before cli.parse, which would take "--headless=5" as a plain switch. It also
    // means that such a mistake is reported even when --help is given too.
    if (auto why = flags.SwitchGivenAValue(argc, argv); !why.empty()) return engine::BadUsage(why);
    try {
        // CallForHelp derives from ParseError, so its handler must stay first; otherwise asking
        // for help would end as a bad command line.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return engine::BadUsage(e.what());
    }
    // Which of two values was meant is not for the game to guess. --prefs is
    // the exception: a later one stands in for an earlier, as callers that
    // add a folder of their own to a fixed command line rely on.
    for (const char* single : {"--frames", "--seconds", "--size", "--data", "--seed", "--clock", "--scene", "--script",
                               "--network", "--level"})
        if (cli.count(single) > 1) return engine::BadUsage(std::string(single) + ": given more than once");
    if (cli.count("--frames") && cli.count("--seconds"))
        return engine::BadUsage("--frames: not with --seconds; a run stops after one of them");
    // This waits until after parsing because the test depends on --print-prefs, which may come
    // after --prefs on the command line.
    if (!o.prefsDir.empty()) {
        const auto why = o.printPrefs ? checks::ReadableFolder(o.prefsDir) : checks::WritableFolder(o.prefsDir);
        if (!why.empty()) return engine::BadUsage("--prefs: " + why);
    }
    // Counts the flag instead of looking at o.scene, so an explicit --scene wins over the race
    // scene whatever o.scene held on entry.
    if (!o.level.empty() && cli.count("--scene") == 0) o.scene = "LevelStart";
    return -1;
}

}  // namespace grumbold
