#include "services/games/CloudGameSave.h"

#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "menus/framework/building/PortraitFit.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "engine/log/WindowTrace.h"
#include "services/games/GameCenterWrapper.h"

engine::Handle<CloudGameSave> CloudGameSave::_game;

CloudGameSave* CloudGameSave::instance() {
    if (auto* live = _game.Get()) return live;
    auto* world = engine::World::Current();
    auto* found = world ? world->FindObjectOfType<CloudGameSave>(true) : nullptr;
    _game = found;
    return found;
}

void CloudGameSave::instance(CloudGameSave* prompt) { _game = prompt; }

void CloudGameSave::ShowWithText(int level, int coins) {
    if (auto* open = instance()) {
        open->Temp_level = level;
        open->Temp_coins = coins;
        if (open->filled_) open->Fill();
        return;
    }
    auto* world = engine::World::Current();
    if (!world) return;
    if (!world->templates().Has(kTemplateName)) {
        engine::Log::Warning(std::string("the cloud progress prompt cannot open: no template \"") + kTemplateName + "\"");
        return;
    }
    engine::Object* root = world->templates().Instantiate(kTemplateName);
    auto* prompt = root ? root->GetComponentInChildren<CloudGameSave>(true) : nullptr;
    if (!prompt) {
        engine::Log::Warning(std::string("the template \"") + kTemplateName + "\" has no cloud progress prompt");
        if (root) world->Destroy(root);
        return;
    }
    world->DontDestroyOnLoad(root);
    instance(prompt);
    prompt->Temp = root;
    prompt->Temp_level = level;
    prompt->Temp_coins = coins;
    prompt->StartRoutine(prompt->Waiting());
}

void CloudGameSave::Fill() {
    levelNum = std::to_string(Temp_level);
    if (auto* t = txtLevel.Get()) t->text = levelNum;
    if (auto* t = txtCoins.Get()) t->text = std::to_string(Temp_coins);
    filled_ = true;
}

engine::Routine CloudGameSave::Waiting() {
    for (;;) {
        auto* gm = GameManager::existing();
        if (gm && gm->currentState == gameState::Levels) break;
        co_await engine::NextFrame();
    }
    Fill();
    ProgressManager::instance().game().gameCenterCheckedCloudSave = true;
    if (auto* b = yes.Get()) b->onClick.Add(this, [this] { OnConfirmYesClick(); });
    if (auto* b = no.Get()) b->onClick.Add(this, [this] { OnConfirmNoClick(); });
    co_await engine::NextFrame();
    if (auto* panel = goPanel1.Get()) panel->SetActive(true);
    shown_ = true;
    TraceWindow(kWindowName, true);
}

void CloudGameSave::OnConfirmYesClick() {
    GameCenterWrapper::ReplaceLocalSaveFromCloud();
    OnNoClick();
}

void CloudGameSave::OnConfirmNoClick() { CloseWindow(); }

void CloudGameSave::OnNoClick() {
    ProgressManager::instance().game().gameCenterCheckedCloudSave = true;
    CloseWindow();
}

void CloudGameSave::CloseWindow() {
    if (shown_) TraceWindow(kWindowName, false);
    shown_ = false;
    ProgressManager::SaveAll();
    if (_game.Get() == this) _game.Reset();
    world().Destroy(Temp.Get() ? Temp.Get() : &gameObject());
}

void CloudGameSave::OnDestroy() {
    if (shown_) TraceWindow(kWindowName, false);
    shown_ = false;
    if (_game.Get() == this) _game.Reset();
}

void RegisterCloudProgressTemplate(engine::World& world) {
    world.templates().Register(CloudGameSave::kTemplateName, [](engine::World& w) {
        auto* root = build::Canvas(w, CloudGameSave::kTemplateName, build::CanvasLayer::Popup);
        auto* prompt = root->AddComponent<CloudGameSave>();
        auto* panel = build::Stretch(w, "goPanel1", root);
        build::Dimmer(w, panel);
        auto* box = build::Picture(w, "box", panel, "panel", {0, 0}, {660, 420});
        auto* b = &box->gameObject();
        b->AddComponent<PortraitFit>()->portraitScale = 1.8f;
        build::Picture(w, "cloud", b, "icon_cloud", {0, 150}, {150, 112});
        build::Label(w, "title", b, "CLOUD SAVE FOUND", {0, 74}, {560, 50}, 36, "CLOUD SAVE FOUND", build::kGold);
        build::Label(w, "question", b, "Load the progress saved in the cloud?", {0, 26}, {580, 44}, 26,
                     "Load the progress saved in the cloud?");
        auto* level = build::Picture(w, "level", b, "counter_pill", {-110, -42}, {190, 58});
        build::Picture(w, "icon", &level->gameObject(), "star", {-62, 0}, {42, 42});
        prompt->txtLevel = build::Label(w, "txtLevel", &level->gameObject(), "0", {18, 1}, {120, 48}, 32, "",
                                        build::kGold);
        auto* coins = build::Picture(w, "coins", b, "counter_pill", {110, -42}, {190, 58});
        build::Picture(w, "icon", &coins->gameObject(), "coin", {-62, 0}, {42, 42});
        prompt->txtCoins = build::Label(w, "txtCoins", &coins->gameObject(), "0", {18, 1}, {120, 48}, 32, "",
                                        build::kGold);
        prompt->yes = build::Button(w, "yes", b, "button", {-130, -148}, {220, 76}, "YES", "YES", 32);
        prompt->no = build::Button(w, "no", b, "button_red", {130, -148}, {220, 76}, "NO", "NO", 32);
        prompt->goPanel1 = panel;
        panel->SetActive(false);
        return root;
    });
}
