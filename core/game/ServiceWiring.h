#pragma once
#include <functional>

/// Connects the platform-service wrappers to the progress records: the
/// games service's log-in flag and cloud snapshot, the rewarded
/// interstitial's coins (added and saved in one save, then handed to
/// `showPaidCoins` to be shown). Called once a world exists.
void WireServicesToProgress(std::function<void(int coins)> showPaidCoins = {});
