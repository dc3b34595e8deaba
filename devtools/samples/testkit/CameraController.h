#pragma once
#include "engine/scene/Component.h"

#include <string>

/// A free camera: the arrows move it (a unit a frame sideways, a third of
/// one up and down), and the debug interface puts the background of any
/// location behind it.
class CameraController : public engine::Component {
public:
    std::string locnums = "1";
    int locnum = 1;

    /// The typed location's background in place of the one shown; text that
    /// is not a whole number changes nothing.
    void SetLocation();

    void Update() override;
    void OnGUI() override;
};
