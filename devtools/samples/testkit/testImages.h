#pragma once
#include "engine/resources/Picture.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class RawImage;
}

/// Cycles a raw image through its pictures with pixel-by-pixel wipes, one
/// band of pixels per physics step: diagonal wipes from a random corner, and
/// four others nothing starts. Writes that a wipe's mapping puts past the
/// picture's edge are left out. The corner wipes are written for square
/// pictures: on a wider one the top corners leave the columns past its
/// height as they were.
class testImages : public engine::Component {
public:
    enum class AnimType { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3 };

    engine::Handle<engine::RawImage> image;
    std::vector<std::shared_ptr<engine::Picture>> textures;
    int currentImage = -1;
    std::shared_ptr<engine::Picture> text;

    static const char* Name(AnimType type);
    struct Pixel {
        int x, y;
    };
    /// Where column c and row r of a band land in a W x H picture; may be W or H.
    static Pixel Map(AnimType type, int mirror, int c, int r, int W, int H);

    engine::Routine Diagonalic();
    engine::Routine Diagonalic(AnimType type);
    engine::Routine TopDown();
    engine::Routine BottomUp();
    engine::Routine ChangeImage1();
    engine::Routine ChangeImage2();

    void Start() override;

private:
    engine::Routine Run();
    /// The next picture (back to the first after the last); none without pictures.
    const engine::Picture* NextImage();
    /// One pixel of the picture being wiped in, when both have it.
    void Copy(const engine::Picture& from, int x, int y);
    void Show();
    /// `text` as the picture the image shows now, and the next picture to wipe in.
    const engine::Picture* FromShownToNext();
};
