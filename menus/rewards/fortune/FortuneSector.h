#pragma once
#include "core/xml/Record.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

#include <vector>

/// One sector of the wheel of fortune, on the sector's graphic: what it pays
/// and the highlight shown while it is the last sector won.
class FortuneSector : public engine::Component {
public:
    enum class SectorType { Coins = 0, Fuel = 1, Discount = 2 };

    /// Element 0: the sector's highlight.
    std::vector<engine::Handle<engine::Object>> imageToActivate = std::vector<engine::Handle<engine::Object>>(1);
    SectorType sectorType = SectorType::Coins;
    /// The coins or fuel units paid.
    int amount = 0;

    friend const XML::EnumTable<SectorType>& XmlEnum(SectorType) {
        static const XML::EnumTable<SectorType> t{
            "SectorType",
            {{SectorType::Coins, "Coins"}, {SectorType::Fuel, "Fuel"}, {SectorType::Discount, "Discount"}}};
        return t;
    }
};
