/*
 * Runs the windows laid over a race (briefing, pause and result) and registers the template that
 * builds their widgets. Pause and result share one frame, so each first hides everything through
 * HideWindows and then shows its own parts. Most buttons only forward to InterfaceModel, which is
 * looked up at the moment of the click. The result window is driven by coroutines:
 * ResultsAnimation counts the rows up through LerpText, which records the total it is heading for
 * in knownTotal_, and the later video bonus counts on from there. Widgets are held by handles, and
 * the helpers here skip an empty one.
 */
#include "race/windows/CanvasWindows.h"

#include "core/progress/ProgressManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/ShowHandle.h"
#include "engine/scene/World.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "race/RaceSettings.h"
#include "race/hud/InterfaceModel.h"
#include "race/RaceManager.h"
#include "race/windows/BoosterOffer.h"
#include "race/windows/ChallengeProgress.h"
#include "race/windows/LevelBooster.h"
#include "race/windows/ResultReport.h"
#include "race/windows/ResultVideoOffer.h"
#include "race/windows/ReviveControllerForUI.h"
#include "core/audio/Audio.h"
#include "core/config/Config.h"
#include "core/config/PriceConfig.h"
#include "core/data/GameData.h"
#include "core/game/GameManager.h"
#include "core/game/SceneRoad.h"
#include "core/game/Utilities.h"
#include "core/language/LocalizationManagerQZT.h"
#include "core/language/LocationWords.h"
#include "core/time/DeviceClock.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/widgets/interfacesLocalizator.h"

#include <algorithm>

namespace grumbold {

namespace {

using Mission = SerializableClasses::LevelData::Mission;

}  // namespace

// Collects the seven single pictures that exist, so callers may use each pointer unchecked. The
// Boss pictures live in a list of their own, and code that clears a whole set has to hide them
// separately.
std::vector<engine::Object*> CanvasWindows::RaceMissionImages::Singles() const {
    std::vector<engine::Object*> out;
    for (auto* h : {&Coins, &Flips, &Kills, &Place, &Time, &Ram, &Obstacles})
        if (auto* o = h->Get()) out.push_back(o);
    return out;
}

// Tries the cached handle, then a search of the current world, then the "CanvasWindow" template.
// The result is null without a world or when the template yields no window; a null is cached too,
// but it only makes the next call search again.
CanvasWindows* CanvasWindows::instance() {
    if (auto* live = s_instance.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    CanvasWindows* found = world->FindObjectOfType<CanvasWindows>(true);
    if (!found) {
        if (auto* canvas = InstantiateIfPresent(*world, "CanvasWindow")) found = canvas->GetComponent<CanvasWindows>();
    }
    s_instance = found;
    return found;
}

// The location is stored as given and brought into range later by SetLocationImage. The second
// value is a Mission in integer form, which SetMissionImage casts back.
void CanvasWindows::Init(int currentLoc, int rt) {
    CurrentLocation = currentLoc;
    CurrentRaceTipe = rt;
    WireButtons();
}

// The arguments go unused: what the briefing shows comes from Init's values and the progress
// settings.
void CanvasWindows::ShowToDo(bool, bool, const std::string&, int) {
    // One briefing per race: a second call must not start a second countdown.
    if (briefingBegun_) return;
    // Set before the routine starts, so that a second call during its wait of four frames is
    // turned away as well.
    briefingBegun_ = true;
    StartRoutine(BriefingStep());
}

// Prepares the pictures and then takes one of two ways into the race. If the booster offer opens,
// the routine ends here and HideBoosterWindow makes the start click once the offer has gone;
// otherwise the start click is made at once. Doing both would start the countdown twice.
engine::Routine CanvasWindows::BriefingStep() {
    for (int i = 0; i < 4; ++i) co_await engine::NextFrame();
    // This has to come before the booster offer is opened, because HideWindows also closes a
    // visible offer.
    HideWindows();
    SetLocationImage();
    auto& settings = ProgressManager::instance().settings();
    if (settings.chalengesStart) {
        for (auto* o : MissionImages.Singles()) o->SetActive(false);
        for (auto* o : MissionImagesNEW.Singles()) o->SetActive(false);
        // The first flag that is set wins, in the order coins, cups, flips, kills. With none set,
        // no goal picture is shown.
        if (settings.StartMissionsCoin) Show(MissionImages.Coins, true);
        else if (settings.StartMissionsCups) Show(MissionImages.Place, true);
        else if (settings.StartMissionsFlips) Show(MissionImages.Flips, true);
        else if (settings.StartMissionsKils) Show(MissionImages.Kills, true);
    } else {
        SetMissionImage();
    }
    const auto& levels = ProgressManager::instance().levels();
    if (OpenBoosterOffer(levels.activePack, levels.activeLevel)) co_return;
    if (auto* model = InterfaceModel::instance()) model->OnButtonStartClick();
}

namespace {

void SetText(const engine::Handle<engine::Text>& h, const std::string& text) {
    if (auto* t = h.Get()) t->text = text;
}
void ButtonCaption(const engine::Handle<engine::Button>& h, const std::string& text) {
    auto* b = h.Get();
    if (!b) return;
    if (auto* t = b->gameObject().GetComponentInChildren<engine::Text>()) t->text = text;
}
// Starts or stops the pulsing of a button that carries an Animation; a button without one is left
// alone.
void Pulse(const engine::Handle<engine::Button>& h, bool on) {
    auto* b = h.Get();
    auto* pulse = b ? b->gameObject().GetComponent<engine::Animation>() : nullptr;
    if (!pulse) return;
    pulse->SetEnabled(on);
    if (on) {
        pulse->Play(pulse->defaultClip);
    } else {
        pulse->Stop();
        // A pulse can be cut off in mid-swell, so the scale is put back to 1 and the button
        // doesn't stay enlarged.
        b->gameObject().SetLocalScale({1, 1});
    }
}
// The search goes on behind the inserted text, so a replacement that itself contains the pattern
// is not replaced again: "*" replaced by "a*b" gives "a*b" and ends. The pattern must not be
// empty, since an empty one matches at every position and the loop would not finish.
void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}
// The flag belongs to the caller, so its lifetime decides what "once" means: a static flag gives
// one line per run of the program.
void LogOnce(bool& done, const std::string& text) {
    if (done) return;
    done = true;
    engine::Log::Info(text);
}

// Gives the word key for a mission. Null stands for a value outside the list, and SetToDoTexts
// then keeps the wording the label already has.
const char* MissionWordField(int mission) {
    switch (static_cast<Mission>(mission)) {
        case Mission::Coins: return "CoinsMission";
        case Mission::Kills: return "KillsMission";
        case Mission::Flips: return "FlipsMission";
        case Mission::Time: return "TimeMission";
        case Mission::KillBoss: return "KillBossMission";
        case Mission::Place: return "PlaceMission";
        case Mission::Ram: return "RamMission";
        case Mission::Obstacles: return "ObstaclesMission";
        default: return nullptr;
    }
}

// Looks the key up in the table of the current language and falls back to the key itself, so a
// phrase without an entry still shows as readable text. Unlike Word, it needs no Localizator on
// the window.
std::string Translation(const std::string& key) {
    const auto& table = LocalizationManagerQZT::instance().currentlyLanguageDatabase();
    auto it = table.find(key);
    return it == table.end() ? key : it->second;
}

void TraceWindow(const char* name, bool open) { engine::Trace::Emit("window", std::string(name) + (open ? " open" : " close")); }

}  // namespace

std::string CanvasWindows::Word(const std::string& key) const {
    if (auto* l = Localizator.Get()) return l->GetWord(key);
    return key;
}

// Both the template and Init call this. The flag keeps the listeners from being added twice, which
// would run every operation two times per click. It also means that a button handle filled in
// after the first call stays unwired.
void CanvasWindows::WireButtons() {
    if (wired_) return;
    wired_ = true;
    // A null sound makes the click silent here, and an empty button handle is skipped. The
    // listener keeps only the sound name and the member pointer, so it holds no pointer to a model
    // that may have been replaced by the time of the click.
    auto wire = [](const ButtonH& h, const char* sound, void (InterfaceModel::*op)()) {
        auto* b = h.Get();
        if (!b) return;
        b->onClick.AddListener([sound, op] {
            if (sound) Audio::PlayAsync(sound);
            if (auto* model = InterfaceModel::instance()) (model->*op)();
        });
    };
    // The pause and result windows share the common left and right operations, so these listeners
    // don't tell the model which window the click came from.
    wire(ToDoLevels, nullptr, &InterfaceModel::OnClickButtonCommonLeft);
    wire(ToDoResume, "screen_off", &InterfaceModel::OnClickButtonCommonRight);
    wire(TodoGoNoAads, "screen_off", &InterfaceModel::OnButtonLevelClickNoAds);
    wire(Pauseresume, "screen_off", &InterfaceModel::OnClickButtonCommonRight);
    wire(PauseRestert, nullptr, &InterfaceModel::OnButtonRestartClick);
    wire(PauseRestertADS, nullptr, &InterfaceModel::OnButtonRestartClick);
    wire(PauseLevels, nullptr, &InterfaceModel::OnClickButtonCommonLeft);
    wire(ResultRestart, nullptr, &InterfaceModel::OnButtonRestartClick);
    wire(ResultRestartADS, nullptr, &InterfaceModel::OnButtonRestartClick);
    wire(ResultResume, nullptr, &InterfaceModel::OnClickButtonCommonRight);
    wire(ResultResumeChallengs, nullptr, &InterfaceModel::OnClickButtonCommonRight);
    wire(ResultNoAds, nullptr, &InterfaceModel::OnClickButtonCommonNoAds);
    wire(ResultNoAds1, nullptr, &InterfaceModel::OnClickButtonCommonNoAds);
}

// Fills the pause window afresh on each call, since the level, the language and the challenge
// state may have changed. HideWindows comes first because it hides the very frame and location
// line that are shown again below.
void CanvasWindows::ShowPause() {
    HideWindows();
    Show(DefaultWindow, true);
    SetText(Caption, Word("Pause"));
    Show(PauseWindow, true);
    TraceWindow("Pause", true);
    CHEACK();
    Audio::PlayAsync("screen_on");
    auto& progress = ProgressManager::instance();
    const auto& levels = progress.levels();
    // Numbers the levels through all locations, nine to each, with pack and level counted from 1:
    // pack 2, level 3 gives 2 * 9 + 3 - 9 = 12.
    const int n = levels.activePack * 9 + levels.activeLevel - 9;
    // The record the race set up from; outside a race the data file's.
    if (auto* race = RaceManager::instance()) {
        ShowToDoForPause(race->levelData);
    } else {
        const auto data = Config::Load<SerializableClasses::GameData>("LevelData");
        if (const auto* level = data.Find(levels.activePack, levels.activeLevel)) ShowToDoForPause(*level);
    }
    const std::string location = Word(LocationKey(levels.activePack));
    SetText(CUPText, Word("WinTheRace"));
    std::string line = Word("LevelNum");
    // The double star has to go first. Replacing the single star earlier would also eat both
    // halves of "**" and put the location's name there twice instead of the level number.
    ReplaceAll(line, "**", std::to_string(n));
    ReplaceAll(line, "*", location);
    Show(LocationText, true);
    const auto& settings = progress.settings();
    // In a challenge the line names its period instead of the level. Month is tested before week
    // and week before day; with none of them set the label keeps its earlier text.
    if (!settings.chalengesStart) SetText(LocationText, line);
    else if (settings.StartMonth) SetText(LocationText, Translation("MONTHLY CHALLENGE"));
    else if (settings.StartWeek) SetText(LocationText, Translation("WEEKLY CHALLENGE"));
    else if (settings.StartDailt) SetText(LocationText, Translation("DAILY CHALLENGE"));
    ButtonCaption(PauseRestert, Word("Restart"));
    ButtonCaption(PauseLevels, Word("Levels"));
    ButtonCaption(Pauseresume, Word("Next"));
    // Switches the parent of each text, which is the whole row with its backing and icon, so that
    // no empty row is left on the board.
    auto rows = [&](bool on) {
        for (auto* h : {&CUPText, &STARText})
            if (auto* t = h->Get())
                if (auto* row = t->gameObject().parent()) row->SetActive(on);
    };
    if (settings.chalengesStart) {
        Show(PauseRestert, false);
        Show(ChalengsPause, true);
        rows(false);
    } else {
        // In pack 5 the restart that costs a video takes the place of the plain one. The two sit
        // on the same spot, so one is hidden whenever the other is shown.
        const bool last = levels.activePack == 5;
        Show(PauseRestert, !last);
        Show(PauseRestertADS, last);
        Show(ChalengsPause, false);
        rows(true);
    }
}

// Keeps the record in leveData and writes its goal line. The target is passed on as a whole
// number.
void CanvasWindows::ShowToDoForPause(const SerializableClasses::LevelData& lData) {
    leveData = lData;
    SetToDoTexts(false, false, static_cast<int>(lData.mission), static_cast<int>(lData.target));
}

// Hides the four windows after a delay of 1.5 s. Unlike HideWindows it emits no trace, leaves the
// location line alone and doesn't close the booster offer.
engine::Routine CanvasWindows::HideWindowsEnum() {
    co_await engine::WaitSeconds(1.5f);
    for (const Obj* o : {&DefaultWindow, &ToDoWindow, &PauseWindow, &ResultWindow}) Show(*o, false);
}

// Puts the target in place of the star in the mission's phrase: "Collect * coins" with a target of
// 50 becomes "Collect 50 coins". Fetching the phrase anew each time brings the star back, without
// which a second call would find nothing to replace. The two flags are not used.
void CanvasWindows::SetToDoTexts(bool, bool, int raceTipe, int target) {
    auto* t = STARText.Get();
    if (!t) return;
    if (const char* field = MissionWordField(raceTipe)) t->text = Word(field);
    ReplaceAll(t->text, "*", std::to_string(target));
}

// Writes the pause window's challenge counter, such as "7/20". During a race the record doesn't
// hold the current run yet, so the live counts are taken from the race manager; without one they
// keep their defaults.
void CanvasWindows::CHEACK() {
    const auto& settings = ProgressManager::instance().settings();
    RaceCounts counts;
    if (auto* race = RaceManager::instance()) counts = {race->coins, race->flipsCount, race->enemiesKilled};
    // Outside a challenge the counter has no record to count against.
    const auto progress = ChallengeProgress(settings, counts);
    if (!progress) return;
    SetText(chalngesssTEXTpause, std::to_string(*progress) + "/" + std::to_string(ActiveChallenge(settings).kilkist));
}

// The result window's counter. It differs from the pause version in passing empty counts: adding
// the live ones here would count the same race twice.
void CanvasWindows::CHEACK(const TextH& text) {
    Show(Chalendg, true);
    const auto& settings = ProgressManager::instance().settings();
    // The race manager has already added this race to the record.
    const auto progress = ChallengeProgress(settings, {});
    if (!progress) return;
    const auto& r = ActiveChallenge(settings);
    SetText(text, std::to_string(*progress) + "/" + std::to_string(r.kilkist));
    RewardPicture(r, *progress, r.kilkist);
}

// Shows the reward once the goal is met and changes nothing before that: 19 of 20 returns at once,
// 20 of 20 goes on. Each case also hides the other two pictures, because all three share one spot.
void CanvasWindows::RewardPicture(const progress::ForChalenges& record, int progress, int needed) {
    if (progress < needed) return;
    using RT = ChallengesItem::RewardType;
    switch (record.RT) {
        case RT::Coin: Show(coin, true); Show(fuel, false); Show(spin, false); break;
        case RT::Fuel: Show(fuel, true); Show(coin, false); Show(spin, false); break;
        case RT::Spin: Show(spin, true); Show(coin, false); Show(fuel, false); break;
    }
    // The three pictures lie in a holder that is built hidden, so activating a picture alone would
    // show nothing. The coin is used to reach that holder whichever reward was chosen.
    if (auto* c = coin.Get())
        if (auto* parent = c->parent()) parent->SetActive(true);
}

// The traces come first, while the windows still tell whether they were open; after the hiding
// below no close would be reported. The booster offer isn't cut off but sent into its closing
// animation, and a call with no offer on screen does nothing to it.
void CanvasWindows::HideWindows() {
    if (Shown(PauseWindow)) TraceWindow("Pause", false);
    if (Shown(ResultWindow)) TraceWindow("Result", false);
    Show(LocationText, false);
    for (auto* h : {&DefaultWindow, &ToDoWindow, &PauseWindow, &ResultWindow}) Show(*h, false);
    HideBoosterVideoAd();
}

// Locations count from 1 and pictures from 0, so location 3 shows picture 2 and location 0 shows
// none. The clamped value is written back: with five pictures a location of 7 becomes 5, and
// SetMissionImage, which runs later in the briefing, reads that 5.
void CanvasWindows::SetLocationImage() {
    CurrentLocation = std::clamp(CurrentLocation, 0, static_cast<int>(LocationsImages.size()));
    for (std::size_t i = 0; i < LocationsImages.size(); ++i)
        Show(LocationsImages[i], CurrentLocation == static_cast<int>(i) + 1);
}

// Clears both picture sets before showing one, since either may have been used earlier. Location 5
// takes its picture from MissionImagesNEW, the other locations from MissionImages.
void CanvasWindows::SetMissionImage() {
    for (auto* set : {&MissionImages, &MissionImagesNEW}) {
        for (auto* o : set->Singles()) o->SetActive(false);
        for (auto& b : set->Boss) Show(b, false);
    }
    const bool last = CurrentLocation == 5;
    auto& set = last ? MissionImagesNEW : MissionImages;
    switch (static_cast<Mission>(CurrentRaceTipe)) {
        case Mission::Coins: Show(set.Coins, true); break;
        case Mission::Kills: Show(set.Kills, true); break;
        case Mission::Flips: Show(set.Flips, true); break;
        case Mission::Time: Show(set.Time, true); break;
        case Mission::Place: Show(set.Place, true); break;
        case Mission::Ram: Show(set.Ram, true); break;
        case Mission::Obstacles: Show(set.Obstacles, true); break;
        case Mission::KillBoss: {
            // The boss picture is indexed by the location itself, not by the location minus one:
            // location 2 takes Boss[2]. Location 5 uses the first entry of its own set. A negative
            // location becomes 0, and an index beyond the list shows nothing.
            const std::size_t i = last ? 0 : static_cast<std::size_t>(std::max(CurrentLocation, 0));
            if (i < set.Boss.size()) Show(set.Boss[i], true);
            break;
        }
        default: break;
    }
}

// Settles the outcome, lays out the window for a level or a challenge, and starts the count-up.
// The remaining part decides on the video bonus and is left early on the very first level, which
// has no such offer.
void CanvasWindows::ShowResutl(bool first, bool missionWin, int firstPlaceCoins, int missionCoins, int collCoins,
                               int enemiesCoins, bool death, int kills) {
    static bool sdkLogged = false;
    // Locked until ResultsAnimation reaches its end and unlocks it, so the player can't move on
    // with this button while the figures are still being built up.
    if (auto* b = ResultResume.Get()) b->interactable = false;
    auto& progress = ProgressManager::instance();
    const auto& levels = progress.levels();
    const auto& settings = progress.settings();
    const bool last = levels.activePack == 5;
    // A challenge race wins no cup or star: its counter stands where they would.
    Show(MarkSlots, !settings.chalengesStart);
    if (settings.chalengesStart) {
        Show(ResultResumeChallengs, true);
        Show(ResultResume, false);
        Show(ResultRestart, false);
    } else {
        Show(ResultResumeChallengs, false);
        Show(ResultResume, true);
        Show(ResultRestart, !last);
        Show(ResultRestartADS, last);
    }
    // Either the first place or the mission is enough to win, but a death overrules both: mission
    // done and truck lost is still a defeat. The outcome goes to LevelBooster, which
    // OpenBoosterOffer asks about an earlier loss before it makes its offer.
    const bool win = !death && (first || missionWin);
    if (win) LevelBooster::LevelWin(levels.activePack, levels.activeLevel);
    else LevelBooster::LevelLose(levels.activePack, levels.activeLevel);
    // Has to precede the Show calls below, because it hides the same frame and result window.
    HideWindows();
    Show(DefaultWindow, true);
    SetCaption(win);
    ShowResultBack();
    Show(ResultWindow, true);
    TraceWindow("Result", true);
    // A defeat is not reported as a completed level.
    const ResultReport report = MakeResultReport(win, progress.game().statistics.totalKills, levels.activePack,
                                                 levels.activeLevel);
    // The flag is a static of this method, so the line is logged for the first result of a run and
    // not for later ones.
    LogOnce(sdkLogged, "the publisher's light SDK is not in the build; game finished: level complete=" +
                           std::string(report.levelComplete ? "true" : "false") + " score=" +
                           std::to_string(report.score) + " level=" + report.level);
    Audio::PlayAsync("screen_on");
    // Cleared before the count-up begins. A race that pays nothing starts no count on the total,
    // and without this line a video bonus would be added to the previous result's sum.
    knownTotal_ = 0;
    StartRoutine(ResultsAnimation(first, missionWin, firstPlaceCoins, missionCoins, collCoins, enemiesCoins, kills));
    SetText(Collected, Word("Collected"));
    SetText(FirstPlace, Word("ResultFirstPlace"));
    SetText(MissionDone, Word("ResultGoal"));
    SetText(Total, Word("Total"));
    // The suggested button pulses: next after a win, restart after a loss.
    Pulse(ResultResume, win);
    Pulse(ResultRestart, !win);
    Pulse(ResultRestartADS, !win);
    ButtonCaption(ResultRestart, Word("Restart"));
    ButtonCaption(ResultResumeChallengs, Word("Next"));
    ButtonCaption(ResultResume, Word("Next"));
    if (levels.activePack == 1 && levels.activeLevel == 1) {
        Show(ResultVideoAd, false);
        return;
    }
    // DecideResultOffer gets everything it needs as plain input, including the time now and the
    // stamp of the last video. When it returns a new stamp, that is stored here for the next
    // result.
    auto& store = engine::Prefs::Current();
    ResultOfferInput in;
    in.pack = levels.activePack;
    in.level = levels.activeLevel;
    in.win = win;
    in.challenge = settings.chalengesStart;
    in.lastVideoStamp = store.GetString("resultLastVideoAd", "");
    in.nowUnix = DeviceNowUnix();
    in.cooldownSeconds = PriceConfig::instance().timers.resultBonusSeconds;
    const ResultOfferDecision offer = DecideResultOffer(in);
    if (offer.restamp) store.SetString("resultLastVideoAd", *offer.restamp);
    // The decision can only hide the offer, not bring it back: a badge already switched off, as
    // AddCoinsForVideo does after paying, stays off.
    if (auto* b = ResultVideoAd.Get()) b->gameObject().SetActive(b->gameObject().activeSelf() && offer.shown);
    const std::string percents = "+" + std::to_string(PriceConfig::instance().timers.resultBonusPercents) + "%";
    for (auto& t : ResultVideoTextReward) SetText(t, percents);
}

void CanvasWindows::SetCaption(bool win) {
    auto* t = Caption.Get();
    if (!t) return;
    t->color = win ? engine::Color{1, 0.84f, 0.2f, 1} : engine::Color{0.92f, 0.94f, 0.97f, 1};
    t->text = Word(win ? "Victory" : "Defeat");
}

// Removes the mission pictures left from the briefing and puts the last location picture behind
// the figures: of five pictures, the one at index 4. A challenge gets no picture at all.
void CanvasWindows::ShowResultBack() {
    for (auto* set : {&MissionImages, &MissionImagesNEW}) {
        for (auto* o : set->Singles()) o->SetActive(false);
        for (auto& b : set->Boss) Show(b, false);
    }
    CurrentLocation = std::clamp(CurrentLocation, 0, static_cast<int>(LocationsImages.size()));
    const bool challenge = ProgressManager::instance().settings().chalengesStart;
    for (std::size_t i = 0; i < LocationsImages.size(); ++i)
        Show(LocationsImages[i], !challenge && i + 1 == LocationsImages.size());
}

// Counts a label from startCount to finCount in about `time` seconds, which must be above 0. It
// runs on unscaled time because the game stands still behind the window. With 0.5 s and frames of
// 0.02 s, t grows by 0.04 and the count takes 25 frames.
engine::Routine CanvasWindows::LerpText(TextH text, float time, int finCount, int startCount) {
    // Noted as the count begins, not when it ends, so that a bonus arriving in the middle of it
    // starts from the final sum and not from a half-counted figure.
    if (text == totalCount) knownTotal_ = finCount;
    double t = 0;
    for (;;) {
        t += world().time().unscaledDeltaTime / time;
        SetText(text, std::to_string(CountUpValue(startCount, finCount, t)));
        if (t >= 1) {
            if (text == totalCount) engine::Trace::Emit("window", "Result total " + std::to_string(finCount));
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Shows the payout step by step. Collected and enemy coins are counted one after the other, then
// their sum appears as the total. With 100 and 40 the total runs to 140; a cup worth 50 takes it
// to 190 and a star worth 30 to 220. If either mark is missing, what remains is added in a single
// step.
engine::Routine CanvasWindows::ResultsAnimation(bool isCup, bool isStar, int firstPlaceCoins, int missionCoins,
                                                int collCoins, int enemiesCoins, int kills) {
    const bool challenge = ProgressManager::instance().settings().chalengesStart;
    // Starts a count and returns its id, so that the routine can either wait for it through
    // `running` or let it go on alongside.
    auto count = [this](TextH text, int fin, int start) { return StartRoutine(LerpText(text, 0.5f, fin, start)); };
    auto running = [this](engine::RoutineId id) { return IsRoutineRunning(id); };
    if (challenge) CHEACK(TextCHALENDG);
    // Every row shows what it paid, and the total is their sum: each figure
    // the window counts is one the purse was given.
    SetText(Killed, Word("Kills") + (kills > 0 ? " \xC3\x97" + std::to_string(kills) : std::string()));
    int total = 0;
    if (collCoins > 0) {
        total = collCoins;
        Audio::PlayAsync("game_finish_scoring");
        auto id = count(CollectedCount, collCoins, 0);
        co_await engine::WaitWhile([=] { return running(id); });
    }
    if (enemiesCoins > 0) {
        total += enemiesCoins;
        Audio::PlayAsync("game_finish_scoring");
        auto id = count(KilledCound, enemiesCoins, 0);
        co_await engine::WaitWhile([=] { return running(id); });
    }
    if (total > 0) {
        Audio::PlayAsync("game_finish_scoring");
        auto id = count(totalCount, total, 0);
        co_await engine::WaitWhile([=] { return running(id); });
    }
    // The cup appears as soon as the rows are counted, while the star waits for its turn in either
    // branch below. A challenge shows neither and has its counter in their place.
    if (!challenge) Show(CupObj, isCup);
    if (isCup && isStar) {
        co_await engine::WaitRealSeconds(0.5);
        Audio::PlayAsync("game_finish_stars");
        Audio::PlayAsync("game_finish_scoring");
        // The row and the total count side by side. Only the total is waited for, which is enough
        // because both take the same 0.5 s.
        count(FirstPlaceCount, firstPlaceCoins, 0);
        auto id = count(totalCount, total + firstPlaceCoins, total);
        co_await engine::WaitWhile([=] { return running(id); });
        // Raised only after the wait, because the count above uses the old sum as its start; the
        // mission's count then begins where this one stopped.
        total += firstPlaceCoins;
        if (!challenge) Show(StarObj, isStar);
        co_await engine::WaitRealSeconds(0.5);
        Audio::PlayAsync("game_finish_stars");
        Audio::PlayAsync("game_finish_scoring");
        count(MissionCount, missionCoins, 0);
        id = count(totalCount, total + missionCoins, total);
        co_await engine::WaitWhile([=] { return running(id); });
    } else {
        co_await engine::NextFrame();
        if (!challenge) Show(StarObj, isStar);
        co_await engine::WaitRealSeconds(0.5);
        // With nothing left to pay, the sound and the counts are skipped. A row whose part is 0
        // isn't counted either and keeps the figure it has.
        if (firstPlaceCoins + missionCoins > 0) {
            Audio::PlayAsync("game_finish_scoring");
            if (firstPlaceCoins > 0) count(FirstPlaceCount, firstPlaceCoins, 0);
            if (missionCoins > 0) count(MissionCount, missionCoins, 0);
            // This count isn't waited for, so the resume button is unlocked while the total is
            // still running. knownTotal_ takes the final sum regardless of how far the label has
            // come.
            count(totalCount, total + firstPlaceCoins + missionCoins, total);
        }
    }
    if (auto* b = ResultResume.Get()) b->interactable = true;
}

void CanvasWindows::VideoAdClicked() {
    // One bonus per result window: a second tap while the video runs or
    // after it paid asks for nothing.
    auto* b = ResultVideoAd.Get();
    // Locked before the video is requested, so that a quick second tap finds the button already
    // dead.
    if (b) b->interactable = false;
    if (auto* model = InterfaceModel::instance()) model->ShowVideoForCoins();
}

// Undoes the lock set by VideoAdClicked. It doesn't touch visibility, so an offer hidden after its
// payout does not come back.
void CanvasWindows::ReopenVideoOffer() {
    if (auto* b = ResultVideoAd.Get()) b->interactable = true;
}

// Records the time of the video and plays the bonus into the total. Only the display changes here;
// no coins are added to the purse in this method. The stamp is written first, so the waiting time
// that ShowResutl checks starts even if there is no animation to play.
void CanvasWindows::AddCoinsForVideo(int countToAdd) {
    engine::Prefs::Current().SetString("resultLastVideoAd", ResultVideoStamp(DeviceNowUnix()));
    auto* button = ResultVideoAd.Get();
    // The clip sits two levels above the button, on the holder the template builds. Another layer
    // in between would leave `clip` null, and the total would then not count up.
    engine::Object* parent = button ? button->gameObject().parent() : nullptr;
    engine::Object* holder = parent ? parent->parent() : nullptr;
    auto* clip = holder ? holder->GetComponent<engine::Animation>() : nullptr;
    if (!clip) return;
    // The template leaves this component switched off, so it has to be enabled before the clip is
    // run.
    clip->SetEnabled(true);
    clip->defaultClip = "VideoAd";
    Audio::Play("fortune_win");
    // The callback runs later, when the window may be gone, so it holds a handle and checks it
    // instead of keeping `this`.
    engine::Handle<CanvasWindows> self(this);
    Utilities::RunActor(clip, true, [self, countToAdd] {
        auto* windows = self.Get();
        if (!windows) return;
        // The offer has flown into the total: one bonus per window.
        Show(windows->ResultVideoAd, false);
        windows->StartRoutine(windows->ICoinsAddVideo(countToAdd));
    });
}

// For a total of 220 and a bonus of 110 the label counts from 220 to 330. LerpText then stores 330
// as the new known total, which is why the start is read beforehand.
engine::Routine CanvasWindows::ICoinsAddVideo(int countToAdd) {
    co_await engine::NextFrame();
    // From the total the count-up is heading for, not from the label's text.
    const int start = knownTotal_;
    Audio::PlayAsync("game_finish_scoring");
    StartRoutine(LerpText(totalCount, 0.5f, start + countToAdd, start));
}

void CanvasWindows::OnLevels() {
    SceneRoad::Leave("Levels", true);
}

// Clears the shared handle only if it points to this window, so the end of an older window doesn't
// make instance() lose a newer one.
void CanvasWindows::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

// Stores the recipe for the window; the widgets are built when instance() finds none in the world
// and asks for the template. Build order matters, since later siblings lie over earlier ones, and
// the handles must be filled before the buttons are wired at the end.
void RegisterCanvasWindowTemplate(engine::World& world) {
    world.templates().Register("CanvasWindow", [](engine::World& w) {
        using engine::Vec2;
        engine::Object* root = build::Canvas(w, "CanvasWindow", 30);
        auto* windows = root->AddComponent<CanvasWindows>();
        windows->Localizator = root->AddComponent<interfacesLocalizator>();
        // Returns the object it hides, so a build call can be wrapped in place and its result
        // assigned directly.
        auto hidden = [](engine::Object* o) {
            o->SetActive(false);
            return o;
        };
        // Under everything else: the pause window covers the revive offer.
        BuildReviveWindow(w, root);
        // The shared frame: a dimmer over the race, the board and its caption.
        engine::Object* frame = hidden(build::Stretch(w, "DefaultWindow", root));
        windows->DefaultWindow = frame;
        build::Dimmer(w, frame, 0.6f);
        engine::Object* board = build::Rect(w, "board", frame, {0, -10}, {780, 540});
        build::Picture(w, "panel", board, "panel", {0, 0}, {780, 540});
        build::Picture(w, "ribbon", board, "top_bar", {0, 262}, {520, 92});
        windows->Caption = build::Label(w, "Caption", board, "", {0, 266}, {480, 70}, 50, "", build::kGold);

        windows->ToDoWindow = hidden(build::Stretch(w, "ToDoWindow", root));

        // Location pictures behind both windows' content; the last is the result's.
        const char* locations[] = {"earth_1", "earth_2", "earth_3", "earth_4", "earth_5"};
        engine::Object* pictures = build::Rect(w, "LocationsImages", frame, {0, 40}, {700, 300});
        // The order of the names is the order of the locations: SetLocationImage shows entry 0 for
        // location 1. The pictures are children of the shared frame and so disappear with it.
        for (const char* sprite : locations) {
            auto* pic = build::Picture(w, sprite, pictures, sprite, {0, 0}, {700, 300});
            pic->color.a = 0.15f;
            windows->LocationsImages.push_back(hidden(&pic->gameObject()));
        }
        auto missionPicture = [&](engine::Object* parent, const char* name, const char* sprite) {
            return hidden(&build::Picture(w, name, parent, sprite, {0, 0}, {84, 84})->gameObject());
        };
        // Both sets are built on the same spot from the same sprites, so SetMissionImage has to
        // clear both before it shows a picture.
        for (auto* set : {&windows->MissionImages, &windows->MissionImagesNEW}) {
            engine::Object* at = build::Rect(w, "MissionImages", frame, {-330, 150}, {84, 84});
            set->Coins = missionPicture(at, "Coins", "coin_pile");
            set->Flips = missionPicture(at, "Flips", "icon_flip");
            set->Kills = missionPicture(at, "Kills", "icon_rocket");
            set->Place = missionPicture(at, "Place", "icon_cup");
            set->Time = missionPicture(at, "Time", "icon_clock");
            set->Ram = missionPicture(at, "Ram", "icon_ram");
            set->Obstacles = missionPicture(at, "Obstacles", "icon_obstacles");
            // Five entries cover the indexes 0 to 4, which SetMissionImage takes straight from the
            // location.
            for (int i = 0; i < 5; ++i) set->Boss.push_back(missionPicture(at, "Boss", "icon_boss"));
        }

        BuildBoosterOffer(w, root, *windows);

        // Pause.
        engine::Object* pause = hidden(build::Stretch(w, "PauseWindow", root));
        windows->PauseWindow = pause;
        engine::Object* p = build::Rect(w, "content", pause, {0, -10}, {780, 540});
        // This label hangs on the root, not on the pause window, so hiding that window leaves it
        // standing. That is why HideWindows switches it off by name and ShowPause switches it on.
        windows->LocationText = build::Label(w, "LocationText", root, "", {0, 150}, {640, 56}, 36);
        windows->LocationText.Get()->gameObject().SetActive(false);
        // Returns the text, whose direct parent is the row. ShowPause relies on this when it hides
        // a whole row through its text.
        auto row = [&](engine::Object* parent, const char* name, float y, const char* icon) {
            engine::Object* r = build::Rect(w, name, parent, {0, y}, {640, 74});
            build::Picture(w, "back", r, "row", {0, 0}, {640, 74});
            build::Picture(w, "icon", r, icon, {-270, 0}, {56, 56});
            return build::Label(w, "text", r, "", {40, 0}, {520, 60}, 30, "", build::kPale, true,
                                engine::TextAnchor::MiddleLeft);
        };
        windows->CUPText = row(p, "CupRow", 60, "icon_cup");
        windows->STARText = row(p, "StarRow", -26, "star");
        windows->ChalengsPause = hidden(build::Rect(w, "ChalengsPause", p, {0, 16}, {640, 120}));
        build::Picture(w, "back", windows->ChalengsPause.Get(), "counter_pill", {0, 0}, {360, 90});
        windows->chalngesssTEXTpause =
            build::Label(w, "count", windows->ChalengsPause.Get(), "", {0, 0}, {320, 70}, 44, "", build::kGold);
        auto button = [&](engine::Object* parent, const char* name, const char* sprite, Vec2 at, const char* caption) {
            // The caption is its word's key too.
            auto* b = build::Button(w, name, parent, sprite, at, {220, 84}, caption, caption, 32);
            return engine::Handle<engine::Button>(b);
        };
        // A restart paid with a video (the tournament's): hidden until a
        // window shows it, with the video mark on its corner, above the word's line.
        auto videoRestart = [&](engine::Object* parent, const char* name, Vec2 at) {
            auto h = button(parent, name, "button_red", at, "Restart");
            build::Picture(w, "video", &h.Get()->gameObject(), "icon_video", {-84, 46}, {52, 40});
            h.Get()->gameObject().SetActive(false);
            return h;
        };
        // The buttons are 220 wide and stand 240 apart, which leaves a gap of 20: the first ends
        // at -130 and the second begins at -110.
        windows->PauseLevels = button(p, "PauseLevels", "button_grey", {-240, -180}, "Levels");
        windows->PauseRestert = button(p, "PauseRestert", "button_red", {0, -180}, "Restart");
        windows->PauseRestertADS = videoRestart(p, "PauseRestertADS", {0, -180});
        windows->Pauseresume = button(p, "Pauseresume", "button_blue", {240, -180}, "Next");

        // Result.
        engine::Object* result = hidden(build::Stretch(w, "ResultWindow", root));
        windows->ResultWindow = result;
        engine::Object* r = build::Rect(w, "content", result, {0, -10}, {780, 540});
        // Builds one line and fills both handles through the references. The figure starts as "0",
        // and that is what a part that paid nothing goes on showing, since ResultsAnimation counts
        // only amounts above 0 in the coin rows.
        auto figure = [&](const char* name, float y, CanvasWindows::TextH& caption, CanvasWindows::TextH& count,
                          const char* icon) {
            engine::Object* line = build::Rect(w, name, r, {-40, y}, {600, 50});
            build::Picture(w, "back", line, "row", {0, 0}, {600, 50});
            caption = build::Label(w, "caption", line, "", {-120, 0}, {320, 44}, 26, "", build::kPale, true,
                                   engine::TextAnchor::MiddleLeft);
            count = build::Label(w, "count", line, "0", {190, 0}, {180, 44}, 30, "", build::kGold, true,
                                 engine::TextAnchor::MiddleRight);
            build::Picture(w, "icon", line, icon, {322, 0}, {38, 38});
        };
        // What each part of the race paid, and under them their sum.
        figure("CollectedRow", 196, windows->Collected, windows->CollectedCount, "coin_pile");
        figure("KilledRow", 142, windows->Killed, windows->KilledCound, "coin_pile");
        figure("FirstPlaceRow", 88, windows->FirstPlace, windows->FirstPlaceCount, "coin_pile");
        figure("MissionRow", 34, windows->MissionDone, windows->MissionCount, "coin_pile");
        figure("TotalRow", -24, windows->Total, windows->totalCount, "coin_pile");
        // The dim cup and the empty star mark the places of CupObj and StarObj, which are built
        // after them at the same positions and cover them when earned. They share a parent so that
        // a challenge can hide both at once.
        windows->MarkSlots = build::Stretch(w, "MarkSlots", r);
        build::Picture(w, "cupSlot", windows->MarkSlots.Get(), "icon_cup", {-90, -100}, {72, 72})->color =
            engine::Color{0.2f, 0.25f, 0.35f, 0.8f};
        build::Picture(w, "starSlot", windows->MarkSlots.Get(), "star_empty", {20, -100}, {72, 72});
        windows->CupObj = hidden(&build::Picture(w, "CupObj", r, "icon_cup", {-90, -100}, {72, 72})->gameObject());
        windows->StarObj = hidden(&build::Picture(w, "StarObj", r, "star", {20, -100}, {72, 72})->gameObject());
        windows->Chalendg = hidden(build::Rect(w, "Chalendg", r, {0, -100}, {600, 72}));
        build::Picture(w, "back", windows->Chalendg.Get(), "counter_pill", {-60, 0}, {300, 68});
        windows->TextCHALENDG = build::Label(w, "count", windows->Chalendg.Get(), "", {-60, 0}, {260, 56}, 36, "",
                                             build::kGold);
        // The holder starts hidden along with its three pictures; RewardPicture has to activate
        // both the chosen picture and this parent.
        engine::Object* rewards = hidden(build::Rect(w, "rewards", windows->Chalendg.Get(), {160, 0}, {72, 72}));
        windows->coin = hidden(&build::Picture(w, "coin", rewards, "coin_pile", {0, 0}, {64, 64})->gameObject());
        windows->fuel = hidden(&build::Picture(w, "fuel", rewards, "jerrycan", {0, 0}, {64, 64})->gameObject());
        windows->spin = hidden(&build::Picture(w, "spin", rewards, "disc", {0, 0}, {64, 64})->gameObject());
        // The offer's animation sits on its grandparent; the offer is a badge beside the total.
        engine::Object* offerHolder = build::Rect(w, "VideoOffer", r, {250, -100}, {200, 84});
        {
            // Once the bonus is paid the offer swells and shrinks away into the total.
            auto paid = std::make_shared<engine::AnimationClip>();
            paid->name = "VideoAd";
            paid->length = 0.5f;
            // The holder grows to 1.25 in the first 0.15 s and then shrinks to nothing by 0.5 s,
            // taking the button inside it along.
            paid->Scale("", {{0, 1}, {0.15f, 1.25f}, {0.5f, 0}});
            auto* clip = offerHolder->AddComponent<engine::Animation>();
            clip->AddClip(paid);
            clip->ignoreTimeScale = true;
            // Off until AddCoinsForVideo enables it, so that the offer doesn't shrink away before
            // a bonus has been paid.
            clip->SetEnabled(false);
        }
        engine::Object* offerParent = build::Rect(w, "offer", offerHolder, {0, 0}, {200, 100});
        auto* video = build::Button(w, "ResultVideoAd", offerParent, "button_blue", {0, 0}, {200, 80}, "", "", 30);
        windows->ResultVideoAd = video;
        build::Picture(w, "icon", &video->gameObject(), "icon_video", {-56, 0}, {60, 46});
        // The text is a placeholder: ShowResutl writes the configured percentage into every label
        // of this list.
        windows->ResultVideoTextReward.push_back(build::Label(w, "reward", &video->gameObject(), "+0%", {30, 0},
                                                              {110, 60}, 34, "", build::kGold));
        engine::Handle<CanvasWindows> self(windows);
        video->onClick.AddListener([self] {
            if (auto* cw = self.Get()) cw->VideoAdClicked();
        });
        windows->ResultRestart = button(r, "ResultRestart", "button_red", {-140, -200}, "Restart");
        windows->ResultRestartADS = videoRestart(r, "ResultRestartADS", {-140, -200});
        windows->ResultResume = button(r, "ResultResume", "button_blue", {140, -200}, "Next");
        // Shares its place with ResultResume; ShowResutl shows one and hides the other, depending
        // on whether the race was a challenge.
        windows->ResultResumeChallengs = button(r, "ResultResumeChallengs", "button_blue", {140, -200}, "Next");
        windows->ResultResumeChallengs.Get()->gameObject().SetActive(false);
        // These three are the buttons that ShowResutl passes to Pulse. Another button would need
        // its own Animation here, since Pulse does nothing without one.
        for (auto* suggested : {&windows->ResultResume, &windows->ResultRestart, &windows->ResultRestartADS}) {
            auto* pulse = suggested->Get()->gameObject().AddComponent<engine::Animation>();
            pulse->AddClip(engine::PulseClip("pulse", 1.2f, 1.08f));
            // The game stands still under the result window.
            pulse->ignoreTimeScale = true;
            pulse->SetEnabled(false);
        }
        // Must stay behind the last button: the first call marks the window as wired, and the
        // later one from Init returns at once.
        windows->WireButtons();
        return root;
    });
}

}  // namespace grumbold
