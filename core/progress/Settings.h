#pragma once
// The player's settings, video-reward counters and the challenge state.
#include "menus/rewards/challenges/ChallengesItem.h"
#include "core/xml/Record.h"

#include <string>
#include <vector>

namespace progress {

/// One challenge: what it pays, what it counts, and the progress so far.
struct ForChalenges {
    ChallengesItem::RewardType RT = ChallengesItem::RewardType::Coin;
    ChallengesItem::MissionType MT = ChallengesItem::MissionType::Coins;
    int killEnemy = 0;
    int makeFlip = 0;
    int collectedCoins = 0;
    int collectedCup = 0;
    bool Completed = false;
    int revard = 0;   ///< reward amount
    int kilkist = 0;  ///< goal count

    static const XML::Record<ForChalenges>& Fields();
};

struct Settings {
    static constexpr int kDailyChallenges = 3;

    bool showGDPRads = false;
    std::string GDPRads = "1";  ///< "1" personalised ads allowed, "0" not
    bool isMusic = true;
    bool isSound = true;
    bool isLeftHanded = true;
    bool isExtraControlls = false;
    bool isGhost = true;
    bool isTilt = false;
    std::string timerForRuby;  ///< date text, ProgressDates format
    std::string timerForFuel;  ///< date text, ProgressDates format
    int CollReclamForRuby = 0;
    int CollReclamForFuel = 0;
    bool chalengesStart = false;
    bool StartDailt = false;
    bool StartWeek = false;
    bool StartMonth = false;
    int forDailyStart = 0;  ///< 0..2, into dailyChal
    std::vector<ForChalenges> dailyChal = std::vector<ForChalenges>(kDailyChallenges);
    ForChalenges weekChal;
    ForChalenges monthChal;
    std::string TimerDaily;  ///< date text, ProgressDates format
    std::string TimerWeek;   ///< date text, ProgressDates format
    std::string TimerMonth;  ///< date text, ProgressDates format
    bool StartMissionsCoin = false;
    bool StartMissionsKils = false;
    bool StartMissionsFlips = false;
    bool StartMissionsCups = false;

    /// The daily challenge at `index`, or none past the stored entries (an
    /// older or damaged profile may hold fewer than three).
    ForChalenges* DailyChallenge(int index);

    static const XML::Record<Settings>& Fields();
};

}  // namespace progress
