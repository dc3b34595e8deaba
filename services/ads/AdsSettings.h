#pragma once
#include "core/xml/Record.h"

#include <string>
#include <vector>

/// The advertising networks' account settings, the data file "AdsSettings".
/// The game reads none of them (the advertising service keeps its own ids);
/// the shipped values are placeholders, to be set per deployment.
struct AdsSettings {
    static constexpr const char* ISNSettingsAssetName = "AdsSettings";
    static constexpr const char* ISNSettingsPath = "";
    static constexpr const char* ISNSettingsAssetExtension = ".xml";

    std::string ChartboostAndroidAppID = "placeholder-chartboost-android-app";
    std::string ChartboostAndroidAppSignature = "placeholder-chartboost-android-signature";
    std::string ChartboostIOSAppID = "placeholder-chartboost-ios-app";
    std::string ChartboostIOSAppSignature = "placeholder-chartboost-ios-signature";
    std::string AdMob_BANNERS_AD_ID_ANDROID = "placeholder-admob-android-banner";
    std::string AdMob_INTERSTISIALS_AD_ID_ANDROID = "placeholder-admob-android-interstitial";
    std::string AdMob_PUBLISHER_ID_IOS = "placeholder-admob-ios-publisher";
    std::string AdMob_BANNERS_AD_ID_IOS = "placeholder-admob-ios-banner";
    std::string AdMob_INTERSTISIALS_AD_ID_IOS = "placeholder-admob-ios-interstitial";
    std::vector<std::string> AdMobTestDevicesIDs;
    std::string VungleIdAndroid = "placeholder-vungle-android";
    std::string VungleIdIOS = "placeholder-vungle-ios";

    /// Loaded on first use and kept; the defaults (logged) when the file is
    /// missing or is not an AdsSettings.
    static const AdsSettings& Instance();
    /// Forgets the loaded record (tests, a new data folder).
    static void Reset();

    static const XML::Record<AdsSettings>& Fields();
    bool operator==(const AdsSettings&) const = default;
};
