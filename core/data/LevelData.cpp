/*
 * Defines one level's record, the text form of its rivals and the check run on it after loading.
 * ParseEnemies turns the text into a list and FormatEnemies writes it back in plain form;
 * CheckLoaded runs one after the other, so the stored text then parses without complaint.
 * Enemies() parses that text anew on each call, so the string stays the single source for the
 * rivals.
 */
#include "core/data/LevelData.h"
#include "engine/log/LogQuote.h"

#include "engine/resources/DataRange.h"

#include <algorithm>
#include <cctype>

namespace SerializableClasses {

LevelData::LevelData(int baseLevel_, int difficulty_, Mission mission_, float target_, float reward_,
                     std::string enemies_, float enemiesDelta)
    : baseLevel(baseLevel_),
      difficulty(difficulty_),
      mission(mission_),
      target(target_),
      reward(reward_),
      enemies(std::move(enemies_)),
      enemies_delta(enemiesDelta) {}

// The argument's value is ignored; its type alone selects this overload, and so the table.
const XML::EnumTable<LevelData::Mission>& XmlEnum(LevelData::Mission) {
    using M = LevelData::Mission;
    static const XML::EnumTable<M> table{"Mission", {
        {M::Coins, "Coins"}, {M::Kills, "Kills"}, {M::Flips, "Flips"}, {M::Time, "Time"}, {M::KillBoss, "KillBoss"},
        {M::Demolisher, "Demolisher"}, {M::Place, "Place"}, {M::Ram, "Ram"}, {M::Obstacles, "Obstacles"},
    }};
    return table;
}

// Gives an empty string, not null, for a value that is missing from the table, such as an
// out-of-range number cast to Mission.
const char* MissionName(LevelData::Mission mission) {
    const char* name = XmlEnum(mission).NameOf(mission);
    return name ? name : "";
}

const XML::Record<LevelData>& LevelData::Fields() {
    static const XML::Record<LevelData> table{"SerializableClasses+LevelData", {
        {"baseLevel", &LevelData::baseLevel},
        {"difficulty", &LevelData::difficulty},
        {"mission", &LevelData::mission},
        {"target", &LevelData::target},
        {"reward", &LevelData::reward},
        {"enemies", &LevelData::enemies},
        {"enemies_delta", &LevelData::enemies_delta},
    }};
    return table;
}

// "a:1, b-7" gives kind a with difficulty 1 and kind b with difficulty 3: the space is trimmed,
// the separator goes unread, and 7 is clamped and reported.
std::vector<LevelData::Enemy> ParseEnemies(const std::string& text, LoadReport* problems) {
    // Takes an unsigned char because std::isspace is undefined for negative values, which a plain
    // char may hold.
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    std::vector<LevelData::Enemy> out;
    // A blank text means no rivals and is no problem; without this return it would be reported as
    // one empty entry.
    if (std::all_of(text.begin(), text.end(), space)) return out;
    // Starts with one entry so that back() is valid for the first character. A trailing comma
    // opens another, so "a:1," reports an empty entry 1.
    std::vector<std::string> entries{""};
    for (char c : text) {
        if (c == ',') entries.emplace_back();
        else entries.back() += c;
    }
    auto problem = [&](const std::string& what) {
        if (problems) problems->push_back(what);
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string entry = entries[i];
        while (!entry.empty() && space(entry.back())) entry.pop_back();
        while (!entry.empty() && space(entry.front())) entry.erase(0, 1);
        if (entry.empty()) {
            problem("rival entry " + std::to_string(i) + " is empty; left out");
            continue;
        }
        const unsigned char kind = static_cast<unsigned char>(entry[0]);
        // The length is tested first, as entry[2] is read both here and below.
        if (entry.size() < 3 || !std::isalnum(kind) || !std::isdigit(static_cast<unsigned char>(entry[2]))) {
            problem("rival entry \"" + entry + "\" is not a kind, a separator and a difficulty digit; left out");
            continue;
        }
        int d = entry[2] - '0';
        // Extra characters are reported but do not cost the rival: "a:12" is read as difficulty 1,
        // and "a:0" is raised to 1.
        if (d < 1 || d > 3 || entry.size() > 3) {
            d = std::clamp(d, 1, 3);
            problem("rival entry " + engine::LogQuote(entry) + " read as difficulty " + std::to_string(d));
        }
        out.push_back({static_cast<char>(kind), d});
    }
    return out;
}

// Each difficulty must be a single digit, since it is written as one character; ParseEnemies
// yields only 1 to 3.
std::string FormatEnemies(const std::vector<LevelData::Enemy>& enemies) {
    std::string out;
    for (const auto& e : enemies) {
        if (!out.empty()) out += ',';
        out += e.kind;
        out += ':';
        out += static_cast<char>('0' + e.difficulty);
    }
    return out;
}

std::vector<LevelData::Enemy> LevelData::Enemies() const { return ParseEnemies(enemies); }

void LevelData::CheckLoaded(LevelData& level, LoadReport& report, const std::string& where, const LevelData* shipped) {
    const LevelData& o = shipped ? *shipped : level;  // without one, a value is held to its range's end
    // Collected apart so that each line can be given the level's name before it joins `report`.
    LoadReport problems;
    auto parsed = ParseEnemies(level.enemies, &problems);
    for (auto& p : problems) report.push_back(where + ": " + p);
    // Whoever reads the text itself finds kind and digit at characters 0 and 2.
    level.enemies = FormatEnemies(parsed);
    const std::string at = where + ": ";
    engine::HoldToRange(at + "baseLevel", level.baseLevel, 1, kMaxBaseLevel, report, &o.baseLevel);
    // Only 1 and 2 take level objects away; any other value keeps them all.
    engine::HoldToRange(at + "difficulty", level.difficulty, 0, 3, report, &o.difficulty);
    engine::HoldToRange(at + "reward", level.reward, 1.0f, kMaxReward, report, &o.reward);
    // A goal of 0 is met at the start; a demolition race reads none.
    const float leastTarget = level.mission == Mission::Demolisher ? 0.0f : 1.0f;
    // A target of 0 stays for Demolisher but is out of range for Kills. The bound follows the
    // mission as loaded, which this check does not alter.
    engine::HoldToRange(at + "target", level.target, leastTarget, kMaxTarget, report, &o.target);
    // Without a shipped record a spacing of 200 becomes 10, not the range's end of 100.
    engine::HoldToRange(at + "enemies_delta", level.enemies_delta, 0.0f, kMaxEnemiesDelta, report,
                        shipped ? &o.enemies_delta : &kDefaultEnemiesDelta);
}

}  // namespace SerializableClasses
