/*
 * Holds the level tree and answers which pack and level are the furthest open. Access goes through
 * Pack and Level, which first bring the slot vector to full length and then fill an empty slot, so
 * even a query can change the tree. Length repairs are saved through the ProgressManager, while a
 * slot filled on access is not saved here.
 */
#include "core/progress/Levels.h"

#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"

namespace progress {

const XML::Record<LevelInfo>& LevelInfo::Fields() {
    static const XML::Record<LevelInfo> table{"ProgressManager+LevelInfo", {
        {"isOpen", &LevelInfo::isOpen},
        {"isComplete", &LevelInfo::isComplete},
        {"isMissionWin", &LevelInfo::isMissionWin},
        {"isFirstPlace", &LevelInfo::isFirstPlace},
        {"isMissionAnimated", &LevelInfo::isMissionAnimated},
        {"isFirstPlaceAnimated", &LevelInfo::isFirstPlaceAnimated},
        {"backgroundAnimed", &LevelInfo::backgroundAnimed},
    }};
    return table;
}

const XML::Record<PackInfo>& PackInfo::Fields() {
    static const XML::Record<PackInfo> table{"ProgressManager+PackInfo", {
        {"isOpen", &PackInfo::isOpen},
        {"packAnimed", &PackInfo::packAnimed},
        {"level", &PackInfo::level},
    }};
    return table;
}

const XML::Record<Levels>& Levels::Fields() {
    static const XML::Record<Levels> table{"ProgressManager+Levels", {
        {"isTurnire", &Levels::isTurnire},
        {"activePack", &Levels::activePack},
        {"activeLevel", &Levels::activeLevel},
        {"totalStarts", &Levels::totalStarts},
        {"animatedCups", &Levels::animatedCups},
        {"pack", &Levels::pack},
    }};
    return table;
}

void PackInfo::CheckUpdate() {
    if (level.size() == kSlots) return;
    // Resizing can move the slots, so a LevelInfo reference taken earlier may no longer be valid.
    level.resize(kSlots);
    ProgressManager::instance().SaveField("p_levels");
}

LevelInfo& PackInfo::Level(int i) {
    CheckUpdate();
    if (i < 0 || i >= kSlots) {
        engine::Log::Error("progress: level " + std::to_string(i) + " does not exist");
        // Reset on each bad index, so values written through an earlier detached record do not
        // carry over.
        outside_ = LevelInfo{};
        return outside_;
    }
    auto& slot = level[static_cast<std::size_t>(i)];
    if (!slot) slot.emplace();
    return *slot;
}

// The index comes from the store's active level, whichever pack this is called on.
LevelInfo& PackInfo::Level() { return Level(ProgressManager::instance().levels().activeLevel); }

void Levels::CheckUpdate() {
    if (pack.size() == kSlots) return;
    pack.resize(kSlots);
    ProgressManager::instance().SaveField("p_levels");
}

PackInfo& Levels::Pack(int p) {
    CheckUpdate();
    if (p < 0 || p >= kSlots) {
        engine::Log::Error("progress: pack " + std::to_string(p) + " does not exist");
        outside_ = PackInfo{};
        return outside_;
    }
    auto& slot = pack[static_cast<std::size_t>(p)];
    if (!slot) slot.emplace();
    // Done on access, so a record that holds pack 1 as closed still reads as open.
    if (p == 1) slot->isOpen = true;
    return *slot;
}

std::uint8_t Levels::GetLastAvailablePack() {
    // Stops at the first closed pack: with pack 2 closed and pack 3 open the answer is 1.
    for (int p = 2; p <= 4; ++p)
        if (!Pack(p).isOpen) return static_cast<std::uint8_t>(p - 1);
    return 4;
}

std::uint8_t Levels::GetLastAvailableLevelInPack(int p) {
    // The first gap ends the search here too, and levels 10..12 are not looked at.
    for (int l = 2; l <= 9; ++l)
        if (!Pack(p).Level(l).isOpen) return static_cast<std::uint8_t>(l - 1);
    return 9;
}

void Levels::SetActiveLastAvailable(std::uint8_t& p, std::uint8_t& l) {
    // The pack must be set first, because the level search reads it.
    p = GetLastAvailablePack();
    l = GetLastAvailableLevelInPack(p);
}

int Levels::LastAvailableLevelNumber() {
    int last = 1;
    for (int p = 2; p <= 5 && Pack(p).isOpen; ++p) last = p;
    // With packs 1..3 open and level 4 the last open one in pack 3, this is (3 - 1) * 9 + 4 = 22.
    return (last - 1) * 9 + GetLastAvailableLevelInPack(last);
}

}  // namespace progress
