#pragma once
namespace engine {
class World;
}
/// Builds the scene "LevelsViewCanvasWindows": the gallery's counters, the
/// level briefing and the failure panel.
void BuildLevelsViewCanvasWindows(engine::World& w);
