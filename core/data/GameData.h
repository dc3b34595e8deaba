#pragma once
#include "core/data/LevelData.h"

#include <vector>

namespace SerializableClasses {

/// The levels of one location ("pack"): entry l - 1 is level l.
struct PackData {
    std::vector<LevelData> levels;

    static const XML::Record<PackData>& Fields();
    bool operator==(const PackData&) const = default;
};

/// The level table, the data file "LevelData": entry p - 1 is pack p.
struct GameData {
    static constexpr int kPacks = 5;
    static constexpr int kLevelsPerPack = 12;

    std::vector<PackData> packs;

    /// The record of pack 1..5, level 1..12, or nullptr (with a log line) when
    /// the table has no such entry.
    const LevelData* Find(int pack, int level) const;

    /// Checks every level (LevelData::CheckLoaded, against the same level of
    /// `shipped`) and reports a table that does not hold five packs of twelve
    /// levels.
    static void CheckLoaded(GameData& data, LoadReport& report, const GameData* shipped = nullptr);

    static const XML::Record<GameData>& Fields();
    bool operator==(const GameData&) const = default;
};

}  // namespace SerializableClasses
