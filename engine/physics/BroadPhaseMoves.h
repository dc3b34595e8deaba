#pragma once
#include <box2d/box2d.h>

#include <vector>

namespace engine {

/// Box2D keeps a list of the proxies that moved or appeared since its last
/// step, and every proxy it destroys is searched for in the whole of it. A
/// level that builds thousands of shapes and then switches most of them off
/// before its first step paid for that search once per shape against the
/// whole list: quadratic in the level's size.
///
/// This sets the list's long head aside while shapes go and puts it back,
/// with the gone proxies blanked as Box2D would have blanked them, before the
/// step reads it. Box2D sees the same list, tree and free nodes as it would
/// have; the work is the head's length once instead of once per removal.
class BroadPhaseMoves {
public:
    explicit BroadPhaseMoves(b2BroadPhase& broadPhase) : broadPhase_(broadPhase) {}

    /// Called before anything takes the fixture's proxies out of the tree
    /// (a body switched off or destroyed, a fixture destroyed).
    void BeforeProxiesGo(const b2Fixture& fixture);
    void BeforeProxiesGo(const b2Body& body);

    /// Puts the list back whole; before the step, which reads it.
    void Restore();

    bool setAside() const { return active_; }
    /// Below this many waiting moves the list is left where it is.
    static constexpr int kSetAsideFrom = 256;

private:
    b2BroadPhase& broadPhase_;
    bool active_ = false;
    std::vector<int32> head_;  // the list as it stood when set aside
    std::vector<int32> gone_;  // proxies destroyed since
};

}  // namespace engine
