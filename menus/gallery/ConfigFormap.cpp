#include "menus/gallery/ConfigFormap.h"

#include "core/config/Config.h"

#include <memory>

namespace {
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
    auto& c = config.currency;
    const struct {
        const char* name;
        int* value;
    } values[] = {
        {"TimeFuelInSeconds", &c.TimeFuelInSeconds}, {"CollReclamToTimerFuel", &c.CollReclamToTimerFuel},
        {"CollFuelZaREclamu", &c.CollFuelZaREclamu}, {"TimeCoinInSeconds", &c.TimeCoinInSeconds},
        {"CollReclamToTimerCoin", &c.CollReclamToTimerCoin}, {"CollCoinZaREclamu", &c.CollCoinZaREclamu},
    };
    for (const auto& v : values) {
        if (*v.value >= 0) continue;
        report.push_back(std::string("currency/") + v.name + " is negative; read as 0");
        *v.value = 0;
    }
}

const ConfigFormap& ConfigFormap::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ConfigFormap>(Config::LoadRelease<ConfigFormap>(kAssetName));
    return *slot;
}

void ConfigFormap::Reset() { Slot().reset(); }
