#include "race/windows/CanvasWindows.h"

#include "core/progress/ProgressManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "menus/framework/WidgetBuilder.h"
#include "race/RaceSettings.h"
#include "race/hud/InterfaceModel.h"

#include <algorithm>

namespace grumbold {

namespace {

void Show(const engine::Handle<engine::Object>& h, bool on) {
    if (auto* o = h.Get()) o->SetActive(on);
}

using Mission = SerializableClasses::LevelData::Mission;

}  // namespace

std::vector<engine::Object*> CanvasWindows::RaceMissionImages::Singles() const {
    std::vector<engine::Object*> out;
    for (auto* h : {&Coins, &Flips, &Kills, &Place, &Time, &Ram, &Obstacles})
        if (auto* o = h->Get()) out.push_back(o);
    return out;
}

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

void CanvasWindows::Init(int currentLoc, int rt) {
    CurrentLocation = currentLoc;
    CurrentRaceTipe = rt;
}

void CanvasWindows::ShowToDo(bool, bool, const std::string&, int) {
    // One briefing per race: a second call must not start a second countdown.
    if (briefingBegun_) return;
    briefingBegun_ = true;
    StartRoutine(BriefingStep());
}

engine::Routine CanvasWindows::BriefingStep() {
    for (int i = 0; i < 4; ++i) co_await engine::NextFrame();
    HideWindows();
    SetLocationImage();
    auto& settings = ProgressManager::instance().settings();
    if (settings.chalengesStart) {
        for (auto* o : MissionImages.Singles()) o->SetActive(false);
        for (auto* o : MissionImagesNEW.Singles()) o->SetActive(false);
        if (settings.StartMissionsCoin) Show(MissionImages.Coins, true);
        else if (settings.StartMissionsCups) Show(MissionImages.Place, true);
        else if (settings.StartMissionsFlips) Show(MissionImages.Flips, true);
        else if (settings.StartMissionsKils) Show(MissionImages.Kills, true);
    } else {
        SetMissionImage();
    }
    if (auto* model = InterfaceModel::instance()) model->OnButtonStartClick();
}

void CanvasWindows::ShowPause() {
    HideWindows();
    Show(DefaultWindow, true);
    Show(PauseWindow, true);
}

void CanvasWindows::HideWindows() {
    for (auto* h : {&LocationText, &DefaultWindow, &ToDoWindow, &PauseWindow, &ResultWindow}) Show(*h, false);
}

void CanvasWindows::SetLocationImage() {
    CurrentLocation = std::clamp(CurrentLocation, 0, static_cast<int>(LocationsImages.size()));
    for (std::size_t i = 0; i < LocationsImages.size(); ++i)
        Show(LocationsImages[i], CurrentLocation == static_cast<int>(i) + 1);
}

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
            const std::size_t i = last ? 0 : static_cast<std::size_t>(std::max(CurrentLocation, 0));
            if (i < set.Boss.size()) Show(set.Boss[i], true);
            break;
        }
        default: break;
    }
}

void CanvasWindows::ShowResutl(bool, bool, int, int, int, int, bool) {
    HideWindows();
}

void CanvasWindows::AddCoinsForVideo(int) {}

void CanvasWindows::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

void RegisterCanvasWindowTemplate(engine::World& world) {
    world.templates().Register("CanvasWindow", [](engine::World& w) {
        engine::Object* root = build::Canvas(w, "CanvasWindow", 30);
        auto* windows = root->AddComponent<CanvasWindows>();
        auto frame = [&](const char* name) {
            engine::Object* o = build::Stretch(w, name, root);
            o->SetActive(false);
            return o;
        };
        windows->DefaultWindow = frame("DefaultWindow");
        windows->ToDoWindow = frame("ToDoWindow");
        windows->PauseWindow = frame("PauseWindow");
        windows->ResultWindow = frame("ResultWindow");
        windows->LocationText = frame("LocationText");
        return root;
    });
}

}  // namespace grumbold
