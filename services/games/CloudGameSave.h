#pragma once
// The prompt that offers the progress of the games service's cloud save in
// place of the device's, showing that save's level and coins. It waits,
// across scene loads, for the level gallery, then asks; either answer closes
// it and marks the cloud save as looked at.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace engine {
class World;
}

class CloudGameSave : public engine::Component {
public:
    static constexpr const char* kTemplateName = "CanvasCloudProgress";
    /// The name the prompt's opening and closing are traced under.
    static constexpr const char* kWindowName = "CloudProgress";

    engine::Handle<engine::Object> goPanel1;
    engine::Handle<engine::Text> txtLevel, txtCoins;
    engine::Handle<engine::Button> yes, no;
    std::string levelNum;
    engine::Handle<engine::Object> Temp;
    int Temp_level = 0, Temp_coins = 0;

    /// The prompt waiting or shown, if any.
    static CloudGameSave* instance();
    static void instance(CloudGameSave* prompt);
    /// Opens the prompt for a save of that level and coins once the level
    /// gallery is up. A prompt already waiting or shown takes the new values
    /// and no second one is made; without its template nothing is shown.
    static void ShowWithText(int level, int coins);

    void OnConfirmYesClick();
    void OnConfirmNoClick();
    void OnNoClick();
    void CloseWindow();
    /// The question is on the screen.
    bool shown() const { return shown_; }

    void OnDestroy() override;

private:
    engine::Routine Waiting();
    void Fill();
    static engine::Handle<CloudGameSave> _game;
    bool shown_ = false;
    bool filled_ = false;
};

