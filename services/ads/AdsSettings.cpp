/*
 * Loads the advertising networks' account record on first use and keeps one copy for later
 * callers. Fields ties the names in the data file to the members, Instance fills the shared slot
 * through Config, and Reset empties it so that the next Instance call loads again.
 */
#include "services/ads/AdsSettings.h"

#include "core/config/Config.h"

#include <memory>

namespace {
std::unique_ptr<AdsSettings>& Slot() {
    static std::unique_ptr<AdsSettings> slot;
    return slot;
}
}  // namespace

const XML::Record<AdsSettings>& AdsSettings::Fields() {
    // Each text is a key paired with the member it fills, so a renamed key no longer matches
    // existing data files.
    static const XML::Record<AdsSettings> t{"AdsSettings", {
        {"ChartboostAndroidAppID", &AdsSettings::ChartboostAndroidAppID},
        {"ChartboostAndroidAppSignature", &AdsSettings::ChartboostAndroidAppSignature},
        {"ChartboostIOSAppID", &AdsSettings::ChartboostIOSAppID},
        {"ChartboostIOSAppSignature", &AdsSettings::ChartboostIOSAppSignature},
        {"AdMob_BANNERS_AD_ID_ANDROID", &AdsSettings::AdMob_BANNERS_AD_ID_ANDROID},
        {"AdMob_INTERSTISIALS_AD_ID_ANDROID", &AdsSettings::AdMob_INTERSTISIALS_AD_ID_ANDROID},
        {"AdMob_PUBLISHER_ID_IOS", &AdsSettings::AdMob_PUBLISHER_ID_IOS},
        {"AdMob_BANNERS_AD_ID_IOS", &AdsSettings::AdMob_BANNERS_AD_ID_IOS},
        {"AdMob_INTERSTISIALS_AD_ID_IOS", &AdsSettings::AdMob_INTERSTISIALS_AD_ID_IOS},
        {"AdMobTestDevicesIDs", &AdsSettings::AdMobTestDevicesIDs},
        {"VungleIdAndroid", &AdsSettings::VungleIdAndroid},
        {"VungleIdIOS", &AdsSettings::VungleIdIOS},
    }};
    return t;
}

const AdsSettings& AdsSettings::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<AdsSettings>(Config::LoadRelease<AdsSettings>(ISNSettingsAssetName));
    return *slot;
}

// Destroys the record, so a reference obtained from Instance must not be used after this call.
void AdsSettings::Reset() { Slot().reset(); }
