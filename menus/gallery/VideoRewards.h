#pragma once
// The rules the shop window and the map's video buttons share for the
// rewarded coin and fuel videos: the coin tier, the payout with its counter
// and time stamp, and the cool-down after a number of videos of a kind.
// Both places read and write the same Settings fields, so a cool-down
// started in one shows in the other.
#include "core/progress/Levels.h"

#include <string>

namespace VideoRewards {

enum class Kind { Coins, Fuel };

/// The coin reward's multiplier, by the first open pack in the order 4, 3,
/// 5, 2, 1: 5, 4, 3, 2, 1; 0 with no pack open.
int Tier(const progress::Levels& levels);
/// The tier of the player's progress, with pack 1 open as the levels
/// record always has it.
int PlayersTier();
/// What one coin video pays now: CollCoinZaREclamu times the player's tier.
int CoinsPerVideo();

/// Pays one watched video: coins (CollCoinZaREclamu x tier) or fuel
/// (CollFuelZaREclamu through the fuel meter); then counts it, stamps it
/// with the current time and saves the whole progress.
void Pay(Kind kind, int tier);

/// One kind's state under the cool-down rule at one moment.
struct CoolDown {
    enum class State {
        None,         ///< not due: the button is left as it is
        CoolingDown,  ///< due and waiting: the button is off and shows `countdown`
        Ended,        ///< the wait is over this frame: the counter is back to 0
    } state = State::None;
    std::string countdown;  ///< "mm:ss" (whole hours dropped)
};
/// Runs the rule for a kind: an absent stamp becomes the minimum date (a
/// kind never watched); a counter at (or above) its threshold counts down
/// from the last video's stamp and, once the wait is over, goes back to 0.
/// The changes reach storage with the next save.
CoolDown Check(Kind kind, double nowUnix);

/// Minutes within the hour and seconds of a wait, two digits each.
std::string CountdownText(double secondsLeft);
/// The stamp text of a moment, and the moment of a stamp text (an unreadable
/// one, logged, counts as the minimum date).
std::string StampText(double unixSeconds);
double StampTime(const std::string& text);

}  // namespace VideoRewards
