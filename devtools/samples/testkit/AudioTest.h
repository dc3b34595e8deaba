#pragma once
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

/// The audio facade's sample: the same panel as AudioManagerExample over
/// the static `Audio` calls, with names a project sets to clips of its own
/// catalogue (this game's: two effects and the menus' music).
class AudioTest : public engine::Component {
public:
    std::vector<std::string> fileNames;
    std::optional<std::string> id;
    std::string backGroundName;

    void Start() override;
    void OnGUI() override;
};
