/*
 * Carries out on screen what the HUD model decides: switches icons, control layouts and the HUD
 * panel, writes the coin and clock labels, and passes the briefing, pause and result windows on to
 * CanvasWindows. Button clicks take the other way, from here back to the model. Two routines run
 * over time: StartCounting leads from the first digit into the state Race, and WaitLabel hides a
 * bonus label so that its pool entry can be used again.
 */
#include "race/hud/InterfaceView.h"

#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "core/language/LanguageRuntime.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/scene/Object.h"
#include "engine/scene/ShowHandle.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/widgets/Text.h"
#include "race/RaceManager.h"
#include "race/cameras/CarFollow.h"
#include "race/hud/InterfaceModel.h"
#include "race/hud/LabelPool.h"
#include "race/windows/CanvasWindows.h"
#include "vehicles/Car2DController.h"

#include <cmath>

namespace grumbold {

namespace {

void PlayAnimation(engine::Object* o) {
    if (!o) return;
    if (auto* anim = o->GetComponentInChildren<engine::Animation>(true)) anim->Play();
}

using Mission = SerializableClasses::LevelData::Mission;

}  // namespace

// Cuts off the fraction, so 90 seconds with 24.5 used give 65, and does not go below 0. The last
// 0.9 seconds already read 0.
int SecondsLeft(float totalTime, float timeElapsed) {
    const float left = totalTime - timeElapsed;
    return left > 0 ? static_cast<int>(left) : 0;
}

// Leaves out empty handles, so callers can use the result without null checks; the model switches
// these icons off before it shows a challenge's own.
std::vector<engine::Object*> InterfaceView::RaceMissionImages::All() const {
    std::vector<engine::Object*> out;
    for (auto* h : {&Coins, &Flips, &Obstacles, &Kills, &Place, &Ram, &WinRaces, &Time})
        if (auto* o = h->Get()) out.push_back(o);
    return out;
}

InterfaceModel* InterfaceView::model() {
    if (auto* m = model_.Get()) return m;
    model_ = InterfaceModel::instance();
    return model_.Get();
}

void InterfaceView::SetMissionIcon(Mission mission) {
    auto& i = MissionProgressIcon;
    for (auto* h : {&i.Coins, &i.Flips, &i.Obstacles, &i.Kills, &i.Place, &i.Ram, &i.Time}) Show(*h, false);
    switch (mission) {
        case Mission::Coins: Show(i.Coins, true); break;
        case Mission::Kills:
        case Mission::KillBoss: Show(i.Kills, true); break;
        case Mission::Flips: Show(i.Flips, true); break;
        case Mission::Time: Show(i.Time, true); break;
        case Mission::Place: Show(i.Place, true); break;
        case Mission::Ram: Show(i.Ram, true); break;
        case Mission::Obstacles: Show(i.Obstacles, true); break;
        // Demolisher lands here and shows no icon, in line with its cleared label in the model.
        default: break;
    }
}

void InterfaceView::SetMissionLabelText(const std::string& text) {
    if (auto* t = MissionProgressLabel.Get()) t->text = text;
}

void InterfaceView::ShowInterfaceBtns() { Show(InterfacePanel, true); }
void InterfaceView::HideRaceInterface() { Show(InterfacePanel, false); }

void InterfaceView::InitToDoList(bool isCup, bool isStar, const std::string& mission, int target) {
    if (auto* w = CanvasWindows::instance()) w->ShowToDo(isCup, isStar, mission, target);
}

void InterfaceView::HideToDoList() {
    if (auto* w = CanvasWindows::instance()) w->HideWindows();
}

void InterfaceView::CheckControlls() {
    auto& s = ProgressManager::instance().settings();
    SetControlls(s.isTilt, s.isLeftHanded, s.isExtraControlls);
}

// Turns all four layouts off first, so that just one is left on. Tilt wins over left-handed, which
// wins over extra; with none set the right-hand layout is used. A left-handed choice therefore has
// no effect while tilt is on.
void InterfaceView::SetControlls(bool tilt, bool left, bool extra) {
    for (auto* h : {&LeftHandControlls, &RightHandControlls, &ExtraControlls, &TiltControlls}) Show(*h, false);
    if (tilt) Show(TiltControlls, true);
    else if (left) Show(LeftHandControlls, true);
    else if (extra) Show(ExtraControlls, true);
    else Show(RightHandControlls, true);
}

void InterfaceView::Pause() {
    Show(InterfacePanel, false);
    if (auto* w = CanvasWindows::instance()) w->ShowPause();
}

void InterfaceView::Resume() {
    Show(InterfacePanel, true);
    if (auto* w = CanvasWindows::instance()) w->HideWindows();
}

void InterfaceView::ShowResultView(bool first, bool missionWin, int firstPlaceCoins, int missionCoins, int collCoins,
                                   int enemiesCoins, bool death, int kills) {
    Show(InterfacePanel, false);
    if (auto* w = CanvasWindows::instance())
        w->ShowResutl(first, missionWin, firstPlaceCoins, missionCoins, collCoins, enemiesCoins, death, kills);
}

void InterfaceView::AddCoinsForVideo(int countToAdd) {
    if (auto* w = CanvasWindows::instance()) w->AddCoinsForVideo(countToAdd);
}

void InterfaceView::SetCoin(int cost) {
    // In a challenge race too: the challenge's count has the mission box.
    if (auto* t = Coin.Get()) t->text = std::to_string(cost);
}

void InterfaceView::Levels() {
    if (auto* m = model()) m->OnButtonLevelsClick();
}
void InterfaceView::Restart() {
    if (auto* m = model()) m->OnButtonRestartClick();
}
void InterfaceView::OnBtnLeftClick() {
    if (auto* m = model()) m->OnClickButtonCommonLeft();
}
void InterfaceView::OnBtnRightClick() {
    if (auto* m = model()) m->OnClickButtonCommonRight();
}

// Three digits of 0.85 seconds each and 1.2 seconds of GO make about 3.75 seconds before the state
// becomes Race. A pause in between therefore still finds StartCounting, which the model's focus
// check covers too.
engine::Routine InterfaceView::StartCounting() {
    engine::Log::Info("123");
    Show(StartCountPanel, true);
    for (int count = 3; count > 0; --count) {
        for (auto& d : CountSprite) Show(d, false);
        // Count 3 maps to sprite 0, 2 to sprite 1 and 1 to sprite 2; the size check lets the
        // countdown run on with fewer sprites.
        const std::size_t entry = static_cast<std::size_t>(3 - count);
        if (entry < CountSprite.size()) Show(CountSprite[entry], true);
        PlayAnimation(StartCountPanel.Get());
        Audio::Play("game_start");
        engine::Trace::Emit("countdown", std::to_string(count));
        co_await engine::WaitSeconds(0.8);
        co_await engine::WaitSeconds(0.05);
    }
    if (auto* go = GoSprite.Get()) go->gameObject().SetActive(true);
    for (auto& d : CountSprite) Show(d, false);
    Audio::Play("game_start2");
    engine::Trace::Emit("countdown", "go");
    // Break(false) comes with the GO sign, 1.2 seconds ahead of the state Race, not together with
    // it.
    if (auto* race = RaceManager::instance())
        if (auto* car = race->carController.Get()) car->EngineModule->Break(false);
    co_await engine::WaitSeconds(1.2);
    if (auto* go = GoSprite.Get()) go->gameObject().SetActive(false);
    Show(StartCountPanel, false);
    if (auto* gm = GameManager::instance()) gm->OnStateChange(gameState::Race);
    if (auto* follow = CarFollow::instance()) {
        const auto& screen = world().screen();
        // Portrait zooms out further, so that its narrow screen still shows
        // the road well ahead; the desktop's landscape counts as landscape-left.
        follow->zoom.ZoomOnSpeed = screen.height > screen.width ? kPortraitZoom : kLandscapeZoom;
    }
}

void InterfaceView::SetBonusMessage(const std::string& bonusText, AnimStyle) {
    auto* entry = LabelPool::GetLabelObject();
    if (!entry) return;
    auto* root = entry->transform.Get();
    if (!root) return;
    // The message names its word in the language files ("Kill", "Flip").
    std::string key = bonusText;
    // Leading spaces would miss the language entry, so " Flip" is looked up as "Flip". A word
    // without an entry is shown as it came, spaces included.
    key.erase(0, key.find_first_not_of(' '));
    if (auto* t = entry->label.Get()) t->text = LanguageRuntime::Current().Text(key).value_or(bonusText);
    if (auto* parent = massagesParent.Get()) {
        root->SetParent(parent, false);
        root->SetLocalPosition({0, 0});
    }
    root->SetActive(true);
    Audio::PlayAsync("game_shutter");
    if (auto* anim = entry->animation.Get()) anim->Play();
    // The label's root is what the pool counts as in use, so the root is
    // what goes off again: hiding only the text would leave the pool dry.
    StartRoutine(WaitLabel(1.1f, root));
}

// Counts down by frame time, so the label stays up for as long as deltaTime is 0. The label is
// passed as a handle because it may be destroyed during the wait.
engine::Routine InterfaceView::WaitLabel(float time, Handle go) {
    while (time > 0) {
        time -= static_cast<float>(world().time().deltaTime);
        co_await engine::NextFrame();
    }
    if (auto* o = go.Get()) o->SetActive(false);
}

std::vector<engine::Object*> InterfaceView::find_child(engine::Object& parent) const { return parent.children(); }

// Looks at direct children only, not deeper, and returns the first exact match or null.
engine::Object* InterfaceView::GetChildFromInrerface(const std::string& name) const {
    for (auto* child : gameObject().children()) {
        engine::Log::Info("******* " + child->name() + "__" + name);
        if (child->name() == name) return child;
    }
    return nullptr;
}

void InterfaceView::Start() {
    // A text already set stays; the fallback fills only an empty one.
    if (auto* go = GoSprite.Get())
        if (go->text.empty()) go->text = "GO!";
}

// Rewrites the whole seconds left in a Time mission as a plain number; the minutes and seconds in
// the mission box are drawn by the model.
void InterfaceView::Update() {
    auto* race = RaceManager::instance();
    if (!race || race->levelData.mission != Mission::Time) return;
    if (auto* t = timeLabel.Get()) t->text = std::to_string(SecondsLeft(race->totalTime, race->timeElapsed()));
}

}  // namespace grumbold
