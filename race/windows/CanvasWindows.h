#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

/// The race windows overlay on the canvas "CanvasWindow": the briefing step
/// that opens every race, and the pause and result windows with their
/// pictures. The windows' own content comes with the window canvas; what
/// is here is what starts a race.
class CanvasWindows : public engine::Component {
public:
    struct RaceMissionImages {
        engine::Handle<engine::Object> Coins, Flips, Kills, Place, Time;
        std::vector<engine::Handle<engine::Object>> Boss;
        engine::Handle<engine::Object> Ram, Obstacles;
        std::vector<engine::Object*> Singles() const;
    };

    /// The overlay of the race scene, made from "CanvasWindow" on first use.
    static CanvasWindows* instance();

    engine::Handle<engine::Object> DefaultWindow, ToDoWindow, PauseWindow, ResultWindow, LocationText;
    RaceMissionImages MissionImages, MissionImagesNEW;
    std::vector<engine::Handle<engine::Object>> LocationsImages;
    /// The pause window's resume button, once the window brings one.
    engine::Handle<engine::Object> Pauseresume;
    int CurrentRaceTipe = 0;
    int CurrentLocation = 0;

    void Init(int currentLoc, int rt);
    /// The briefing step: four frames later the windows prepare their
    /// pictures and start the countdown.
    void ShowToDo(bool isCup, bool isStar, const std::string& mission, int target);
    void ShowPause();
    void HideWindows();
    void SetLocationImage();
    void SetMissionImage();
    void ShowResutl(bool first, bool missionWin, int firstPlaceCoins, int missionCoins, int collCoins,
                    int enemiesCoins, bool death);
    void AddCoinsForVideo(int countToAdd);
    /// Whether the pause window has a button that resumes the race.
    bool OffersResume() const { return Pauseresume.Get() != nullptr; }

    void OnDestroy() override;

private:
    engine::Routine BriefingStep();
    static inline engine::Handle<CanvasWindows> s_instance;
    bool briefingBegun_ = false;
};

/// The "CanvasWindow" template: the overlay with its empty frames.
void RegisterCanvasWindowTemplate(engine::World& world);

}  // namespace grumbold
