#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Text.h"

#include <map>
#include <string>
#include <vector>

/// A window canvas's source of words: the localisation keys of its captions
/// (set in the scene) and the current language's table, read when it is
/// created and on Refresh. On its first frame every label listed in
/// `textsToLocalize` whose text is a known key shows that key's word.
class interfacesLocalizator : public engine::Component {
public:
    std::string MoreGames = "MoreGames", Pause = "Pause", Resume = "Resume", Levels = "Levels",
                Restart = "Restart", Next = "Next", Victory = "Victory", Defeat = "Defeat", Go = "Go",
                Go123 = "Go123", LevelNum = "LevelNum";
    std::string EGYPT = "EGYPT", POMPEI = "POMPEI", ANTARCTICA = "ANTARCTICA", TRANSYLVANIA = "TRANSYLVANIA",
                NEMEZIDA = "NEMEZIDA";
    std::string WinTheRace = "WinTheRace", Collected = "Collected", Kills = "Kills", Total = "Total",
                Goals = "Goals";
    std::string CoinsMission = "CoinsMission", KillsMission = "KillsMission", FlipsMission = "FlipsMission",
                TimeMission = "TimeMission", RamMission = "RamMission", ObstaclesMission = "ObstaclesMission",
                KillBossMission = "KillBossMission", PlaceMission = "PlaceMission";

    std::vector<engine::Handle<engine::Text>> textsToLocalize;
    /// Key to word in the current language.
    std::map<std::string, std::string> database;

    /// The word of a key; a key missing from the table (the English words
    /// included) is logged and gives the key itself.
    std::string GetWord(const std::string& key) const;
    /// Takes the language manager's current table.
    void Refresh();

    void Awake() override { Refresh(); }
    void Start() override;
};
