#include "menus/gallery/windows/GalleryCanvasViewWindows.h"

#include "core/audio/Audio.h"
#include "core/config/Config.h"
#include "core/data/GameData.h"
#include "core/game/GameManager.h"
#include "core/game/SceneRoad.h"
#include "core/game/Utilities.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/scene/ShowHandle.h"
#include "engine/scene/World.h"
#include "engine/ui/ClosingWindow.h"
#include "engine/ui/widgets/Image.h"
#include "engine/log/WindowTrace.h"
#include "menus/gallery/briefing/BriefingText.h"
#include "menus/framework/widgets/CarPreviewImage.h"
#include "menus/gallery/ILevelsController.h"
#include "menus/garage/UpgragesChecker.h"
#include "core/language/LocationWords.h"
#include "menus/launch/RaceLaunch.h"
#include "vehicles/modules/Car2DEngineModuleBase.h"

#include <algorithm>

namespace {

using Mission = SerializableClasses::LevelData::Mission;

void Enable(const engine::Handle<engine::Animator>& h, bool on) {
    if (auto* a = h.Get()) a->SetEnabled(on);
}
void Wire(const engine::Handle<engine::Button>& h, engine::Component* owner, std::function<void()> f) {
    if (auto* b = h.Get()) b->onClick.Add(owner, std::move(f));
}

// The image on the child "backdrop" of the child "Art" of a button.
void TintBackdrop(const engine::Handle<engine::Button>& h, engine::Color c) {
    // A missing button or child leaves the image null and the tint is skipped.
    auto* b = h.Get();
    auto* art = b ? b->gameObject().FindChild("Art") : nullptr;
    auto* backdrop = art ? art->FindChild("backdrop") : nullptr;
    if (auto* image = backdrop ? backdrop->GetComponent<engine::Image>() : nullptr) image->color = c;
}

}  // namespace

void GalleryCanvasViewWindows::Awake() {
    Wire(btnToDoRace, this, [this] { ToDoLoadLevel(); });
    Wire(btnToDoRaceADS, this, [this] { ToDoLoadLevel(); });
    Wire(btnToDoCarShop, this, [this] { ToDoCarShop(false); });
    Wire(btnToDoGarage, this, [this] { ToDoCarShop(true); });
    Wire(btnToDoClose, this, [this] { CloseToDoList(); });
    Wire(fb_ConnectionFailedClose, this, [this] { CloseConnectionFailed(); });
}

void GalleryCanvasViewWindows::OnDestroy() {
    // Windows still open when the component goes are traced as closed here, so their opening
    // traces do not stay unmatched.
    if (tracedOpen_) TraceBriefing(false);
    for (const Obj* w : {&TurniresPanel, &TurnireOpenedWindow, &TurnireWinWindow, &fb_LoginPanel, &fbNewObjConnected, &fb_ConnectionSuccess, &fb_beatFriend, &BitCoinPanel})
        if (auto* o = w->Get(); o && o->activeSelf()) TraceWindow(o->name(), false);
}

void GalleryCanvasViewWindows::TraceBriefing(bool open) {
    // Repeated calls with the same state add no trace, so callers need not know whether the
    // briefing was already reported.
    if (tracedOpen_ == open) return;
    tracedOpen_ = open;
    TraceWindow(kBriefingName, open);
}

void GalleryCanvasViewWindows::Init(ILevelsController& controller) {
    ShowWindow(TurnireOpenedWindow, false);
    SetCupsStar("", "");
    // Held as the component behind the interface; the cast gives null for a controller that is not
    // a component.
    _controller = dynamic_cast<engine::Component*>(&controller);
    WireWindows();
    StartRoutine(FortuneCountdown());
    // Cleared on arrival in the gallery; starting a race or leaving for a shop sets it again.
    ProgressManager::instance().game().activeLevelSelected = false;
    const bool tournament = ProgressManager::instance().levels().Pack(5).isOpen;
    Show(tournamentButton, tournament);
    Show(TurnireButton, tournament);
}

bool GalleryCanvasViewWindows::UpgradeBadgeDue() const { return UpgragesChecker::IsAnyUpgradeAvailable(-1, false); }

void GalleryCanvasViewWindows::SetCupsStar(const std::string& cups, const std::string& stars) {
    // The first label of each pair is preferred and the second stands in when it is not set. If
    // one of the two texts has no label at all, the error is logged and the other is still
    // written.
    auto* c = cupsCountText.Get() ? cupsCountText.Get() : cupsCounter.Get();
    auto* t = starsCountText.Get() ? starsCountText.Get() : starsCounter.Get();
    if (!c || !t) engine::Log::Error("Not all object all references!!!");
    if (c) c->text = cups;
    if (t) t->text = stars;
}

void GalleryCanvasViewWindows::ShowTurnireOpened() {
    Show(tournamentButton, true);
    Show(TurnireButton, true);
    OpenInTurn([this] {
        // Hiding first makes the next call a fresh opening even if the window is already up.
        ShowWindow(TurnireOpenedWindow, false);
        ShowWindow(TurnireOpenedWindow, true);
    });
    // The car won, when it has been granted, once the news is closed.
    if (ProgressManager::instance().game().bonusCarAdded) OpenInTurn([this] { ShowWindow(TurnireWinWindow, true); });
}

void GalleryCanvasViewWindows::ShowToDo(int pack, int level) {
    const auto data = Config::Load<SerializableClasses::GameData>("LevelData");
    // Packs and levels count from 1 while the table counts from 0, so 2-3 is packs[1].levels[2].
    // The pack is checked before the level because the last test already indexes packs.
    const bool known = pack >= 1 && level >= 1 && static_cast<std::size_t>(pack) <= data.packs.size() &&
                       static_cast<std::size_t>(level) <= data.packs[pack - 1].levels.size();
    if (!known) {
        engine::Log::Error("briefing: \"LevelData\" has no level " + std::to_string(pack) + "-" +
                           std::to_string(level) + "; no briefing opens");
        return;
    }
    ShowToDo(data.packs[pack - 1].levels[level - 1]);
}

void GalleryCanvasViewWindows::ShowToDo(const LevelData& record) {
    auto& progress = ProgressManager::instance();
    leveData = record;
    progress.settings().chalengesStart = false;
    const int pack = progress.levels().activePack;
    for (std::size_t i = 0; i < locationimages.size(); ++i)
        Show(locationimages[i], pack == static_cast<int>(i) + 1);
    ShowMission(record.mission, pack);
    ShowGoals(record);

    for (auto& o : toDoCars) Show(o, false);
    // A briefing can be shown over one already open; without this the earlier car would stay in
    // the world.
    DropPreviewCar();
    auto& game = progress.game();
    // A car index outside the list of scales falls back to 17.
    const float scale = game.activeCar >= 0 && static_cast<std::size_t>(game.activeCar) < toDoCarScales.size()
                            ? toDoCarScales[game.activeCar]
                            : 17;
    SpawnCar(game.activeCar, todoSpawnPoint.Get(), scale);

    bool hint = UpgragesChecker::IsAnyUpgradeAvailable(-1, false);
    // In pack 5, until the bonus car is granted, this second answer replaces the first and is not
    // combined with it.
    if (pack == 5 && !game.bonusCarAdded) hint = UpgragesChecker::IsAnyUpgradeAvailable(4, true);
    ShowButtons(hint);

    Audio::Play("screen_on");
    auto* animation = ToDoAnimator.Get();
    if (!animation) return;
    // Read before closing_ is cleared: a briefing still playing its closing animation counts as
    // not shown, and so is reported as opened.
    const bool wasShown = animation->gameObject().activeSelf() && !closing_;
    closing_ = false;
    animation->gameObject().SetActive(true);
    // Undoes the block on taps that CloseToDoList sets, which would otherwise outlast a close cut
    // short by reopening.
    engine::ClosingWindow::Set(animation->gameObject(), false);
    animation->Play(kBriefingClip, true);
    if (!wasShown) TraceBriefing(true);
}

void GalleryCanvasViewWindows::ShowMission(Mission mission, int pack) {
    // Both sets are cleared, since the previous briefing may have belonged to a pack that uses the
    // other one.
    for (auto* set : {&missionImages1_4, &missionImages5_5}) {
        for (auto* o : set->Singles()) o->SetActive(false);
        for (auto& boss : set->Boss) Show(boss, false);
    }
    auto& set = pack == 5 ? missionImages5_5 : missionImages1_4;
    engine::Handle<engine::Object> shown;
    switch (mission) {
        case Mission::Coins: shown = set.Coins; break;
        case Mission::Kills: shown = set.Kills; break;
        case Mission::Flips: shown = set.Flips; break;
        case Mission::Time: shown = set.Time; break;
        case Mission::KillBoss: {
            // Pack 3 takes Boss[2] of the first set, pack 5 takes Boss[4] of the second; a shorter
            // list leaves the picture out.
            const int entry = pack == 5 ? 4 : pack - 1;
            if (entry >= 0 && static_cast<std::size_t>(entry) < set.Boss.size()) shown = set.Boss[entry];
            break;
        }
        // This mission has no picture, so the handle stays empty.
        case Mission::Demolisher: break;
        case Mission::Place: shown = set.Place; break;
        case Mission::Ram: shown = set.Ram; break;
        case Mission::Obstacles: shown = set.Obstacles; break;
    }
    Show(shown, true);
}

void GalleryCanvasViewWindows::ShowGoals(const LevelData& record) {
    const auto& level = ProgressManager::instance().levels().Pack().Level();
    auto* words = Localizator.Get();
    if (words) {
        if (auto* t = ToDoCaptionText.Get()) t->text = words->GetWord(words->Goals);
        if (auto* t = CupText.Get()) t->text = words->GetWord(words->WinTheRace);
    }
    // A goal already won is dimmed to half and its two animators are stopped, leaving the open
    // goal to draw the eye.
    auto mark = [](engine::Handle<engine::CanvasGroup>& group, engine::Handle<engine::Animator>& a,
                   engine::Handle<engine::Animator>& b, bool won) {
        if (auto* g = group.Get()) g->alpha = won ? 0.5f : 1;
        if (won) Enable(a, false), Enable(b, false);
    };
    mark(Cup, CupAnim, CupTextAnim, level.isFirstPlace);
    mark(Star, StarAnim, StarTextAnim, level.isMissionWin);
    if (auto* t = StarText.Get()) {
        // Without a word table or a key for the mission, the text already on the label is used as
        // the pattern for the target.
        if (const std::string* key = words ? BriefingText::MissionKey(*words, record.mission) : nullptr)
            t->text = words->GetWord(*key);
        // The target goes in first, because the number can be kept with its word only once it is
        // part of the text.
        t->text = BriefingText::KeepTrailingNumberWithItsWord(BriefingText::WithTarget(t->text, record.target));
    }
    if (auto* t = LevelNumberText.Get()) {
        const int pack = ProgressManager::instance().levels().activePack;
        t->text = LocationName(pack) + "  " + Utilities::ActiveLevelNumberGlobalString();
    }
}

// The hint changes only badges, tints and animators. Which race button shows depends on the active
// pack, and which shop button shows depends on isTurnire.
void GalleryCanvasViewWindows::ShowButtons(bool hint) {
    auto& progress = ProgressManager::instance();
    Show(ToDoUpgradeAvailable, hint);
    Show(ToDoUpgradeAvailable2, hint);
    TintBackdrop(btnToDoCarShop, hint ? btnCarShopColorUpgradesAvailable : btnCarShopColorNoUpgrades);
    TintBackdrop(btnToDoGarage, hint ? btnCarShopColorUpgradesAvailable : btnCarShopColorNoUpgrades);
    TintBackdrop(btnToDoRace, hint ? btnRaceColorUpgradesAvailable : btnRaceColorNoUpgrades);
    const bool tournament = progress.levels().activePack == 5;
    Show(btnToDoRace, !tournament);
    Show(btnToDoRaceADS, tournament);
    const bool lent = progress.levels().isTurnire;
    Show(btnToDoCarShop, !lent);
    Show(btnToDoGarage, lent);
    for (auto* b : {&btnToDoCarShop, &btnToDoGarage})
        if (auto* button = b->Get())
            if (auto* a = button->GetComponent<engine::Animator>()) a->SetEnabled(hint);
    if (auto* over = btnToDoOverCar.Get()) {
        // This runs for every briefing, so the earlier listener must go or one tap would trigger
        // several.
        over->onClick.RemoveAllListeners();
        // A tap on the car does the same as the shop button now showing, so this must come after
        // the garage button has been shown or hidden above.
        const bool toGarage = Shown(btnToDoGarage);
        over->onClick.Add(this, [this, toGarage] { ToDoCarShop(toGarage); });
    }
}

void GalleryCanvasViewWindows::SpawnCar(int car, engine::Object* parent, float scale) {
    const std::string name = "Car_Player_" + std::to_string(car);
    if (!world().templates().Has(name)) {
        engine::Log::Warning("briefing: no template \"" + name + "\"; the briefing shows no car");
        return;
    }
    // The car is placed on a stage of its own and not under parent; the CarPreviewImage on parent
    // is handed the object to show.
    engine::Object* o = world().templates().Instantiate(name, kPreviewStage + engine::Vec2{0, 4});
    auto* controller = o ? o->GetComponent<grumbold::Car2DController>() : nullptr;
    // The car must be initialised before its engine module is used below. If that fails, the
    // object is destroyed so that no half-built car is left behind.
    if (!controller || !controller->Init()) {
        engine::Log::Warning("briefing: \"" + name + "\" is not a car that can be built; the briefing shows no car");
        if (o) world().Destroy(o);
        return;
    }
    o->SetActive(true);
    if (auto* engineModule = controller->EngineModule.get()) {
        engineModule->IsBreak2Wheels = true;
        engineModule->Break(true);
    }
    // A car on show neither drives at the keys nor sounds its engine.
    controller->Enabled(false);
    controller->SetEnabled(false);
    // Recorded even when parent has no CarPreviewImage, so that DropPreviewCar can still remove
    // the car.
    todoCar = controller;
    if (auto* preview = parent ? parent->GetComponent<CarPreviewImage>() : nullptr) {
        preview->car = o;
        preview->scale = scale;
    }
}

// With no car held this only resets the handle, so it may be called before the first briefing as
// well as after one.
void GalleryCanvasViewWindows::DropPreviewCar() {
    if (auto* car = todoCar.Get()) {
        car->gameObject().SetActive(false);
        world().Destroy(&car->gameObject());
    }
    todoCar = {};
}

// During the closing animation the object is still active but the briefing already counts as
// closed, which makes a second CloseToDoList return at once.
bool GalleryCanvasViewWindows::BriefingOpen() const {
    auto* animation = ToDoAnimator.Get();
    return animation && animation->gameObject().activeSelf() && !closing_;
}

void GalleryCanvasViewWindows::ToDoLoadLevel() {
    auto& progress = ProgressManager::instance();
    progress.game().activeLevelSelected = true;
    if (!leveData) return;
    progress.settings().chalengesStart = false;
    const int pack = progress.levels().activePack;
    RaceLaunch::Request request;
    // Pack 2 with baseLevel 7 loads scene "2_7". The scene follows the record's baseLevel, while
    // request.level carries the active level from the progress, and the two numbers need not
    // agree.
    request.scene = std::to_string(pack) + "_" + std::to_string(leveData->baseLevel);
    request.pack = pack;
    request.level = progress.levels().activeLevel;
    request.payment = RaceLaunch::PaymentFor(pack);
    // The callbacks may run after this component is gone, so they hold a handle and test it where
    // a captured this could dangle.
    engine::Handle<GalleryCanvasViewWindows> self(this);
    request.onShortOfFuel = [self] {
        auto* windows = self.Get();
        if (!windows) return;
        windows->LoadBuyCanvasWindow(false);
        Audio::Play("no_oil_to_start");
    };
    request.onVideoFailed = [self] {
        if (auto* windows = self.Get()) ShowGalleryConnectionFailed(windows->world());
    };
    // Has to be read before the request is moved away on the next step.
    _levelContent = request.scene;
    RaceLaunch::Launch(std::move(request));
}

void GalleryCanvasViewWindows::CloseConnectionFailed() {
    auto* panel = fb_ConnectionFailed.Get();
    // Returning early on a closed panel keeps the click sound and the closing trace from coming
    // without a window to close.
    if (!panel || !panel->activeSelf()) return;
    Audio::Play("btn_push");
    panel->SetActive(false);
    TraceWindow(panel->name(), false);
}

void GalleryCanvasViewWindows::ToDoCarShop(bool toGarage) {
    auto& progress = ProgressManager::instance();
    // In pack 5 without the bonus car both shop buttons lead to "ShopNew 2", whatever toGarage
    // says; otherwise toGarage decides between the two scenes.
    const bool carNotGranted = progress.levels().activePack == 5 && !progress.game().bonusCarAdded;
    const char* scene = carNotGranted || toGarage ? "ShopNew 2" : "CarSelect";
    SceneRoad::Leave(scene, true, [] { ProgressManager::instance().game().activeLevelSelected = true; });
}

void GalleryCanvasViewWindows::CloseToDoList() {
    if (!BriefingOpen()) return;
    closing_ = true;
    // Its start button takes no tap while it plays out.
    if (auto* animation = ToDoAnimator.Get()) engine::ClosingWindow::Set(animation->gameObject(), true);
    engine::Handle<GalleryCanvasViewWindows> self(this);
    Utilities::RunActor(ToDoAnimator.Get(), false, [self] {
        auto* windows = self.Get();
        // ShowToDo clears closing_ when it reopens the briefing, so a late callback stops here and
        // leaves the new briefing, its car and its record alone.
        if (!windows || !windows->closing_) return;
        windows->closing_ = false;
        if (auto* animation = windows->ToDoAnimator.Get()) animation->gameObject().SetActive(false);
        // Car and record are dropped only after the animation, so the window does not lose its
        // contents while it is still in view.
        windows->DropPreviewCar();
        windows->leveData.reset();
        windows->TraceBriefing(false);
    });
}

void GalleryCanvasViewWindows::LoadBuyCanvasWindow(bool isCoins) { shop_.Show(*this, isCoins, nullptr); }

void GalleryCanvasViewWindows::LoadLevelContent(const std::string& scene) {
    // Without a game manager the request is silently dropped.
    if (auto* gm = GameManager::instance()) gm->LoadLevel(scene, true);
}
