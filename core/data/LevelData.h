#pragma once
#include "core/data/LoadReport.h"
#include "core/xml/Record.h"

#include <string>
#include <vector>

namespace SerializableClasses {

/// One level of a pack: its race scene, mission, rivals and reward.
struct LevelData {
    enum class Mission { Coins = 0, Kills = 1, Flips = 2, Time = 3, KillBoss = 4, Demolisher = 5, Place = 6, Ram = 7,
                         Obstacles = 8 };

    /// One rival of the `enemies` text: its kind (the template is
    /// "Car_Enemy_<pack>_<kind>") and its difficulty, 1 to 3.
    struct Enemy {
        char kind = 0;
        int difficulty = 1;
        bool operator==(const Enemy&) const = default;
    };

    int baseLevel = 0;
    int difficulty = 0;
    Mission mission = Mission::Coins;
    float target = 0;
    float reward = 0;
    std::string enemies;
    float enemies_delta = 0;

    LevelData() = default;
    LevelData(int baseLevel, int difficulty, Mission mission, float target, float reward, std::string enemies,
              float enemies_delta);

    /// The rivals of `enemies`, in order. Entries that do not name a kind and
    /// a difficulty digit are left out; a load has already reported them.
    std::vector<Enemy> Enemies() const;

    /// Where a level's numbers make sense: a base level names a race scene
    /// "<pack>_<base level>"; a target (a count, seconds, a place) is one a
    /// race can reach; a reward (coins, taken whole) is above 0 and at most
    /// about twenty times the dearest shipped level's; rivals stand at most
    /// this far apart at the start, well within the shortest track.
    static constexpr int kMaxBaseLevel = 99;
    static constexpr float kMaxTarget = 10000;
    static constexpr float kMaxReward = 25000;
    static constexpr float kMaxEnemiesDelta = 100;
    static constexpr float kDefaultEnemiesDelta = 10;

    /// Mends what the rest of the game cannot cope with, each with a report
    /// line: rewrites `enemies` in its plain form ("a:1,b:2") without
    /// malformed entries (difficulties clamped to 1..3), and holds the base
    /// level to 1..kMaxBaseLevel, the difficulty to 0..3, the reward to
    /// 1..kMaxReward, the target to 1..kMaxTarget (0 too for a demolition
    /// race, which reads none) and the rivals' spacing to 0..kMaxEnemiesDelta.
    /// A value outside takes the same value of `shipped` (the shipped record
    /// of the same level), or without it its range's end (the spacing
    /// kDefaultEnemiesDelta).
    static void CheckLoaded(LevelData& level, LoadReport& report, const std::string& where,
                            const LevelData* shipped = nullptr);

    static const XML::Record<LevelData>& Fields();
    bool operator==(const LevelData&) const = default;

    friend const XML::EnumTable<Mission>& XmlEnum(Mission);
};

const char* MissionName(LevelData::Mission mission);

/// Parses an `enemies` text: entries separated by ","; each is a kind
/// character, one separator character that is not read, and a difficulty
/// digit. Surrounding spaces are ignored. Malformed entries are skipped and
/// described in `problems` (when given); difficulties outside 1..3 are clamped.
std::vector<LevelData::Enemy> ParseEnemies(const std::string& text, LoadReport* problems = nullptr);
/// The canonical text of a rival list ("a:1,b:2").
std::string FormatEnemies(const std::vector<LevelData::Enemy>& enemies);

}  // namespace SerializableClasses
