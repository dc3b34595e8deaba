#pragma once
#include <string>
#include <vector>

/// The iOS advertising plug-in's facade from an older integration: every
/// call is empty and nothing calls them.
class AdMob_IOS {
public:
    static void InitForTest(const std::vector<std::string>& /*deviceIDs*/) {}
    static void BannerShow() {}
    static void BannerHide() {}
    static void InterstisialLoad(const std::string& /*interstitialID*/) {}
    static void InterstisialShow() {}
};
