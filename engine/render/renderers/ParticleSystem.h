#pragma once
#include "engine/math/Random.h"
#include "engine/render/renderers/Renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A value picked at random between two bounds for each particle.
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct Particle {
    Vec2 position;  ///< world units (object space when not simulated in world space)
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float startSize = 0.2f;
    float rotation = 0, angularVelocity = 0;
    Color startColor = Color::White();
};

/// Simple particles: an emitter with a rate and timed bursts, a start
/// lifetime, speed, size, colour and spin, colour and size over life,
/// gravity and drag. It runs on scaled time, or real time with
/// `useUnscaledTime`, or only when stepped by hand with Simulate.
/// Children's particle systems follow the "withChildren" calls.
class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0;
        int count = 10;
    };
    enum class Shape { Point, Circle, Cone };

    // -- main --
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    MinMax startLifetime{1.0f};
    MinMax startSpeed{2.0f};
    MinMax startSize{0.2f};
    MinMax startRotation{0.0f};
    MinMax angularVelocity{0.0f};   ///< degrees per second
    Color startColor = Color::White();
    /// Colour multiplied over life (keys at 0..1); empty: none.
    std::vector<ColorKey> colorOverLifetime;
    /// Size multiplier at birth and at death, linear in between.
    float sizeAtStart = 1, sizeAtEnd = 1;
    float gravityModifier = 0;      ///< times 9.81 units/s² downwards
    float drag = 0;                 ///< fraction of speed lost per second
    bool useUnscaledTime = false;
    bool simulateInWorldSpace = true;
    int maxParticles = 1000;

    // -- emission and shape --
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;
    float shapeAngle = 25;          ///< cone half-angle, degrees
    float shapeRadius = 0;          ///< emission radius
    float direction = 90;           ///< degrees, in the object's space (90: up)
    /// Sprite drawn for each particle; empty: a soft round dot.
    std::string sprite;

    // -- control --
    /// Draws from its own stream from this seed instead of one taken from the
    /// shared stream when it wakes: effects built with a scene leave the
    /// game's other random draws as they were.
    void Seed(std::uint32_t seed) {
        random_.Seed(seed);
        seeded_ = true;
    }
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Emits n particles now, whether playing or not.
    void Emit(int count);
    /// Advances by t seconds by hand; with restart, from the beginning.
    /// Afterwards the system is paused, so only further calls move it.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    /// Still emitting or has living particles.
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !stopped_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }
    /// The particle's colour and size now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Awake() override;
    void Update() override;
    bool LocalBounds(Bounds& out) const override;
    void Draw(const RenderContext& ctx) override;

private:
    void Step(float dt);
    void EmitOne();
    std::vector<ParticleSystem*> Family(bool withChildren);

    std::vector<Particle> particles_;
    Random random_;
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false, paused_ = false, stopped_ = false;
    bool seeded_ = false;
};

}  // namespace engine
