#pragma once
#include "core/data/LoadReport.h"
#include "core/xml/Record.h"

/// The rewarded coin and fuel videos' tuning: the data file "ConfigForMap",
/// read once. A missing file gives every value 0.
struct ConfigFormap {
    static constexpr const char* kAssetName = "ConfigForMap";

    struct Currency {
        int TimeFuelInSeconds = 0;      ///< fuel video cool-down
        int CollReclamToTimerFuel = 0;  ///< fuel videos that start the cool-down
        int CollFuelZaREclamu = 0;      ///< fuel one video pays
        int TimeCoinInSeconds = 0;      ///< coin video cool-down
        int CollReclamToTimerCoin = 0;  ///< coin videos that start the cool-down
        int CollCoinZaREclamu = 0;      ///< coins per tier one video pays

        static const XML::Record<Currency>& Fields();
    };

    Currency currency;

    /// The loaded record; every value 0 (logged) when the file is missing or unreadable.
    static const ConfigFormap& instance();
    /// Forgets the loaded record (tests, a new data folder).
    static void Reset();

    /// Holds every value to what the map can use (the table in
    /// ConfigFormap.cpp): a negative payout would take coins or fuel, a
    /// negative wait would never end.
    static void CheckLoaded(ConfigFormap& config, SerializableClasses::LoadReport& report);

    static const XML::Record<ConfigFormap>& Fields();
};
