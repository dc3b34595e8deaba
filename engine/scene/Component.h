#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/FrameCallLists.h"
#include "engine/scene/Handle.h"

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class Object;
class World;
struct Collision;
class Collider;

/// Behaviour attached to a scene object. The world calls, in this order:
/// Awake (once, when the object is first active), OnEnable, Start (before the
/// component's first FixedUpdate or Update), then every physics step
/// FixedUpdate, every frame Update and LateUpdate, and OnDisable / OnDestroy
/// as it is switched off or destroyed. Contacts and triggers arrive after the
/// physics step that found them.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    Object& gameObject() const { return *object_; }
    /// The object's transform lives on the object itself.
    Object& transform() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty bodies tell the world that this component has nothing to do
    // there, so it stops calling it. An override must not call them.
    virtual void FixedUpdate() { frameCallsSkipped_ |= FrameCallBit(FrameCall::FixedUpdate); }
    virtual void Update() { frameCallsSkipped_ |= FrameCallBit(FrameCall::Update); }
    virtual void LateUpdate() { frameCallsSkipped_ |= FrameCallBit(FrameCall::LateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The same for contacts: the physics stops telling a component of the
    // kinds of event it has shown it does not handle.
    virtual void OnCollisionEnter(const Collision&) { contactCallsSkipped_ |= kCollisionEnterBit; }
    virtual void OnCollisionStay(const Collision&) { contactCallsSkipped_ |= kCollisionStayBit; }
    virtual void OnCollisionExit(const Collision&) { contactCallsSkipped_ |= kCollisionExitBit; }
    virtual void OnTriggerEnter(Collider&) { contactCallsSkipped_ |= kTriggerEnterBit; }
    virtual void OnTriggerStay(Collider&) { contactCallsSkipped_ |= kTriggerStayBit; }
    virtual void OnTriggerExit(Collider&) { contactCallsSkipped_ |= kTriggerExitBit; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    /// The immediate-mode GUI pass, after the frame is drawn.
    virtual void OnGUI() { frameCallsSkipped_ |= FrameCallBit(FrameCall::OnGUI); }

    /// A named message (see Object::SendMessageUpwards). Returns true when handled.
    virtual bool OnMessage(std::string_view /*name*/, const std::any& /*argument*/) { return false; }

    /// Starts a routine owned by this component. It runs at once up to its
    /// first wait. It stops when this component is destroyed or its object is
    /// switched off.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    /// The contact callbacks, one bit each (enter, stay, exit; collisions
    /// first, then triggers), for contactCallsSkipped.
    static constexpr std::uint8_t kCollisionEnterBit = 1, kCollisionStayBit = 2, kCollisionExitBit = 4;
    static constexpr std::uint8_t kTriggerEnterBit = 8, kTriggerStayBit = 16, kTriggerExitBit = 32;
    /// The contact callbacks this component was found not to override.
    std::uint8_t contactCallsSkipped() const { return contactCallsSkipped_; }

private:
    friend class Object;
    friend class World;
    friend class ComponentTypeIndex;
    friend class FrameCallLists;
    friend class RoutineScheduler;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;     // destruction requested or done
    bool startQueued_ = false;
    std::size_t registryIndex_ = 0;
    std::uint64_t typeSerial_ = 0;  // creation order, for the world's index by type
    std::uint32_t typeKind_ = 0;    // its dynamic type, numbered by the world's index by type (0: not yet)
    std::uint8_t frameCallsSkipped_ = 0;  // FrameCallBit of the callbacks not overridden
    std::uint8_t contactCallsSkipped_ = 0;
    std::uint32_t routinesOwned_ = 0;     // running routines it owns, so stopping none costs nothing
    std::array<std::size_t, static_cast<std::size_t>(FrameCall::Count)> frameCallIndex_{};
};

}  // namespace engine
