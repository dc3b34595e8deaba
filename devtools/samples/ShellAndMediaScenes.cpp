// The example shell's scenes, the two sound panels and the picture wipes.
#include "devtools/samples/examples/GameManagerExample.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/resources/Picture.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "devtools/samples/examples/AudioManagerExample.h"
#include "devtools/samples/testkit/AudioTest.h"
#include "devtools/samples/SampleScenes.h"
#include "devtools/samples/SampleWorld.h"
#include "devtools/samples/testkit/testImages.h"

#include <algorithm>
#include <memory>

namespace {

/// A scene of the example shell: its sign and line over the menus' backdrop,
/// and the shell's starter, so its buttons are there however the scene was opened.
void ShellScene(engine::World& w, const std::string& title, const std::string& line) {
    BuildMenuBackdrop(w);
    auto* canvas = build::Canvas(w, "CanvasShell", 1);
    build::Picture(w, "sign", canvas, "sample_sign", {0, 60}, {640, 240});
    build::Label(w, "title", canvas, title, {0, 110}, {560, 100}, 56, "", engine::Color::Bytes(90, 46, 0));
    build::Label(w, "line", canvas, line, {0, -130}, {1000, 60}, 30);
    w.CreateObject("GameManagerExample")->AddComponent<GameManagerExample>();
}

// The common ground of the two sound scenes; the caller adds the component under test afterwards.
void PanelScene(engine::World& w, const std::string& help) {
    BuildMenuBackdrop(w);
    w.CreateObject("help")->AddComponent<SampleHelp>()->text = help;
}

/// The middle square of a sprite's picture: the corner wipes need square pictures.
std::shared_ptr<engine::Picture> Painted(const std::string& sprite) {
    // The catalogue's image goes through raw RGBA bytes into a Picture, whose pixels can then be
    // read one by one.
    const engine::RasterImage art = engine::SpriteCatalogue::Shared().Paint(sprite);
    const auto bytes = art.ToRgba8();
    const auto whole = engine::Picture::FromRgba8TopDown(art.width(), art.height(), bytes.data());
    const int side = std::min(whole.width(), whole.height());
    // Centres the square: an 800 by 600 picture gives side 600, dx 100 and dy 0. Halving rounds
    // down, so with 161 columns to spare 80 are cut on one side and 81 on the other.
    const int dx = (whole.width() - side) / 2, dy = (whole.height() - side) / 2;
    auto square = std::make_shared<engine::Picture>(side, side);
    // Stays inside the source, since x + dx is at most side - 1 + dx, which is below the width,
    // and the same holds for y.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) square->SetPixel(x, y, whole.GetPixel(x + dx, y + dy));
    return square;
}

// Sets up one image and hands it, with three pictures, to the testImages component, which has both
// before this builder returns.
void BuildTestImages(engine::World& w) {
    BuildMenuBackdrop(w);
    auto* canvas = build::Canvas(w, "CanvasImages", 1);
    build::TitleBar(w, canvas, "PICTURE WIPES", "");
    build::Picture(w, "frame", canvas, "sample_picture_frame", {0, -30}, {520, 520});
    // Same centre as the frame and 40 units smaller each way, so 20 units of the frame show on
    // every side.
    auto* shown = build::Rect(w, "image", canvas, {0, -30}, {480, 480});
    auto* raw = shown->AddComponent<engine::RawImage>();
    // The picture is for looking at, so it takes no part in hit tests for taps.
    raw->raycastTarget = false;
    auto* wipes = w.CreateObject("testImages")->AddComponent<testImages>();
    wipes->image = raw;
    // The pictures are painted and cropped here, while the scene is being built, so each name
    // added to this list lengthens its loading. The order here is the order in textures.
    for (const char* art : {"location_art_1", "location_art_3", "location_art_5"}) wipes->textures.push_back(Painted(art));
}

}  // namespace

// Stores builders under scene names; none of them runs until its scene is opened. The lambdas
// capture nothing and build into the world they are handed, so they hold no reference to a local
// of this function.
void RegisterShellAndMediaScenes(engine::World& world) {
    world.scenes().Register("GameManagerExample", [](engine::World& w) {
        ShellScene(w, "SAMPLE SHELL", "Shop, Menu and Level go through the transit scene");
    });
    world.scenes().Register("Shop", [](engine::World& w) { ShellScene(w, "SHOP", "A sample scene of the example shell"); });
    world.scenes().Register("Level", [](engine::World& w) { ShellScene(w, "LEVEL", "A sample scene of the example shell"); });
    world.scenes().Register("AudioManagerExample", [](engine::World& w) {
        PanelScene(w, "Clips of the audio catalogue through the sound service");
        w.CreateObject("AudioManagerExample")->AddComponent<AudioManagerExample>();
    });
    world.scenes().Register("AudioTest", [](engine::World& w) {
        PanelScene(w, "Two clips and the menus' music through the Audio facade");
        w.CreateObject("AudioTest")->AddComponent<AudioTest>();
    });
    world.scenes().Register("testImages", BuildTestImages);
}
