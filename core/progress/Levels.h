#pragma once
// The open and won levels: five packs (locations) of twelve levels, addressed
// by pack 1..5 and level 1..12. Level 9 of a pack is its boss, 10..12 are
// bonus levels, pack 5 is the tournament.
#include "core/xml/Record.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace progress {

struct LevelInfo {
    bool isOpen = false;
    bool isComplete = false;
    bool isMissionWin = false;  ///< the level's star
    bool isFirstPlace = false;  ///< the level's cup
    bool isMissionAnimated = false;
    bool isFirstPlaceAnimated = false;
    bool backgroundAnimed = false;

    static const XML::Record<LevelInfo>& Fields();
};

struct PackInfo {
    static constexpr int kSlots = 14;  ///< levels 1..12 use slots 1..12

    bool isOpen = false;
    bool packAnimed = false;
    std::vector<std::optional<LevelInfo>> level = std::vector<std::optional<LevelInfo>>(kSlots);

    /// Brings `level` to 14 slots and saves the levels record when it had to.
    void CheckUpdate();
    /// Slot i, filled with a closed level when empty. An index outside the
    /// slots (a damaged store, a bad caller) is logged and gets a detached
    /// record that nothing keeps.
    LevelInfo& Level(int i);
    /// The active level of the progress.
    LevelInfo& Level();

    static const XML::Record<PackInfo>& Fields();

private:
    LevelInfo outside_;
};

struct Levels {
    static constexpr int kSlots = 6;  ///< packs 1..5 use slots 1..5

    bool isTurnire = false;
    std::uint8_t activePack = 1;   ///< 1..5
    std::uint8_t activeLevel = 1;  ///< 1..12
    int totalStarts = 0;
    int animatedCups = 0;
    std::vector<std::optional<PackInfo>> pack = std::vector<std::optional<PackInfo>>(kSlots);

    /// Brings `pack` to 6 slots and saves the levels record when it had to.
    void CheckUpdate();
    /// Slot p, filled with a closed pack when empty; pack 1 is opened on
    /// every access. Outside the slots: logged, a detached record.
    PackInfo& Pack(int p);
    PackInfo& Pack() { return Pack(activePack); }

    /// The last open pack among packs 1..4.
    std::uint8_t GetLastAvailablePack();
    /// The last open level among levels 1..9 of the pack (level 1 counts as open).
    std::uint8_t GetLastAvailableLevelInPack(int pack);
    /// The pair the two above give; the caller stores it.
    void SetActiveLastAvailable(std::uint8_t& pack, std::uint8_t& level);
    /// The displayed number (pack - 1) * 9 + level of the furthest open level:
    /// the last open pack among packs 1..5 (scanned from 1 while open), and in
    /// it the last open level among levels 1..9.
    int LastAvailableLevelNumber();

    static const XML::Record<Levels>& Fields();

private:
    PackInfo outside_;
};

}  // namespace progress
