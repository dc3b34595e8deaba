#pragma once
#include "engine/math/Rect.h"
#include "engine/resources/Picture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

/// A run-time picture (a downloaded avatar, a wipe in progress) over the
/// widget's rectangle. What is shown is the picture as of its last Apply().
class RawImage : public Graphic {
public:
    std::shared_ptr<Picture> texture;
    void Draw(DrawList& list, const DrawContext& ctx) const override;
};

}  // namespace engine
