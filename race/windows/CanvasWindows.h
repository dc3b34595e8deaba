#pragma once
#include "core/data/LevelData.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Object;
class Text;
class Button;
class Animator;
}  // namespace engine

class interfacesLocalizator;
namespace progress {
struct ForChalenges;
}

namespace grumbold {

/// The race windows overlay on the canvas "CanvasWindow": the briefing step
/// that opens every race, the pause window and the result window with its
/// count-up and bonus-video offer, and the pictures of the race's location
/// and mission.
class CanvasWindows : public engine::Component {
public:
    using Obj = engine::Handle<engine::Object>;
    using TextH = engine::Handle<engine::Text>;
    using ButtonH = engine::Handle<engine::Button>;

    struct RaceMissionImages {
        Obj Coins, Flips, Kills, Place, Time;
        std::vector<Obj> Boss;
        Obj Ram, Obstacles;
        std::vector<engine::Object*> Singles() const;
    };

    /// The overlay of the race scene, made from "CanvasWindow" on first use.
    static CanvasWindows* instance();

    engine::Handle<interfacesLocalizator> Localizator;
    TextH Caption;
    Obj DefaultWindow;
    RaceMissionImages MissionImages, MissionImagesNEW;
    std::vector<Obj> LocationsImages;
    int CurrentRaceTipe = 0;
    int CurrentLocation = 0;
    Obj ToDoWindow;
    ButtonH ToDoLevels, ToDoResume, TodoGoNoAads;
    Obj PauseWindow;
    TextH LocationText, CUPText, STARText;
    ButtonH PauseRestert, PauseRestertADS, PauseLevels, Pauseresume;
    Obj ChalengsPause;
    TextH chalngesssTEXTpause;
    Obj ResultWindow, StarObj, CupObj, Chalendg;
    /// The empty cup and star that the marks fill.
    Obj MarkSlots;
    TextH TextCHALENDG;
    Obj coin, spin, fuel;
    TextH Collected, CollectedCount, Killed, KilledCound, Total, totalCount;
    /// The rows of what first place and the mission paid.
    TextH FirstPlace, FirstPlaceCount, MissionDone, MissionCount;
    ButtonH ResultRestart, ResultRestartADS, ResultResume, ResultResumeChallengs, ResultNoAds, ResultNoAds1;
    ButtonH ResultVideoAd;
    std::vector<TextH> ResultVideoTextReward;
    std::string dateTimeFormat = "yyyy.dd.MM HH:mm:ss";
    /// The level record the pause window shows.
    SerializableClasses::LevelData leveData;
    /// The booster offer before the countdown; its object is the offer panel.
    engine::Handle<engine::Animator> watchAdBoosterAnimator;
    ButtonH BoosterVideo, BoosterClose;

    void Init(int currentLoc, int rt);
    /// The briefing step: four frames later the windows prepare their
    /// pictures and start the countdown.
    void ShowToDo(bool isCup, bool isStar, const std::string& mission, int target);
    void ShowPause();
    void HideWindows();
    void SetLocationImage();
    void SetMissionImage();
    void SetToDoTexts(bool isCup, bool isStar, int raceTipe, int target);
    /// Keeps the level record and writes its mission line.
    void ShowToDoForPause(const SerializableClasses::LevelData& lData);
    /// Hides the windows (not the level line, not the booster offer) after
    /// 1.5 s of game time; for a caller that wants them gone a while after
    /// showing them (none in the race today).
    engine::Routine HideWindowsEnum();
    /// The pause window's challenge counter, with the running race's count.
    void CHEACK();
    /// The result window's challenge counter and reward picture.
    void CHEACK(const TextH& text);
    /// `kills` is what the "Kills" row counts up to; the kills' coins
    /// (`enemiesCoins`) go into the total.
    void ShowResutl(bool first, bool missionWin, int firstPlaceCoins, int missionCoins, int collCoins,
                    int enemiesCoins, bool death, int kills);
    void SetCaption(bool win);
    void ShowResultBack();
    void VideoAdClicked();
    /// After a video that was not watched to its end.
    void ReopenVideoOffer();
    /// Records the video time, plays the offer's clip "VideoAd" and, when it
    /// has run, counts the bonus into the total.
    void AddCoinsForVideo(int countToAdd);
    void OnLevels();

    /// Opens the booster offer for the level about to race when its last
    /// attempt was lost and the network is reachable (the offer is a video),
    /// outside challenge mode. True when it opened: the countdown then waits
    /// for the offer to close.
    bool OpenBoosterOffer(int pack, int level);
    /// The offer's watch-video click: the video runs over the offer, which
    /// then waits for its answer.
    void ShowBoosterVideo();
    /// The booster video's answer; it pays only while the offer waits for it
    /// (an offer closed before the answer came has had its outcome).
    void AddBoosterInSeconds(bool a);
    /// The offer's close button: nothing while its video runs.
    void CloseBoosterOffer();
    void VantorVideoIsNotAvailable();
    /// Closes the offer with its animation, when it is up.
    void HideBoosterVideoAd();
    /// The end of the offer's closing animation: the panel goes and the
    /// countdown starts, but only from the briefing.
    void HideBoosterWindow();
    /// Ties the window buttons to the HUD model's operations; once.
    void WireButtons();

    void OnDestroy() override;

private:
    engine::Routine BriefingStep();
    engine::Routine ResultsAnimation(bool isCup, bool isStar, int firstPlaceCoins, int missionCoins, int collCoins,
                                     int enemiesCoins, int kills);
    engine::Routine LerpText(TextH text, float time, int finCount, int startCount);
    engine::Routine ICoinsAddVideo(int countToAdd);
    std::string Word(const std::string& key) const;
    void RewardPicture(const progress::ForChalenges& record, int progress, int needed);

    static inline engine::Handle<CanvasWindows> s_instance;
    bool briefingBegun_ = false;
    /// The booster offer's one outcome: the first of its close and its
    /// video's answer decides it, and what comes after it changes nothing.
    enum class BoosterOffer { Closed, Open, VideoOut, Taken, Declined };
    BoosterOffer booster_ = BoosterOffer::Closed;
    bool wired_ = false;
    /// Where the total's count ends: the bonus counts on from there.
    int knownTotal_ = 0;
};

/// The "CanvasWindow" template: the overlay with its frame, the pause and
/// result windows and the pictures.
void RegisterCanvasWindowTemplate(engine::World& world);

}  // namespace grumbold
