#pragma once
// The same cars and track as a running game, as bare Box2D: every body,
// fixture, joint and the ground chain copied one for one from the game's
// physics world, stepped at the same fixed step with the same iterations,
// and driven by the cars' own rule (each frame: the driven wheels' grip
// follows their spin, and each wheel below top speed gets the engine's
// torque). No components, no events, no drawing: what the frame would cost
// if it were only its physics.
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace bare {

/// One car's drive, in Box2D's units (radians per second).
struct Drive {
    std::vector<b2Body*> driven;  ///< the wheels the engine turns
    std::vector<b2Body*> tyres;   ///< the wheels whose grip follows the spin
    std::vector<float> maxFriction;
    float torque = 0;             ///< applied as is
    float maxSpeed = 0;           ///< radians per second
};

/// Layer filtering as the game does it: a fixture's user data holds its layer.
class LayerFilter : public b2ContactFilter {
public:
    std::array<std::uint32_t, 32> masks{};
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto la = a->GetUserData().pointer, lb = b->GetUserData().pointer;
        if (!la || !lb) return true;
        return (masks[la - 1] >> (lb - 1)) & 1u;
    }
};

class World {
public:
    /// `layerOf(fixture)`: the game fixture's layer, or -1.
    template <class LayerOf>
    World(b2World& game, LayerOf layerOf, const std::array<std::uint32_t, 32>& masks)
        : world_(std::make_unique<b2World>(game.GetGravity())) {
        filter_.masks = masks;
        world_->SetContactFilter(&filter_);
        world_->SetAllowSleeping(game.GetAllowSleeping());
        for (b2Body* b = game.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef d;
            d.type = b->GetType();
            d.position = b->GetPosition();
            d.angle = b->GetAngle();
            d.linearVelocity = b->GetLinearVelocity();
            d.angularVelocity = b->GetAngularVelocity();
            d.linearDamping = b->GetLinearDamping();
            d.angularDamping = b->GetAngularDamping();
            d.allowSleep = b->IsSleepingAllowed();
            d.awake = b->IsAwake();
            d.fixedRotation = b->IsFixedRotation();
            d.bullet = b->IsBullet();
            d.enabled = b->IsEnabled();
            d.gravityScale = b->GetGravityScale();
            b2Body* copy = world_->CreateBody(&d);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.restitutionThreshold = f->GetRestitutionThreshold();
                fd.density = f->GetDensity();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                int layer = layerOf(f);
                fd.userData.pointer = layer >= 0 ? static_cast<std::uintptr_t>(layer + 1) : 0;
                copy->CreateFixture(&fd);
            }
            if (d.type == b2_dynamicBody) {
                b2MassData m;
                b->GetMassData(&m);
                copy->SetMassData(&m);
            }
            bodies_[b] = copy;
        }
        for (b2Joint* j = game.GetJointList(); j; j = j->GetNext()) CopyJoint(*j);
    }

    b2Body* BodyOf(const b2Body* game) const {
        auto it = bodies_.find(game);
        return it == bodies_.end() ? nullptr : it->second;
    }
    void AddDrive(Drive d) {
        if (!d.driven.empty()) starts_.push_back(d.driven[0]->GetPosition().x);
        else starts_.push_back(0);
        drives_.push_back(std::move(d));
    }
    /// How far the first car's first driven wheel got along x since the copy.
    float distanceOfFirstCar() const {
        if (drives_.empty() || drives_[0].driven.empty()) return 0;
        return drives_[0].driven[0]->GetPosition().x - starts_[0];
    }
    int bodyCount() const { return world_->GetBodyCount(); }
    int jointCount() const { return world_->GetJointCount(); }

    /// One frame of `dt`: the drive, then the fixed steps that fall in it.
    void RunFrame(double dt, double step, int velocityIterations, int positionIterations) {
        for (const Drive& d : drives_) DriveOnce(d);
        accumulator_ += dt;
        while (accumulator_ >= step - 1e-9) {
            accumulator_ -= step;
            world_->Step(static_cast<float>(step), velocityIterations, positionIterations);
        }
    }

private:
    static void DriveOnce(const Drive& d) {
        if (d.driven.empty()) return;
        const float spin = std::fabs(d.driven[0]->GetAngularVelocity());
        const float share = d.maxSpeed > 0 ? spin / d.maxSpeed : 1.0f;
        for (std::size_t i = 0; i < d.tyres.size(); ++i) {
            const float friction = d.maxFriction[i] * share;
            for (b2Fixture* f = d.tyres[i]->GetFixtureList(); f; f = f->GetNext()) f->SetFriction(friction);
            for (b2ContactEdge* e = d.tyres[i]->GetContactList(); e; e = e->next) e->contact->ResetFriction();
        }
        for (b2Body* w : d.driven)
            if (w->GetAngularVelocity() > -d.maxSpeed) w->ApplyTorque(-d.torque, true);
    }

    void CopyJoint(b2Joint& j) {
        b2Body* a = BodyOf(j.GetBodyA());
        b2Body* b = BodyOf(j.GetBodyB());
        if (!a || !b) return;
        auto fill = [&](auto& d, auto& s) {
            d.bodyA = a;
            d.bodyB = b;
            d.collideConnected = j.GetCollideConnected();
            d.localAnchorA = s.GetLocalAnchorA();
            d.localAnchorB = s.GetLocalAnchorB();
        };
        // The slider and the wheel share an axis with limits and a motor.
        auto axis = [](auto& d, auto& s) {
            d.localAxisA = s.GetLocalAxisA();
            d.enableLimit = s.IsLimitEnabled();
            d.lowerTranslation = s.GetLowerLimit();
            d.upperTranslation = s.GetUpperLimit();
            d.enableMotor = s.IsMotorEnabled();
            d.motorSpeed = s.GetMotorSpeed();
        };
        switch (j.GetType()) {
            case e_revoluteJoint: {
                auto& s = static_cast<b2RevoluteJoint&>(j);
                b2RevoluteJointDef d;
                fill(d, s);
                d.referenceAngle = s.GetReferenceAngle();
                d.enableLimit = s.IsLimitEnabled();
                d.lowerAngle = s.GetLowerLimit();
                d.upperAngle = s.GetUpperLimit();
                d.enableMotor = s.IsMotorEnabled();
                d.motorSpeed = s.GetMotorSpeed();
                d.maxMotorTorque = s.GetMaxMotorTorque();
                world_->CreateJoint(&d);
                break;
            }
            case e_prismaticJoint: {
                auto& s = static_cast<b2PrismaticJoint&>(j);
                b2PrismaticJointDef d;
                fill(d, s);
                axis(d, s);
                d.referenceAngle = s.GetReferenceAngle();
                d.maxMotorForce = s.GetMaxMotorForce();
                world_->CreateJoint(&d);
                break;
            }
            case e_wheelJoint: {
                auto& s = static_cast<b2WheelJoint&>(j);
                b2WheelJointDef d;
                fill(d, s);
                axis(d, s);
                d.maxMotorTorque = s.GetMaxMotorTorque();
                d.stiffness = s.GetStiffness();
                d.damping = s.GetDamping();
                world_->CreateJoint(&d);
                break;
            }
            case e_distanceJoint: {
                auto& s = static_cast<b2DistanceJoint&>(j);
                b2DistanceJointDef d;
                fill(d, s);
                d.length = s.GetLength();
                d.minLength = s.GetMinLength();
                d.maxLength = s.GetMaxLength();
                d.stiffness = s.GetStiffness();
                d.damping = s.GetDamping();
                world_->CreateJoint(&d);
                break;
            }
            case e_weldJoint: {
                auto& s = static_cast<b2WeldJoint&>(j);
                b2WeldJointDef d;
                fill(d, s);
                d.referenceAngle = s.GetReferenceAngle();
                d.stiffness = s.GetStiffness();
                d.damping = s.GetDamping();
                world_->CreateJoint(&d);
                break;
            }
            default:
                ++skippedJoints_;
                break;
        }
    }

    std::unique_ptr<b2World> world_;
    LayerFilter filter_;
    std::map<const b2Body*, b2Body*> bodies_;
    std::vector<Drive> drives_;
    std::vector<float> starts_;
    double accumulator_ = 0;

public:
    int skippedJoints_ = 0;
};

}  // namespace bare
