/*
 * Shows one stored challenge as a row, pays its reward and starts the race that works towards it.
 * INIT copies the record's kinds into the row and fills icons, texts and bar, while Check compares
 * the counter with the goal and sets takeRevards. That flag steers the click in GoToLevel: set, it
 * claims through takeReward; otherwise it goes to LaunchRace, for a daily challenge only after a
 * watched video. The race learns which challenge it serves from flags in the progress settings,
 * written just before its scene loads.
 */
#include "menus/rewards/challenges/ChallengesItem.h"

#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "core/language/LanguageRuntime.h"
#include "core/progress/Counters.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"
#include "menus/framework/dialogs/GalleryConnectionFailed.h"
#include "menus/launch/RaceLaunch.h"
#include "menus/rewards/GameEnergyLogic.h"

#include <algorithm>

namespace {

using MissionType = ChallengesItem::MissionType;
using RewardType = ChallengesItem::RewardType;
using ChallengsType = ChallengesItem::ChallengsType;

// Written to all four counters by a claim. The row cuts the count to the goal, so a claimed goal
// of 300 still reads 300/300.
constexpr int kClaimed = 1000000;

// A key without a translation is shown as it is.
std::string Word(const std::string& key) { return LanguageRuntime::Current().Text(key).value_or(key); }

void ShowAt(const std::vector<engine::Handle<engine::Object>>& list, int index) {
    // The index -1 for an unknown kind, or a list shorter than expected, shows no icon.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        if (auto* o = list[static_cast<std::size_t>(index)].Get()) o->SetActive(true);
}

struct MissionLine {
    const char* key;
    // Position in IcoMissions, which must be filled in the order coins, flips, kills, race wins.
    int icon;
};
MissionLine LineOf(MissionType m) {
    switch (m) {
        case MissionType::Coins: return {"COLLECT * COINS", 0};
        case MissionType::Flips: return {"PERFORM * FLIP(S)", 1};
        case MissionType::Cubki: return {"WIN THE RACE * TIMES", 3};
        case MissionType::Kills: return {"KILL * ENEMIES", 2};
    }
    return {"", -1};
}

int RewardIcon(RewardType r) {
    switch (r) {
        // These are positions in IcoReward and must match the order in which the scene fills that
        // list.
        case RewardType::Fuel: return 0;
        case RewardType::Coin: return 1;
        case RewardType::Spin: return 2;
    }
    return -1;
}

// The base level of a challenge race by its mission.
int BaseLevel(MissionType m) {
    switch (m) {
        case MissionType::Coins: return 2;
        case MissionType::Flips: return 4;
        case MissionType::Cubki: return 1;
        case MissionType::Kills: return 3;
    }
    return 1;
}

template <class E>
const char* Name(E e) {
    const char* n = XmlEnum(e).NameOf(e);
    return n ? n : "?";
}

}  // namespace

const char* ChallengesItem::PeriodName(ChallengsType type) { return Name(type); }

progress::ForChalenges* ChallengesItem::Record() const {
    // Looked up on every call instead of being kept, because a daily roll may resize the list that
    // holds the records.
    auto& s = ProgressManager::instance().settings();
    switch (CT) {
        case ChallengsType::Day: return s.DailyChallenge(numberMission);
        case ChallengsType::Week: return &s.weekChal;
        case ChallengsType::Month: return &s.monthChal;
    }
    return nullptr;
}

int ChallengesItem::Counter(const progress::ForChalenges& r) {
    // Goes by the record's own mission, so counts collected for other missions don't matter.
    switch (r.MT) {
        case MissionType::Coins: return r.collectedCoins;
        case MissionType::Flips: return r.makeFlip;
        case MissionType::Cubki: return r.collectedCup;
        case MissionType::Kills: return r.killEnemy;
    }
    return 0;
}

void ChallengesItem::Awake() {
    if (auto* go = Go.Get()) go->onClick.Add(this, [this] { GoToLevel(); });
}

void ChallengesItem::OnEnable() { Check(); }

void ChallengesItem::INIT() {
    auto* record = Record();
    if (!record) {
        engine::Log::Warning(std::string("challenges: no stored ") + PeriodName(CT) + " challenge " +
                             std::to_string(numberMission) + "; the row stays empty");
        return;
    }
    // Copied before icons and text are chosen from them; later takeReward pays by this RT and
    // LaunchRace picks its level by this MT.
    MT = record->MT;
    RT = record->RT;
    Check();
    // Everything is hidden first, since a new roll may bring other kinds and ShowAt only ever
    // switches icons on.
    for (auto* list : {&IcoReward, &IcoMissions})
        for (auto& o : *list)
            if (auto* obj = o.Get()) obj->SetActive(false);
    // Indexed by the period's enum value, so the order must stay day, week, month.
    static const char* kTitles[] = {"DAILY CHALLENGE", "WEEKLY CHALLENGE", "MONTHLY CHALLENGE"};
    if (auto* t = ChallengsTypes.Get()) t->text = Word(kTitles[static_cast<int>(CT)]);
    ShowAt(IcoReward, RewardIcon(RT));
    if (auto* t = RewardColl.Get()) t->text = std::to_string(record->revard);
    const MissionLine line = LineOf(MT);
    ShowAt(IcoMissions, line.icon);
    if (auto* t = Opis.Get()) {
        std::string text = LanguageRuntime::Current().Text(line.key, record->kilkist).value_or(line.key);
        // Puts the goal in place of a star that is still in the text, as when the key itself is
        // the fallback: "COLLECT * COINS" with 300 becomes "COLLECT 300 COINS".
        if (auto at = text.find('*'); at != std::string::npos) text.replace(at, 1, std::to_string(record->kilkist));
        t->text = text;
    }
    const int counter = Counter(*record);
    // A goal of 0 (a tuning without values) is met from the start: a full bar.
    const float fill = record->kilkist > 0 ? static_cast<float>(counter) / static_cast<float>(record->kilkist) : 1.0f;
    // Counting may run past the goal: 450 of 300 is 1.5, held to a full bar, and the text below
    // shows 300/300. The trace keeps the raw 450.
    if (auto* f = Fill.Get()) f->fillAmount = std::clamp(fill, 0.0f, 1.0f);
    if (auto* t = ProgressText.Get())
        t->text = std::to_string(std::min(counter, record->kilkist)) + "/" + std::to_string(record->kilkist);
    engine::Trace::Emit("challenge", std::string(PeriodName(CT)) + " progress " + std::to_string(counter) + "/" +
                                         std::to_string(record->kilkist));
}

void ChallengesItem::Check() {
    auto* record = Record();
    if (!record) return;
    // Tested before the goal, because the counters a claim leaves behind would otherwise pass as a
    // goal just met and offer the reward again.
    if (record->Completed) {
        if (auto* a = ControllerGlobal.Get()) a->CrossFade("Challenges_completed_effect2", 1);
        if (auto* a = ControllerBtn.Get()) a->CrossFade("challenges_actionBtn_completed_on2", 1);
        return;
    }
    if (Counter(*record) >= record->kilkist) {
        // From here on a click on Go claims the reward instead of starting a race.
        takeRevards = true;
        if (auto* a = ControllerBtn.Get()) a->SetTrigger("reward_on");
    }
}

void ChallengesItem::takeReward() {
    auto* record = Record();
    // A record already claimed is refused here too, so a second call can't pay twice.
    if (!record || record->Completed) return;
    // Blocked until the exit routine, started at the end, releases it three seconds later.
    if (auto* e = Exit.Get()) e->interactable = false;
    auto& progress = ProgressManager::instance();
    switch (RT) {
        case RewardType::Coin: progress::AddTo(progress.game().currency, record->revard); break;
        case RewardType::Fuel:
            if (auto* fuel = GameEnergyLogic::instance()) fuel->AddFuel(record->revard);
            break;
        case RewardType::Spin: progress::AddTo(progress.game().freespins, record->revard); break;
    }
    if (auto* t = RewardColl.Get()) t->text = std::to_string(record->revard);
    if (auto* a = ControllerGlobal.Get()) a->SetTrigger("get_reward");
    if (auto* a = ControllerBtn.Get()) a->SetTrigger("completed_on");
    // Payment and claim mark are both in place before SaveAll. A save between the two could store
    // the payment without the mark, and the reward could be claimed again after a restart.
    record->Completed = true;
    record->collectedCoins = record->collectedCup = record->killEnemy = record->makeFlip = kClaimed;
    Audio::Play("shop_purchase");
    ProgressManager::SaveAll();
    engine::Trace::Emit("challenge", std::string(PeriodName(CT)) + " claimed " + Name(RT) + " " +
                                         std::to_string(record->revard));
    StartRoutine(exit());
}

engine::Routine ChallengesItem::exit() {
    co_await engine::WaitSeconds(3);
    // The handle is resolved after the wait, as the button may have gone in the meantime.
    if (auto* e = Exit.Get()) e->interactable = true;
}

void ChallengesItem::GoToLevel() {
    auto* record = Record();
    if (!record || record->Completed) return;
    Audio::Play("btn_push");
    // Comes before the race paths, so claiming a daily reward asks for no video.
    if (takeRevards) {
        takeReward();
        return;
    }
    if (CT != ChallengsType::Day) {
        LaunchRace();
        return;
    }
    auto* gm = GameManager::instance();
    if (!gm) return;
    // The video's answer may come after this row is gone, so the callback holds a handle and not
    // the bare pointer.
    engine::Handle<ChallengesItem> self(this);
    gm->ShowVantorVideo(false, [self](bool watched) {
        auto* row = self.Get();
        if (!watched) {
            // Needs only the current world, so the message appears even when the row no longer
            // exists.
            if (auto* world = engine::World::Current()) ShowGalleryConnectionFailed(*world);
            return;
        }
        if (row) row->LaunchRace();
    });
}

void ChallengesItem::LaunchRace() {
    auto& progress = ProgressManager::instance();
    const int pack = progress.levels().activePack;
    const int c = BaseLevel(MT);
    const bool fifthOpen = progress.levels().Pack(pack).Level(5).isOpen;
    // With c 4 for flips, a daily challenge runs as level 4 while level 5 is closed and as level 8
    // once it is open. Weekly and monthly ones use level 8 either way; the scene name keeps the 4.
    const int level = CT == ChallengsType::Day && !fifthOpen ? c : c + 4;
    RaceLaunch::Request request;
    request.scene = std::to_string(pack) + "_" + std::to_string(c);
    request.pack = pack;
    request.level = level;
    request.payment = RaceLaunch::Payment::Nothing;
    request.engineSound = true;
    request.interstitial = false;
    // Copied into locals so that beforeLoad captures plain values and doesn't depend on the row
    // still being there.
    const ChallengsType period = CT;
    const MissionType mission = MT;
    const int daily = numberMission;
    // Set only once the scene is known to load: a missing one changes nothing.
    request.beforeLoad = [period, mission, daily, level] {
        auto& p = ProgressManager::instance();
        auto& s = p.settings();
        s.chalengesStart = true;
        // Each flag is assigned from a comparison, not just switched on, so whatever an earlier
        // challenge left set is cleared and one period and one mission remain.
        s.StartDailt = period == ChallengsType::Day;
        s.StartWeek = period == ChallengsType::Week;
        s.StartMonth = period == ChallengsType::Month;
        s.forDailyStart = period == ChallengsType::Day ? daily : 0;
        s.StartMissionsCoin = mission == MissionType::Coins;
        s.StartMissionsKils = mission == MissionType::Kills;
        s.StartMissionsFlips = mission == MissionType::Flips;
        s.StartMissionsCups = mission == MissionType::Cubki;
        // The narrowing loses nothing: the base level is 1 to 4, so the level is at most 8.
        p.levels().activeLevel = static_cast<std::uint8_t>(level);
    };
    RaceLaunch::Launch(std::move(request));
}
