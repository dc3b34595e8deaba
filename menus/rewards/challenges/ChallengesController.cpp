/*
 * Rolls the challenges whose period has run out and has the panel's rows show the stored result.
 * Enabling the panel leads to Refresh, which tests three stored timers against one reading of the
 * device clock and calls Daily or RollLong for those that are due. A roll stamps its timer,
 * restarts the records in the progress settings, draws mission and reward kinds, lets
 * FORREWARDANDKOLL work out the amounts, and saves. The rows are filled only afterwards, because
 * they read those same records.
 */
#include "menus/rewards/challenges/ChallengesController.h"

#include "core/progress/ProgressDates.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DeviceClock.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/log/Trace.h"
#include "engine/math/Random.h"
#include "engine/log/WindowTrace.h"
#include "menus/rewards/challenges/ChallengesConfig.h"

namespace {

using RewardType = ChallengesItem::RewardType;
using MissionType = ChallengesItem::MissionType;
using ChallengsType = ChallengesItem::ChallengsType;

template <class E>
const char* Name(E e) {
    // A value without a name gives "?", since appending a null pointer to the std::string in
    // TraceRoll would be undefined.
    const char* n = XmlEnum(e).NameOf(e);
    return n ? n : "?";
}

// Starts a period's record afresh: counters at zero, not claimed.
void Restart(progress::ForChalenges& r) {
    // All four are cleared, whatever mission comes next, because a claim in ChallengesItem leaves
    // each of them at 1000000.
    r.killEnemy = r.makeFlip = r.collectedCoins = r.collectedCup = 0;
    r.Completed = false;
}

void TraceRoll(ChallengsType period, const progress::ForChalenges& r) {
    engine::Trace::Emit("challenge", std::string(ChallengesItem::PeriodName(period)) + " rolled " + Name(r.MT) + " " +
                                         std::to_string(r.kilkist) + " " + Name(r.RT) + " " + std::to_string(r.revard));
}

std::string Now() { return ProgressDates::Format(grumbold::DeviceNow()); }

void Fill(const engine::Handle<ChallengesItem>& row) {
    if (auto* r = row.Get()) r->INIT();
}

}  // namespace

bool ChallengesController::PeriodOver(const std::string& timer, double days, const engine::DateTime& now) {
    // A store without a timer rolls at once, which gives a new player the first challenges.
    if (timer.empty()) return true;
    auto last = ProgressDates::Parse(timer);
    if (!last) {
        engine::Log::Warning("challenges: the timer " + engine::LogQuote(timer) + " does not read; the period rolls");
        return true;
    }
    // The comparison is strict and in fractions of a day: a timer 36 hours old gives 1.5, over for
    // the daily limit of 1 but not for the weekly 7. A timer ahead of the clock gives a negative
    // age and does not roll.
    return (now.ToUnixSeconds() - last->ToUnixSeconds()) / 86400.0 > days;
}

progress::ForChalenges* ChallengesController::RecordOf(progress::Settings& s, ChallengsType period, int dailyIndex) {
    switch (period) {
        // Only the daily case uses dailyIndex. The result points into the settings, so don't keep
        // it across a resize of dailyChal.
        case ChallengsType::Day: return s.DailyChallenge(dailyIndex);
        case ChallengsType::Week: return &s.weekChal;
        case ChallengsType::Month: return &s.monthChal;
    }
    return nullptr;
}

int ChallengesController::LocationRank(int pack) {
    switch (pack) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 4;
        case 4: return 5;
        case 5: return 3;
        default: return 0;
    }
}

void ChallengesController::FORREWARDANDKOLL(ChallengsType period, MissionType mission, RewardType reward,
                                            int dailyIndex) {
    auto& progress = ProgressManager::instance();
    auto* record = RecordOf(progress.settings(), period, dailyIndex);
    if (!record) return;
    const auto& config = ChallengesConfig::instance();
    // One is taken off so that rank 1 plays at the base values; pack 3 has rank 4 and so gets
    // three times LocationCoeff.
    const float L = config.Coefficient.LocationCoeff * static_cast<float>(LocationRank(progress.levels().activePack) - 1);
    const float P = period == ChallengsType::Day    ? 0.0f
                    : period == ChallengsType::Week ? config.Coefficient.WeeklyCoeff
                                                    : config.Coefficient.MonthCoeff;
    float B = 0;
    switch (reward) {
        case RewardType::Fuel: B = config.reward.Fuel; break;
        case RewardType::Spin: B = config.reward.Spins; break;
        case RewardType::Coin:
            B = period == ChallengsType::Day    ? config.reward.Coins
                : period == ChallengsType::Week ? config.reward.CoinsW
                                                : config.reward.CoinsM;
            break;
    }
    // Location and period growth are added side by side, not compounded: B 100, L 0.75 and P 0.5
    // give 100 + 75 + 50 = 225. Spins ignore the location, so B 2 with P 0.5 gives 3.
    const float revard = reward == RewardType::Spin ? B + P * B : (B + L * B) + P * B;
    int G = 0;
    switch (mission) {
        case MissionType::Coins: G = config.Kilcist.CoinsColl; break;
        case MissionType::Flips: G = config.Kilcist.SaltoColl; break;
        case MissionType::Cubki: G = config.Kilcist.CubkiColl; break;
        case MissionType::Kills: G = config.Kilcist.KilsColl; break;
    }
    const float g = static_cast<float>(G);
    // Goals grow with both location and period whatever the reward is: a base of 10 with L 0.75
    // and P 0.5 gives 22.5, which is stored as 22.
    const float kilkist = (L * g + g) + P * g;
    // Within the stored int's range; the tuning's check keeps them from going negative.
    auto cut = [](float v) { return v >= 2.0e9f ? 2000000000 : static_cast<int>(v); };
    // The ceiling in cut matters because converting a float beyond int's range is undefined; the
    // fraction is dropped, not rounded.
    record->revard = cut(revard);
    record->kilkist = cut(kilkist);
}

MissionType ChallengesController::ThirdMission(MissionType first, MissionType second) {
    using M = MissionType;
    // Rows are the first mission and columns the second, both in the enum's numeric order, so
    // reordering MissionType breaks the lookup. Off the diagonal, each entry differs from both
    // inputs; Daily never reaches the diagonal.
    static constexpr M kTable[4][4] = {
        /* Coins */ {M::Coins, M::Kills, M::Kills, M::Cubki},
        /* Flips */ {M::Cubki, M::Flips, M::Kills, M::Coins},
        /* Cubki */ {M::Flips, M::Coins, M::Cubki, M::Flips},
        /* Kills */ {M::Cubki, M::Coins, M::Flips, M::Kills},
    };
    return kTable[static_cast<int>(first)][static_cast<int>(second)];
}

RewardType ChallengesController::randoms() {
    // The draw is cast straight to the enum, so the kinds must stay numbered from 0 without gaps.
    // The same holds for randomsM.
    return static_cast<RewardType>(engine::Random::Shared().Range(0, 3));
}

MissionType ChallengesController::randomsM() {
    return static_cast<MissionType>(engine::Random::Shared().Range(0, 4));
}

void ChallengesController::Daily() {
    engine::Log::Info("Next DAY");
    auto& settings = ProgressManager::instance().settings();
    // The new period counts from this roll, not from the old deadline, so several missed days lead
    // to a single roll.
    settings.TimerDaily = Now();
    // A shorter stored list is grown before anything refers to its entries; resizing later could
    // leave the references below dangling.
    if (settings.dailyChal.size() < static_cast<std::size_t>(progress::Settings::kDailyChallenges))
        settings.dailyChal.resize(progress::Settings::kDailyChallenges);
    for (auto& r : settings.dailyChal) Restart(r);

    RewardType rewards[3] = {};
    rewards[0] = randoms();
    const bool c = engine::Random::Shared().Range(0, 2) == 1;
    // The coin toss picks one of the two kinds not drawn yet, so the three daily rewards are all
    // different.
    switch (rewards[0]) {
        case RewardType::Spin: rewards[1] = c ? RewardType::Coin : RewardType::Fuel; break;
        case RewardType::Fuel: rewards[1] = c ? RewardType::Spin : RewardType::Coin; break;
        case RewardType::Coin: rewards[1] = c ? RewardType::Spin : RewardType::Fuel; break;
    }
    // The kinds' values 0, 1 and 2 add up to 3, so the remainder is the unused kind: after 0 and 2
    // it is 1.
    rewards[2] = static_cast<RewardType>(3 - static_cast<int>(rewards[0]) - static_cast<int>(rewards[1]));

    MissionType missions[3] = {};
    missions[0] = randomsM();
    // Redrawn until it differs from the first, as ThirdMission needs a pair of different missions.
    do missions[1] = randomsM();
    while (missions[1] == missions[0]);
    missions[2] = ThirdMission(missions[0], missions[1]);

    const engine::Handle<ChallengesItem>* rows[3] = {&Day1, &Day2, &Day3};
    for (int i = 0; i < 3; ++i) {
        // The record is rolled even when the scene has no such row.
        if (auto* row = rows[i]->Get()) row->RT = rewards[i], row->MT = missions[i];
        auto& record = settings.dailyChal[static_cast<std::size_t>(i)];
        record.RT = rewards[i];
        record.MT = missions[i];
        // Finds the same record again by its index and writes its goal and reward, so it has to
        // run before TraceRoll prints them.
        FORREWARDANDKOLL(ChallengsType::Day, missions[i], rewards[i], i);
        TraceRoll(ChallengsType::Day, record);
    }
    ProgressManager::SaveAll();
}

void ChallengesController::RollLong(ChallengsType period) {
    const bool week = period == ChallengsType::Week;
    engine::Log::Info(week ? "Next week" : "Next month");
    auto& settings = ProgressManager::instance().settings();
    (week ? settings.TimerWeek : settings.TimerMonth) = Now();
    auto& record = week ? settings.weekChal : settings.monthChal;
    Restart(record);
    // Never the mission the other long row holds at this moment.
    const auto& other = week ? Month1 : Week1;
    // When both periods are due, the week rolls first against the old monthly mission, then the
    // month against the week's new one. Without a row, the stored record answers.
    const MissionType taken = other.Get() ? other->MT : (week ? settings.monthChal : settings.weekChal).MT;
    MissionType mission;
    do mission = randomsM();
    while (mission == taken);
    if (auto* row = (week ? Week1 : Month1).Get()) row->RT = RewardType::Coin, row->MT = mission;
    record.RT = RewardType::Coin;
    record.MT = mission;
    // The index 0 has no effect here, as RecordOf reads it for daily challenges only.
    FORREWARDANDKOLL(period, mission, RewardType::Coin, 0);
    TraceRoll(period, record);
    ProgressManager::SaveAll();
}

void ChallengesController::Wekly() { RollLong(ChallengsType::Week); }

void ChallengesController::Month() { RollLong(ChallengsType::Month); }

void ChallengesController::Refresh() {
    auto& settings = ProgressManager::instance().settings();
    const auto now = grumbold::DeviceNow();
    if (PeriodOver(settings.TimerDaily, 1, now)) Daily();
    if (PeriodOver(settings.TimerWeek, 7, now)) Wekly();
    // A month is a fixed 30 days, whatever the calendar says.
    if (PeriodOver(settings.TimerMonth, 30, now)) Month();
    Fill(Day1);
    Fill(Day2);
    Fill(Day3);
    for (auto* row : {&Day1, &Day2, &Day3})
        if (auto* r = row->Get())
            if (auto* image = r->GoBtnImage.Get()) image->color = ColorForVideo;
    Fill(Week1);
    Fill(Month1);
}

void ChallengesController::OnEnable() {
    // The flag keeps the open and close traces in pairs, while Refresh runs on every enabling.
    if (!open_) {
        open_ = true;
        TraceWindow(kWindowName, true);
    }
    Refresh();
}

void ChallengesController::OnDisable() {
    if (!open_) return;
    open_ = false;
    TraceWindow(kWindowName, false);
}
