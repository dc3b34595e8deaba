#pragma once

/// Connects the platform-service wrappers to the progress records: the
/// games service's log-in flag and cloud snapshot, the rewarded
/// interstitial's coins. Called once a world exists.
void WireServicesToProgress();
