#pragma once
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

/// A screenshot recorder: while Space is held, one picture per frame into
/// "<folder>/<frame, four digits> shot.png" in the application's data
/// folder. Its object survives scene loads. A picture that cannot be
/// written stops it, with one log line.
class chupscreen : public engine::Component {
public:
    std::string folder = "ScreenshotFolder";
    bool action = false;
    int frameRate = 30;    ///< not read
    float timechup = 1;    ///< not read
    int countimechup = 0;  ///< not read

    /// "ScreenshotFolder/0042 shot.png".
    static std::string ShotName(const std::string& folder, std::int64_t frame);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool stopped_ = false;
};
