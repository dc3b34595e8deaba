#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Image.h"

#include <string>
#include <vector>

/// A flip-book on the image of the same object. The frame shown follows the
/// application's real-time clock (not the moment playing began); one that
/// does not loop stops on the first frame its last sprite shows.
class ImageSpriteAnimation : public engine::Component {
public:
    std::vector<std::string> Sprites;
    int FrameRate = 10;  ///< frames per second
    bool loop = false;
    bool IgnoreTimeScale = false;
    bool play = false;

    engine::Image* img();
    void Update() override;

private:
    engine::Handle<engine::Image> _img;
};
