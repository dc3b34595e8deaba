#pragma once

namespace engine {

class World;
class Object;

/// An engine service that lives in a world and hooks into its frame
/// (physics, input, rendering, audio ...). Hooks run in registration order.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Before anything else in the frame (input is gathered here).
    virtual void OnFrameBegin(World&) {}
    /// After the components' FixedUpdate, once per physics step.
    virtual void OnFixedStep(World&, double /*dt*/) {}
    /// After LateUpdate: cameras, drawing.
    virtual void OnLateFrame(World&) {}
    /// After the GUI pass and end-of-frame routines, before deferred destroys.
    virtual void OnFrameEnd(World&) {}
    /// An object is about to be freed (its components are already destroyed).
    virtual void OnObjectDestroyed(World&, Object&) {}
    /// A single scene load has freed the scenes before it; the new one is
    /// about to be built. What kept their history starts as in a new world.
    virtual void OnScenesCleared(World&) {}
};

}  // namespace engine
