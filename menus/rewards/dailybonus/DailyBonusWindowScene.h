#pragma once

namespace engine {
class World;
class Object;
}  // namespace engine

class DailyBonusCanvasModel;

/// The daily bonus window, hidden, under `parent`: five day cells, the
/// collect button with its countdown, the close button, and the slide and
/// fade it opens and closes with.
DailyBonusCanvasModel* BuildDailyBonusWindow(engine::World& w, engine::Object* parent);
