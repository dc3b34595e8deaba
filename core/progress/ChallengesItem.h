#pragma once
// The kinds of a challenge: what it pays and what it counts. The challenge
// screen's item owns these; the progress stores them by name.
#include "core/xml/Record.h"

struct ChallengesItem {
    enum class RewardType { Coin = 0, Fuel = 1, Spin = 2 };
    enum class MissionType { Coins = 0, Flips = 1, Cubki = 2, Kills = 3 };

    friend const XML::EnumTable<RewardType>& XmlEnum(RewardType) {
        static const XML::EnumTable<RewardType> t{
            "RewardType", {{RewardType::Coin, "Coin"}, {RewardType::Fuel, "Fuel"}, {RewardType::Spin, "Spin"}}};
        return t;
    }
    friend const XML::EnumTable<MissionType>& XmlEnum(MissionType) {
        static const XML::EnumTable<MissionType> t{"MissionType",
                                                   {{MissionType::Coins, "Coins"},
                                                    {MissionType::Flips, "Flips"},
                                                    {MissionType::Cubki, "Cubki"},
                                                    {MissionType::Kills, "Kills"}}};
        return t;
    }
};
