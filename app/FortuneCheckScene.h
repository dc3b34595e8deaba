#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// "FortuneCheck": a menu screen that opens the wheel of fortune on the
/// profile as it is stored, as the garage and car select do, and offers its
/// own wheel button (bottom left, with the time to the next free or video
/// spin) to open it again. Each call of the wheel's callback (a spin's end,
/// the window closed) traces `fortune callback COINS`.
void BuildFortuneCheck(engine::World& world);

}  // namespace grumbold
