/*
 * Wipes one picture over another a band at a time. Start launches Run, which makes the working
 * picture `text` and then awaits one diagonal wipe after another without end. A wipe takes its
 * source from NextImage, writes pixels through Copy, and calls Show before it waits for the next
 * physics step. The other wipes begin with FromShownToNext, which makes `text` the picture on
 * display.
 */
#include "devtools/samples/testkit/testImages.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/ui/widgets/RawImage.h"

const char* testImages::Name(AnimType type) {
    switch (type) {
        case AnimType::BottomLeft: return "BottomLeft";
        case AnimType::BottomRight: return "BottomRight";
        case AnimType::TopLeft: return "TopLeft";
        case AnimType::TopRight: return "TopRight";
    }
    return "";
}

// Mirror 0 counts bands from one corner and mirror 1 from the opposite one. For BottomLeft in a 64
// x 64 picture, band 3 gives (3,0), (2,1), (1,2), (0,3) with mirror 0; with mirror 1 it gives
// (61,64), (62,63), (63,62), (64,61), of which Copy keeps the middle two.
testImages::Pixel testImages::Map(AnimType type, int mirror, int c, int r, int W, int H) {
    switch (type) {
        case AnimType::BottomLeft: return mirror == 0 ? Pixel{c, r} : Pixel{W - c, H - r};
        case AnimType::BottomRight: return mirror == 0 ? Pixel{W - c, r} : Pixel{c, H - r};
        case AnimType::TopLeft: return mirror == 0 ? Pixel{r, c} : Pixel{H - r, W - c};
        case AnimType::TopRight: return mirror == 0 ? Pixel{r, W - c} : Pixel{H - r, c};
    }
    return {c, r};
}

void testImages::Start() { StartRoutine(Run()); }

engine::Routine testImages::Run() {
    if (auto* raw = image.Get()) raw->texture = std::make_shared<engine::Picture>(64, 64);
    // Only the first picture is checked, since it gives `text` its size; a null one later just
    // ends its own wipe at once.
    if (textures.empty() || !textures.front() || textures.front()->empty()) {
        engine::Log::Warning("testImages: no pictures to show");
        co_return;
    }
    text = std::make_shared<engine::Picture>(textures.front()->width(), textures.front()->height());
    for (;;) co_await Diagonalic();
}

const engine::Picture* testImages::NextImage() {
    if (textures.empty()) return nullptr;
    currentImage = currentImage + 1 >= static_cast<int>(textures.size()) ? 0 : currentImage + 1;
    return textures[static_cast<std::size_t>(currentImage)].get();
}

void testImages::Copy(const engine::Picture& from, int x, int y) {
    if (!text || x < 0 || y < 0 || x >= text->width() || y >= text->height()) return;
    if (x >= from.width() || y >= from.height()) return;
    text->SetPixel(x, y, from.GetPixel(x, y));
}

void testImages::Show() {
    if (!text) return;
    text->Apply();
    if (auto* raw = image.Get()) raw->texture = text;
}

const engine::Picture* testImages::FromShownToNext() {
    auto* raw = image.Get();
    if (!raw || !raw->texture) return nullptr;
    // Shared, not copied: the wipe writes into the very picture on display. A non-null result also
    // means `text` is set, which the callers rely on.
    text = raw->texture;
    return NextImage();
}

engine::Routine testImages::Diagonalic() {
    co_await Diagonalic(static_cast<AnimType>(engine::Random::Shared().Range(0, 4)));
}

engine::Routine testImages::Diagonalic(AnimType type) {
    engine::Log::Info(Name(type));
    // A plain pointer held across the waits, so the entry in `textures` must stay until the wipe
    // ends.
    const engine::Picture* from = NextImage();
    if (!from || !text) co_return;
    const int W = text->width(), H = text->height();
    for (int x = 0; x < W; ++x) {
        for (int c = x, r = 0; c >= 0 && r <= H; --c, ++r) {
            const Pixel p = Map(type, 0, c, r, W, H);
            Copy(*from, p.x, p.y);
        }
        Show();
        co_await engine::NextFixedStep();
    }
    // Counts down so that, in a square picture, the bands go on from the middle to the far corner;
    // with W = 64 the wipe takes 64 + 65 = 129 steps.
    for (int x = W; x >= 0; --x) {
        for (int c = x, r = 0; c >= 0 && r <= H; --c, ++r) {
            const Pixel p = Map(type, 1, c, r, W, H);
            Copy(*from, p.x, p.y);
        }
        Show();
        co_await engine::NextFixedStep();
    }
}

engine::Routine testImages::TopDown() {
    const engine::Picture* from = FromShownToNext();
    if (!from) co_return;
    for (int y = text->height(); y >= 0; --y) {
        for (int x = 0; x < text->width(); ++x) Copy(*from, x, y);
        Show();
        co_await engine::NextFixedStep();
    }
}

engine::Routine testImages::BottomUp() {
    const engine::Picture* from = FromShownToNext();
    if (!from) co_return;
    // Up to the width, as the wipe was written: a tall picture keeps its top rows.
    for (int y = 0; y < text->width(); ++y) {
        for (int x = 0; x < text->width(); ++x) Copy(*from, x, y);
        Show();
        co_await engine::NextFixedStep();
    }
}

engine::Routine testImages::ChangeImage1() {
    const engine::Picture* from = FromShownToNext();
    if (!from) co_return;
    for (int x = 0; x < text->width(); ++x) {
        // Adds column x and row x up to the diagonal, so a square grows from (0,0): x = 2 adds
        // (2,0), (2,1), (2,2), (0,2) and (1,2).
        for (int i = 0; i <= x; ++i) {
            Copy(*from, x, i);
            Copy(*from, i, x);
        }
        Show();
        co_await engine::NextFixedStep();
    }
}

engine::Routine testImages::ChangeImage2() {
    const engine::Picture* from = FromShownToNext();
    if (!from) co_return;
    const int W = text->width(), H = text->height();
    auto band = [&](int x) {
        for (int c = x, r = 0; c >= 0 && r <= H; --c, ++r) Copy(*from, c, r);
    };
    for (int x = 0; x < W; ++x) {
        band(x);
        Show();
        co_await engine::NextFixedStep();
    }
    for (int x = W - 1; x >= 0; --x) {
        band(x);
        Show();
        co_await engine::NextFixedStep();
    }
}
