/*
 * Loads the map's video reward tuning on first use and keeps it in one slot shared by `instance`
 * and `Reset`. The two `Fields` tables tie names to members, and `CheckLoaded` gives the same
 * names their ranges, so a new value needs a row in both places.
 */
#include "menus/gallery/ConfigFormap.h"

#include "core/config/Config.h"
#include "engine/resources/DataRange.h"

#include <memory>

namespace {
// A function-local static is built on first call, so other static initialisers can use it.
std::unique_ptr<ConfigFormap>& Slot() {
    static std::unique_ptr<ConfigFormap> slot;
    return slot;
}
}  // namespace

const XML::Record<ConfigFormap::Currency>& ConfigFormap::Currency::Fields() {
    static const XML::Record<Currency> t{"ConfigFormap+Currency", {
        {"TimeFuelInSeconds", &Currency::TimeFuelInSeconds},
        {"CollReclamToTimerFuel", &Currency::CollReclamToTimerFuel},
        {"CollFuelZaREclamu", &Currency::CollFuelZaREclamu},
        {"TimeCoinInSeconds", &Currency::TimeCoinInSeconds},
        {"CollReclamToTimerCoin", &Currency::CollReclamToTimerCoin},
        {"CollCoinZaREclamu", &Currency::CollCoinZaREclamu},
    }};
    return t;
}

const XML::Record<ConfigFormap>& ConfigFormap::Fields() {
    static const XML::Record<ConfigFormap> t{"ConfigFormap", {{"currency", &ConfigFormap::currency}}};
    return t;
}

void ConfigFormap::CheckLoaded(ConfigFormap& config, SerializableClasses::LoadReport& report) {
    // The map's video rewards: a timer of up to a day, up to a hundred videos
    // a timer, and what one pays.
    auto& c = config.currency;
    engine::HoldToRanges<int>({
        {"currency/TimeFuelInSeconds", c.TimeFuelInSeconds, 0, 24 * 3600},
        {"currency/CollReclamToTimerFuel", c.CollReclamToTimerFuel, 0, 100},
        {"currency/CollFuelZaREclamu", c.CollFuelZaREclamu, 0, 100000},
        {"currency/TimeCoinInSeconds", c.TimeCoinInSeconds, 0, 24 * 3600},
        {"currency/CollReclamToTimerCoin", c.CollReclamToTimerCoin, 0, 100},
        {"currency/CollCoinZaREclamu", c.CollCoinZaREclamu, 0, 10000000},
    }, report);
}

const ConfigFormap& ConfigFormap::instance() {
    auto& slot = Slot();
    // Whatever the load gave, defaults included, is kept until Reset; there is no second try
    // before that.
    if (!slot) slot = std::make_unique<ConfigFormap>(Config::LoadRelease<ConfigFormap>(kAssetName));
    return *slot;
}

// Destroys the record, so a reference obtained from `instance` earlier must not be used
// afterwards.
void ConfigFormap::Reset() { Slot().reset(); }
