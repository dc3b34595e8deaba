/*
 * Holds one settings record for the whole process in a slot that starts empty. The first Instance
 * call loads the data file into it, and later calls return the same record. Reset empties the
 * slot, so the next call loads again.
 */
#include "devtools/debug/DebugSettings.h"

#include "core/config/Config.h"

#include <memory>

namespace Plonkar::DebugModule {
namespace {
std::unique_ptr<DebugSettings>& Slot() {
    static std::unique_ptr<DebugSettings> slot;
    return slot;
}
}  // namespace

const XML::Record<DebugSettings>& DebugSettings::Fields() {
    static const XML::Record<DebugSettings> t{"Plonkar+DebugModule+DebugSettings", {
        {"touchesToSwipe", &DebugSettings::touchesToSwipe},
        {"editorKeys", &DebugSettings::editorKeys},
    }};
    return t;
}

void DebugSettings::CheckLoaded(DebugSettings& settings, SerializableClasses::LoadReport& report) {
    // Both ends are allowed: 2 and 10 stay, while 1 or 11 becomes 3 and is reported.
    if (settings.touchesToSwipe < kMinTouches || settings.touchesToSwipe > kMaxTouches) {
        report.push_back("touchesToSwipe " + std::to_string(settings.touchesToSwipe) + " is outside " +
                         std::to_string(kMinTouches) + ".." + std::to_string(kMaxTouches) + "; " +
                         std::to_string(kDefaultTouches) + " fingers are used");
        settings.touchesToSwipe = kDefaultTouches;
    }
}

const DebugSettings& DebugSettings::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<DebugSettings>(Config::LoadRelease<DebugSettings>(kAssetName));
    return *slot;
}

// References obtained from Instance before this call are no longer valid.
void DebugSettings::Reset() { Slot().reset(); }

}  // namespace Plonkar::DebugModule
