#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

/// The boot scene's start-up: one step per frame it opens analytics, makes
/// the game manager and the fuel meter, starts the games service and the
/// platform log-in, then hands over to the consent controller, which opens
/// "Splash".
class PostProcessLoader : public engine::Component {
public:
    static inline bool isGCConectionFirst = true;

    void Awake() override;
    engine::Routine WaitAnConnetToGamecenter();
    void login();

private:
    engine::Routine StartUp();
};
