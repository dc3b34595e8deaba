#pragma once
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/time/WallClock.h"
#include "menus/rewards/challenges/ChallengesItem.h"

#include <string>

namespace progress {
struct ForChalenges;
struct Settings;
}  // namespace progress

/// The challenges panel: three daily challenges, one weekly and one
/// monthly. Each time the panel is enabled, every period whose time has run
/// out since its last roll is rolled anew (new kinds, goal and reward, the
/// counters from zero, the store saved), and the rows are filled. Draws
/// come from the run's seeded generator.
class ChallengesController : public engine::Component {
public:
    using RewardType = ChallengesItem::RewardType;
    using MissionType = ChallengesItem::MissionType;
    using ChallengsType = ChallengesItem::ChallengsType;

    static constexpr const char* kWindowName = "Challenges";

    engine::Handle<ChallengesItem> Day1, Day2, Day3, Week1, Month1;
    /// The daily rows' Go tint: their race asks for a video first.
    engine::Color ColorForVideo = engine::Color::White();

    /// Whether a period whose last roll is the timer text has run out at
    /// `now`: more than `days` days later. A timer that is empty or does not
    /// read counts as never rolled.
    static bool PeriodOver(const std::string& timer, double days, const engine::DateTime& now);
    /// The stored challenge a period and daily index select; none past the stored dailies.
    static progress::ForChalenges* RecordOf(progress::Settings& settings, ChallengsType period, int dailyIndex);
    /// Sets the reward and goal of the selected record from the tuning, the
    /// active location and the period.
    static void FORREWARDANDKOLL(ChallengsType period, MissionType mission, RewardType reward, int dailyIndex);
    /// The location's rank in the growth of goals and rewards: 1, 2, 4, 5, 3 for packs 1 to 5.
    static int LocationRank(int pack);
    /// The third daily mission of a pair of different first two.
    static MissionType ThirdMission(MissionType first, MissionType second);
    static RewardType randoms();
    static MissionType randomsM();

    void Daily();
    void Wekly();
    void Month();
    /// The rolls that are due, then the rows filled.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// The weekly or the monthly roll: coins, and a mission other than the other row's.
    void RollLong(ChallengsType period);
    bool open_ = false;
};
