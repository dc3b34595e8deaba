/*
 * Cycles an avatar's pictures by copying the next one, diagonal by diagonal, into a working
 * picture that the raw image shows. SetAnimatedTextures prepares that picture through SetTexture
 * and then starts Animating, which alternates a Diagonalic wipe with a Wait. The routines share
 * `textures`, `texture` and `currentImage`; the source pictures are only read.
 */
#include "services/social/AnimatedRawImage.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

AnimatedRawImage* AnimatedRawImage::SetTexture(engine::Object& go, const std::shared_ptr<engine::Picture>& source) {
    auto* display = go.GetComponent<AnimatedRawImage>();
    if (!display) display = go.AddComponent<AnimatedRawImage>();
    if (!source) return display;
    // The wipe overwrites pixels, so it needs a copy; writing into `source` would spoil the first
    // picture of the cycle.
    display->texture = std::make_shared<engine::Picture>(source->width(), source->height());
    display->texture->CopyPixels(*source);
    display->texture->Apply();
    display->rawImage = go.GetComponent<engine::RawImage>();
    if (auto* raw = display->rawImage.Get()) raw->texture = display->texture;
    return display;
}

void AnimatedRawImage::SetAnimatedTextures(engine::Object& go,
                                           const std::vector<std::shared_ptr<engine::Picture>>& pictures) {
    if (pictures.empty() || !pictures.front()) {
        engine::Log::Error("Array of texture must be not null!");
        return;
    }
    auto* display = SetTexture(go, pictures.front());
    display->textures = pictures;
    go.SetActive(true);
    // Ends the cycle of an earlier call, so that two never write into the display at once.
    display->StopAllRoutines();
    if (pictures.size() > 1) display->StartRoutine(display->Animating());
}

void AnimatedRawImage::Delete(engine::Object& go) { go.SetActive(false); }

// The two halves count from opposite corners: with type 0 and W = H = 4, cell (1, 1) maps to (1,
// 1) in the first half and (3, 3) in the second. An unknown type gives -1, which Diagonalic's copy
// rejects.
int AnimatedRawImage::GetXPos(int a, [[maybe_unused]] int b, int type, int num, int W, int H) {
    switch (type) {
        case 0: return num == 0 ? a : W - a;
        case 1: return num == 0 ? W - a : a;
        case 2: return num == 0 ? a : H - a;
        case 3: return num == 0 ? a : H - a;
        default: return -1;
    }
}

int AnimatedRawImage::GetYPos([[maybe_unused]] int a, int b, int type, int num, int W, int H) {
    switch (type) {
        case 0: return num == 0 ? b : H - b;
        case 1: return num == 0 ? b : H - b;
        case 2: return num == 0 ? b : W - b;
        case 3: return num == 0 ? W - b : b;
        default: return -1;
    }
}

engine::Routine AnimatedRawImage::Animating() {
    for (;;) {
        if (textures.empty()) co_return;
        currentImage += 1;
        // Starting from -1, the first pass wipes picture 0; with three pictures, index 3 wraps to
        // 0.
        if (currentImage > static_cast<int>(textures.size()) - 1) currentImage = 0;
        co_await Diagonalic(engine::Random::Shared().Range(0, 4));
        co_await Wait(kPause);
    }
}

engine::Routine AnimatedRawImage::Wait(float seconds) {
    while (seconds > 0) {
        seconds -= static_cast<float>(world().time().fixedDeltaTime);
        co_await engine::NextFixedStep();
    }
}

engine::Routine AnimatedRawImage::Diagonalic(int type) {
    if (currentImage < 0 || currentImage >= static_cast<int>(textures.size()) || !texture) co_return;
    // The routine holds both pictures itself, so they outlive its suspensions even if the members
    // are replaced meanwhile.
    const std::shared_ptr<engine::Picture> source = textures[static_cast<std::size_t>(currentImage)];
    const std::shared_ptr<engine::Picture> target = texture;
    if (!source) co_return;
    const int W = target->width(), H = target->height();
    auto copy = [&](int a, int b, int num) {
        const int x = GetXPos(a, b, type, num, W, H), y = GetYPos(a, b, type, num, W, H);
        // Mirrored cells can fall just outside, as W - 0 gives W, and are skipped.
        if (x < 0 || y < 0 || x >= W || y >= H || x >= source->width() || y >= source->height()) return;
        target->SetPixel(x, y, source->GetPixel(x, y));
    };
    auto diagonal = [&](int d, int num) {
        // Visits the cells with a + b = d: d = 2 gives (2, 0), (1, 1) and (0, 2).
        for (int a = d, b = 0; a >= 0 && b <= H; --a, ++b) copy(a, b, num);
        target->Apply();
    };
    for (int d = 0; d < W; ++d) {
        diagonal(d, 0);
        // Pausing on every third diagonal spreads the wipe over physics steps; W = 64 pauses 22
        // times in this half.
        if (d % 3 == 0) co_await engine::NextFixedStep();
    }
    for (int d = W; d >= 0; --d) {
        diagonal(d, 1);
        if (d % 3 == 0) co_await engine::NextFixedStep();
    }
}
