#pragma once
#include "engine/resources/Picture.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/RawImage.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
}

/// The picture display of one avatar slot: it shows the first picture and,
/// when the slot holds several players, wipes in the next one every few
/// seconds along a diagonal from a random corner. The wipe writes into a
/// working picture of the first picture's size; every read and write is
/// checked against the sizes of both pictures, so pictures of other sizes
/// are cut or left partly unwiped, never read or written past their ends.
class AnimatedRawImage : public engine::Component {
public:
    enum class AnimType { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3 };

    static constexpr float kPause = 3;

    engine::Handle<engine::RawImage> rawImage;
    /// The working picture the wipe writes into.
    std::shared_ptr<engine::Picture> texture;
    std::vector<std::shared_ptr<engine::Picture>> textures;
    int currentImage = -1;

    /// The object's display (added on first use) showing a copy of `texture`.
    static AnimatedRawImage* SetTexture(engine::Object& go, const std::shared_ptr<engine::Picture>& texture);
    /// Shows the first picture and, with more than one, starts cycling them.
    static void SetAnimatedTextures(engine::Object& go, const std::vector<std::shared_ptr<engine::Picture>>& textures);
    /// Hides the object; the display stays on it for the next use.
    static void Delete(engine::Object& go);

    /// The wipe's source cell for a diagonal cell index, a type and a half
    /// (0 the first, 1 the second), in a W x H working picture.
    static int GetXPos(int a, int b, int type, int num, int W, int H);
    static int GetYPos(int a, int b, int type, int num, int W, int H);

    engine::Routine Animating();
    /// Game time, counted in physics steps.
    engine::Routine Wait(float seconds);
    engine::Routine Diagonalic(int type);
};
