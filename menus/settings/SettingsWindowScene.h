#pragma once
// The settings window of the level gallery and its button on the bar.

namespace engine {
class World;
class Object;
}  // namespace engine

class SettingsInspector;

/// The window, hidden, under `root` (the gallery windows' holder), and the
/// gear button that opens it at the top right of `bars`.
SettingsInspector* BuildSettingsWindow(engine::World& w, engine::Object* root, engine::Object* bars);
