#pragma once
// The cloud save prompt's look. The games service's CloudGameSave decides
// when to ask and what a "yes" loads; the window it shows is built here, with
// the menus' builders, like every other pop-up.
namespace engine {
class World;
}

/// Registers the prompt's template "CanvasCloudProgress".
void RegisterCloudProgressTemplate(engine::World& world);
