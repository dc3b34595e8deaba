#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}

/// "MainPreloader", the tap-to-continue screen: plays its music, waits for
/// a tap (or a social log-in) and fades to black, then opens "Locations"
/// through the transit scene, or the intro comic while the race tutorial is
/// not done.
class MainPreloaderScript : public engine::Component {
public:
    engine::Handle<engine::Image> image;  ///< the black overlay; its parent carries the animator
    float shadeDt = 1;
    bool wasFbPreviousLogged = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void LoadLocations();
    void LoadComix();
    void LoginFB();
    void LoginFb();
    void OnFBLogged(bool loggedIn);
    engine::Routine shading();

    bool fading() const { return fading_; }

private:
    void StartFade();
    int loggedSubscription_ = 0;
    bool fading_ = false;  // one fade, whatever starts it how often
};
