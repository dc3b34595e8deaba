#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

namespace grumbold {

class ControllsMessenger;

/// The HUD's four control layouts, each an object that the HUD shows or
/// hides by the control settings.
struct TouchLayouts {
    engine::Object* rightHanded = nullptr;
    engine::Object* leftHanded = nullptr;
    engine::Object* extra = nullptr;
    engine::Object* tilt = nullptr;
};

/// Puts the touch buttons into the layouts and hands them to the messenger:
/// right-handed, rotation at the left thumb and turbo and rocket at the
/// right; left-handed, the mirror; extra, one rotation button in each
/// corner with the turbo and rocket above them; tilt, only turbo and rocket.
void BuildTouchControls(engine::World& world, ControllsMessenger& messenger, const TouchLayouts& layouts);

}  // namespace grumbold
