#pragma once
// A language button of the settings window: its image's sprite is named by
// the language's code, and a tap makes that language the game's.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Image.h"

#include <string>

class SettingsInspector;

class SetLanguageButton : public engine::Component {
public:
    engine::Handle<engine::Image> im;
    engine::Handle<SettingsInspector> si;

    void Start() override;
    /// The button's tap.
    void OnClick();
};

/// Puts the renderer of its object on a sorting layer, at order 10, and
/// keeps the object upright in the world whatever its parent's tilt (a
/// decoration's smoke rises straight up from a leaning parent).
class SetSortingLayer : public engine::Component {
public:
    std::string SortingLayer = "Decor_Far";
    void OnEnable() override;
    void Update() override;
};
