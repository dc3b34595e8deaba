#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class GalleryCanvasViewWindows;

/// The back key, by application state: closes the top pop-up, goes back one
/// screen, starts or pauses a race; on the location screen a second press
/// within 1.2 s quits. The game manager carries it for the whole run.
class EscQuitGame : public engine::Component {
public:
    /// The settings window's object (its controller is `SettingsInspector`).
    static constexpr const char* kSettingsViewName = "SettingsView";

    bool isEscape = false;

    void Update() override;

    /// Each returns true when it handled the press. Screens that are not
    /// loaded are skipped.
    bool CheckMainPreloader() { return false; }
    /// The level gallery's settings window, open: closed as its back
    /// button closes it (a sub-page goes back to the main page).
    bool CheckSettings();
    bool CheckLevels();
    bool CheckCarSelect();
    bool CheckShop();
    bool CheckShopWindow();
    bool CheckForture();
    /// The rate window, open over any screen (in any state): closed as its
    /// close button closes it, before anything under it.
    bool CheckRateUs();

private:
    static bool CloseGalleryPanel(GalleryCanvasViewWindows& windows);
    void Escape();
    engine::Routine escapeTrueForSeconds(float delay);
};
