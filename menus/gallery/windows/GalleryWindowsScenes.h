#pragma once
// The parts of the gallery windows' scene, each built under the windows'
// canvas and linked to the windows' component.

#include "engine/math/Vec2.h"

namespace engine {
class World;
class Object;
}  // namespace engine

class GalleryCanvasViewWindows;

/// The top bar: the purse, the car-shop, wheel, challenges, games-service and
/// log-in buttons, laid out for the screen's shape.
void BuildGalleryTopBar(engine::World& w, engine::Object* canvas, GalleryCanvasViewWindows& windows);
/// The bitcoin panel, hidden.
void BuildGalleryBitCoinPanel(engine::World& w, engine::Object* root, GalleryCanvasViewWindows& windows);
/// The tournament's two buttons, hidden until it opens: to its first level,
/// and to its level panel. The top bar's layout places them, so they are
/// built first.
inline constexpr engine::Vec2 kTournamentButton{180, 62}, kTournamentLevels{62, 62};
void BuildGalleryTournamentButtons(engine::World& w, engine::Object* canvas, GalleryCanvasViewWindows& windows);
/// The tournament's level panel and its two windows, hidden.
void BuildGalleryTournamentWindows(engine::World& w, engine::Object* root, GalleryCanvasViewWindows& windows);
/// The log-in windows, the beat-a-friend window and the post's wait.
void BuildGallerySocialWindows(engine::World& w, engine::Object* root, GalleryCanvasViewWindows& windows);
/// The height of the play-time gift bar's row under the top bar on a
/// landscape screen, from the top (canvas units).
inline constexpr float kGiftBarRowY = -207;
/// The play-time gift bar along the bottom, with its three gifts.
void BuildGalleryGiftBar(engine::World& w, engine::Object* canvas, GalleryCanvasViewWindows& windows);
