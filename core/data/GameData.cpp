/*
 * Holds the level table: looks a level up by its pack and level numbers and checks the whole table
 * after loading. Both numbers count from 1, in Find as in the report lines, while the vectors
 * count from 0. CheckLoaded leaves the table's shape alone, so Find tests its bounds against the
 * actual sizes.
 */
#include "core/data/GameData.h"

#include "engine/log/Log.h"

namespace SerializableClasses {

const XML::Record<PackData>& PackData::Fields() {
    static const XML::Record<PackData> table{"SerializableClasses+PackData", {{"levels", &PackData::levels}}};
    return table;
}

const XML::Record<GameData>& GameData::Fields() {
    static const XML::Record<GameData> table{"SerializableClasses+GameData", {{"packs", &GameData::packs}}};
    return table;
}

// Pack 2, level 12 is packs[1].levels[11]. The pointer leads into this object's vectors and
// dangles once they are resized or destroyed.
const LevelData* GameData::Find(int pack, int level) const {
    if (pack >= 1 && pack <= static_cast<int>(packs.size())) {
        const auto& levels = packs[static_cast<std::size_t>(pack - 1)].levels;
        if (level >= 1 && level <= static_cast<int>(levels.size())) return &levels[static_cast<std::size_t>(level - 1)];
    }
    engine::Log::Error("LevelData has no level " + std::to_string(level) + " in pack " + std::to_string(pack));
    return nullptr;
}

void GameData::CheckLoaded(GameData& data, LoadReport& report, const GameData* shipped) {
    // A wrong count is only reported; no pack is added or dropped, and extra ones are checked like
    // the rest.
    if (data.packs.size() != kPacks)
        report.push_back("holds " + std::to_string(data.packs.size()) + " packs, not " + std::to_string(kPacks));
    for (std::size_t p = 0; p < data.packs.size(); ++p) {
        auto& levels = data.packs[p].levels;
        const std::string pack = "pack " + std::to_string(p + 1);
        if (levels.size() != kLevelsPerPack)
            report.push_back(pack + " holds " + std::to_string(levels.size()) + " levels, not " +
                             std::to_string(kLevelsPerPack));
        // Null when the shipped table lacks this pack; its levels are then checked without a
        // counterpart.
        const auto* same = shipped && p < shipped->packs.size() ? &shipped->packs[p].levels : nullptr;
        for (std::size_t l = 0; l < levels.size(); ++l)
            LevelData::CheckLoaded(levels[l], report, pack + " level " + std::to_string(l + 1),
                                   same && l < same->size() ? &(*same)[l] : nullptr);
    }
}

}  // namespace SerializableClasses
