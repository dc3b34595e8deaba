#pragma once
#include "core/data/LoadReport.h"
#include "core/xml/Record.h"
#include "menus/rewards/fortune/FortuneSector.h"

#include <cstddef>
#include <vector>

/// The wheel of fortune's design data, the data file "FortuneSettings": the
/// sectors in wheel order (what each pays and its weight in the draw) and
/// the price of a spin paid with coins. The window reads it when it is built.
struct FortuneSettings {
    static constexpr const char* kAssetName = "FortuneSettings";
    /// The wheel's art is drawn for this many sectors.
    static constexpr std::size_t kMinSectors = 4, kMaxSectors = 12;
    static constexpr int kMaxWeight = 255;
    /// The most a sector pays (coins, fuel or percent off) and a spin costs:
    /// forty times the dearest shipped sector, short of what the wheel's
    /// owed prize may hold.
    static constexpr int kMaxAmount = 100000;

    struct Sector {
        FortuneSector::SectorType sectorType = FortuneSector::SectorType::Coins;
        int amount = 0;
        int weight = 0;  ///< 0 to kMaxWeight; 0 is never drawn

        static const XML::Record<Sector>& Fields();
        bool operator==(const Sector&) const = default;
    };

    int pTicketPrice = 500;
    std::vector<Sector> sectors;

    /// The shipped file, a value it cannot give taken from the game's
    /// built-in copy; that copy when the file is missing or unreadable.
    static FortuneSettings Load();

    /// Holds the price to 1..kMaxAmount, amounts to 0..kMaxAmount and weights
    /// to 0..kMaxWeight, a value outside taking the same value of `shipped`
    /// (the same sector's), or without it its range's end; given `shipped`,
    /// replaces a sector list of a count the art does not have, or with no
    /// weight at all, by the shipped one.
    static void CheckLoaded(FortuneSettings& settings, SerializableClasses::LoadReport& report,
                            const FortuneSettings* shipped = nullptr);

    static const XML::Record<FortuneSettings>& Fields();
    bool operator==(const FortuneSettings&) const = default;
};
