#pragma once
// A row of the challenges panel: one stored challenge with its period, its
// mission and goal, a progress bar, its reward, and the Go button that
// claims the reward once the goal is reached or else starts a challenge race.
#include "core/xml/Record.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>
#include <vector>

namespace progress {
struct ForChalenges;
}

class ChallengesItem : public engine::Component {
public:
    enum class RewardType { Coin = 0, Fuel = 1, Spin = 2 };
    enum class MissionType { Coins = 0, Flips = 1, Cubki = 2, Kills = 3 };
    enum class ChallengsType { Day = 0, Week = 1, Month = 2 };

    engine::Handle<engine::Image> GoBtnImage;
    /// The panel's exit, held off for a while after a claim.
    engine::Handle<engine::Button> Exit;
    RewardType RT = RewardType::Coin;
    MissionType MT = MissionType::Coins;
    ChallengsType CT = ChallengsType::Day;
    engine::Handle<engine::Button> Go;
    engine::Handle<engine::Text> Opis, ChallengsTypes, RewardColl;
    engine::Handle<engine::Image> Fill;
    /// "done/goal" over the bar.
    engine::Handle<engine::Text> ProgressText;
    /// Mission icons: Coins 0, Flips 1, Kills 2, Cubki 3.
    std::vector<engine::Handle<engine::Object>> IcoMissions;
    /// Reward icons: Fuel 0, Coin 1, Spin 2.
    std::vector<engine::Handle<engine::Object>> IcoReward;
    engine::Handle<engine::Animator> ControllerBtn, ControllerGlobal;
    /// A daily row's entry in the daily challenges, 0 to 2.
    int numberMission = 0;
    /// The goal is reached: Go claims the reward.
    bool takeRevards = false;

    /// The row's stored challenge; none when the store holds no such entry.
    progress::ForChalenges* Record() const;
    /// The record's counter of its mission kind.
    static int Counter(const progress::ForChalenges& record);
    /// The period's name as the trace and the log give it: "Day", "Week", "Month".
    static const char* PeriodName(ChallengsType type);

    /// Fills the row from its stored record.
    void INIT();
    /// Shows the claimed state, or marks the reward ready once the goal is reached.
    void Check();
    /// The Go button.
    void GoToLevel();
    /// Pays the reward and marks the challenge claimed.
    void takeReward();

    void Awake() override;
    void OnEnable() override;

    friend const XML::EnumTable<RewardType>& XmlEnum(RewardType) {
        static const XML::EnumTable<RewardType> t{
            "RewardType", {{RewardType::Coin, "Coin"}, {RewardType::Fuel, "Fuel"}, {RewardType::Spin, "Spin"}}};
        return t;
    }
    friend const XML::EnumTable<MissionType>& XmlEnum(MissionType) {
        static const XML::EnumTable<MissionType> t{"MissionType",
                                                   {{MissionType::Coins, "Coins"},
                                                    {MissionType::Flips, "Flips"},
                                                    {MissionType::Cubki, "Cubki"},
                                                    {MissionType::Kills, "Kills"}}};
        return t;
    }
    friend const XML::EnumTable<ChallengsType>& XmlEnum(ChallengsType) {
        static const XML::EnumTable<ChallengsType> t{
            "ChallengsType", {{ChallengsType::Day, "Day"}, {ChallengsType::Week, "Week"}, {ChallengsType::Month, "Month"}}};
        return t;
    }

private:
    /// Sets the race's flags and loads the challenge race; `daily` after its video.
    void LaunchRace();
    engine::Routine exit();
};
