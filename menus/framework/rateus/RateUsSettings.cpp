/*
 * Loads the rate window's texts and links on first use and keeps them for later calls. Fields maps
 * the data file's names to the members.
 */
#include "menus/framework/rateus/RateUsSettings.h"

#include "core/config/Config.h"

#include <memory>

namespace {
// A function-local static is built on first use, so it is ready however early another file asks.
std::unique_ptr<RateUsSettings>& Slot() {
    static std::unique_ptr<RateUsSettings> slot;
    return slot;
}
}  // namespace

const XML::Record<RateUsSettings>& RateUsSettings::Fields() {
    static const XML::Record<RateUsSettings> t{"RateUsSettings", {
        {"title", &RateUsSettings::title}, {"message", &RateUsSettings::message}, {"rate", &RateUsSettings::rate},
        {"later", &RateUsSettings::later}, {"no", &RateUsSettings::no},
        {"url_android", &RateUsSettings::url_android}, {"url_ios", &RateUsSettings::url_ios},
    }};
    return t;
}

const RateUsSettings& RateUsSettings::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RateUsSettings>(Config::LoadRelease<RateUsSettings>(kAssetName));
    return *slot;
}

// References obtained from instance() dangle after this; the next instance() call loads the record
// again.
void RateUsSettings::Reset() { Slot().reset(); }
