#pragma once
#include <string>

/// The Android advertising plug-in's facade from an older integration: every
/// call is empty, nothing calls them, and no interstitial is ever loaded.
class AdMob_Android {
public:
    /// Made on first use.
    static AdMob_Android& Instance();

    void Init(const std::string& /*banned_id*/, const std::string& /*interstitial_id*/) {}
    void AdMobInit(const std::string& /*banners_ad_unit_id*/, const std::string& /*interstisials_ad_unit_id*/) {}
    void BannerShow() {}
    void BannerRefresh() {}
    void BannerHide() {}
    void InterstisialLoad() {}
    void InterstisialShow() {}
    bool AdMobInterstisialIsLoaded() const { return false; }
};
