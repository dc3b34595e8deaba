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
    /// The most a sector pays (coins, fuel or percent off) and a spin costs.
    static constexpr int kMaxAmount = 10000000;

    struct Sector {
        FortuneSector::SectorType sectorType = FortuneSector::SectorType::Coins;
        int amount = 0;
        int weight = 0;  ///< 0 to kMaxWeight; 0 is never drawn

        static const XML::Record<Sector>& Fields();
    };

    int pTicketPrice = 500;
    std::vector<Sector> sectors;

    /// The shipped file, mended where it cannot be used; the built-in list
    /// (logged) when it is missing, unreadable or its sectors are unusable.
    static FortuneSettings Load();
    /// The wheel a player gets when the data file cannot be used.
    static FortuneSettings Defaults();

    /// Holds amounts and the price to 0..kMaxAmount (a negative price reads
    /// as the default) and weights to 0..kMaxWeight, and replaces a sector list of a
    /// count the art does not have, or with no weight at all, by the built-in one.
    static void CheckLoaded(FortuneSettings& settings, SerializableClasses::LoadReport& report);

    static const XML::Record<FortuneSettings>& Fields();
};
