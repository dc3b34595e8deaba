#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// "RewardsCheck": the level gallery with one of its windows open, picked by
/// `--pref-string RewardsCheck=MODE`: dailybonus (the daily bonus window on
/// streak day 3), oldbonus (the older daily bonus window,
/// counting down to day 3), challenges,
/// tournament (its level panel), login, beatfriend, bitcoins.
void BuildRewardsCheck(engine::World& w);

}  // namespace grumbold
