#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Pulls the two anchors towards `distance` apart, as a spring of the given
/// frequency (Hz) and damping ratio; frequency 0 holds the distance rigidly.
/// The anchors may move at run time (a moving anchor drags the body along).
class SpringJoint : public Joint {
public:
    float distance() const { return distance_; }
    void SetDistance(float distance);
    /// On (the default): the distance is measured when the joint is first built.
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool automatic) { autoDistance_ = automatic; }
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;
    void MoveAnchors(Vec2 anchorA, Vec2 anchorB) override;
    void BeforeStep() override;

private:
    void ApplyLength();
    float distance_ = 1;
    bool autoDistance_ = true;
    bool distanceMeasured_ = false;
    float frequency_ = 1;
    float dampingRatio_ = 0;
    SpringMasses springMasses_;
};

}  // namespace engine
