#pragma once

namespace engine {
class World;
}

/// Registers the wheel of fortune's window template "CanvasFortune", built
/// from the data file "FortuneSettings" each time it is instantiated.
void RegisterFortuneTemplate(engine::World& world);
