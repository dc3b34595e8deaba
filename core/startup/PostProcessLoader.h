#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>

/// The boot scene's start-up: one step per frame it opens analytics, makes
/// the game manager and the fuel meter, starts the games service and the
/// platform log-in, then hands over to the consent controller, which opens
/// "Splash". Loaded beside another screen (the settings window's consent
/// button), it waits for the consent window's answer before it runs, and
/// the chain then leads back to that screen.
class PostProcessLoader : public engine::Component {
public:
    static inline bool isGCConectionFirst = true;

    /// The screen the start-up chain leads back to after the tap screen,
    /// once; "" (the usual road) unless the boot scene came beside a screen.
    static std::string TakeReturnScene();

    void Awake() override;
    engine::Routine WaitAnConnetToGamecenter();
    void login();

private:
    engine::Routine StartUp();
    engine::Routine StartUpAfterConsent();
    static inline std::string returnScene_;
};
