#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Collider;
}

/// The demo car's finish: a running timer at the top left that stops at
/// the first thing entering its trigger; a recording demo car saves its
/// ghost record there (once), one that does not record has its recorder
/// switched off.
class SpeedTestExample : public engine::Component {
public:
    float time = 0;
    bool isFinished = false;
    bool saved = false;

    void OnGUI() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

/// "12.3456": a float as its shortest text that reads back the same.
std::string ShortestText(float value);
