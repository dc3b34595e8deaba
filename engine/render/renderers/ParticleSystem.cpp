/*
 * Ages, moves, emits and draws the particles of one emitter and, where asked, of the emitters
 * below it. Update and Simulate both feed Step, which emits through Emit and EmitOne; Draw and
 * LocalBounds only read the result. The flags are separate: a stopped system emits nothing more
 * but its particles fly on, while a paused one is frozen for Update yet still moved by Simulate.
 * The random stream is seeded once, by Seed or else by whichever of Awake and Emit runs first.
 * Positions are kept in world or object space as simulateInWorldSpace says, so it should not
 * change while particles live.
 */
#include "engine/render/renderers/ParticleSystem.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {
// Equal bounds take no number from the stream, so a constant setting does not shift the draws that
// follow it.
float Pick(Random& r, const MinMax& m) { return m.min == m.max ? m.min : r.Range(m.min, m.max); }
}  // namespace

void ParticleSystem::Awake() {
    if (!seeded_) {
        random_.Seed(Random::Shared().NextU32());
        seeded_ = true;
    }
    if (playOnAwake) Play(false);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    auto all = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    // Added only when the lookup did not return it: listed twice, Simulate would step it twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        // A paused system that was not stopped keeps its place in the cycle and resumes; one never
        // started, stopped or run out begins again at 0.
        if (!p->playing_ || p->stopped_) {
            p->time_ = 0;
            p->emitDebt_ = 0;
        }
        p->playing_ = true;
        p->paused_ = false;
        p->stopped_ = false;
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* p : Family(withChildren)) {
        // playing_ stays true, so isPlaying still answers true while the last particles fly;
        // isEmitting turns false.
        p->stopped_ = true;
        if (clear) p->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Emit may be called before Awake; the flag then keeps Awake from seeding the stream a second
    // time.
    if (!seeded_) {
        random_.Seed(Random::Shared().NextU32());
        seeded_ = true;
    }
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (restart) {
            p->particles_.clear();
            p->time_ = 0;
            p->emitDebt_ = 0;
            p->playing_ = true;
            p->stopped_ = false;
        }
        // Small steps keep bursts and gravity the same however it is stepped.
        float left = std::max(0.0f, t);
        // A t of 0.05 makes one step of 1/30 and one of 1/60. The small threshold drops what
        // rounding leaves over, and a negative t makes no step at all.
        while (left > 1e-6f) {
            float dt = std::min(left, 1.0f / 30.0f);
            p->Step(dt);
            left -= dt;
        }
        p->paused_ = true;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A paused system counts as alive even without particles, since Play would let it emit again.
    auto alive = [](const ParticleSystem* p) { return !p->particles_.empty() || (p->playing_ && !p->stopped_); };
    if (alive(this)) return true;
    if (!withChildren) return false;
    for (auto* c : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (alive(c)) return true;
    return false;
}

void ParticleSystem::EmitOne() {
    // At the cap nothing is born and no random number is drawn. Step has already taken the
    // particle off emitDebt_, so it is not made up for later.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    float angle = direction;
    Vec2 offset{0, 0};
    if (shape == Shape::Cone) angle += random_.Range(-shapeAngle, shapeAngle);
    if (shape == Shape::Circle) angle = random_.Range(0.0f, 360.0f);
    if (shapeRadius > 0) {
        float a = random_.Range(0.0f, 360.0f) * kDegToRad;
        // The square root spreads births evenly over the disc: a draw of 0.25 gives half the
        // radius, inside which lies a quarter of the area.
        float r = shapeRadius * std::sqrt(random_.Value());
        offset = {std::cos(a) * r, std::sin(a) * r};
    }
    float speed = Pick(random_, startSpeed);
    Vec2 dir{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)};
    if (simulateInWorldSpace) {
        p.position = gameObject().TransformPoint(offset);
        // Normalized after the transform so that the length is the chosen speed, whatever the
        // object's matrix does to the direction.
        p.velocity = gameObject().TransformDirection(dir).Normalized() * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    // The floor keeps age / lifetime in ColorOf and SizeOf from dividing by zero.
    p.lifetime = std::max(0.01f, Pick(random_, startLifetime));
    p.startSize = Pick(random_, startSize);
    p.rotation = Pick(random_, startRotation);
    p.angularVelocity = Pick(random_, angularVelocity);
    p.startColor = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    // Age and move the living first, then emit: a particle is born at age 0.
    const Vec2 gravity{0, -9.81f * gravityModifier};
    // Held at 0 so a long step stops a particle rather than reversing it: drag 3 over 0.5 s would
    // otherwise give -0.5.
    const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_ || stopped_) return;
    const float before = time_;
    time_ += dt;
    // The window includes its start but not its end, so a burst at 0 fires in the first step and
    // one that falls on a step's boundary fires once, in the later step.
    for (const Burst& b : bursts)
        if (b.time >= before && b.time < time_) Emit(b.count);
    // The fraction is carried over: 10 a second at 1/60 s adds about 0.17 a step, so a particle
    // comes roughly every sixth step.
    emitDebt_ += rateOverTime * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    Emit(n);
    if (time_ >= duration) {
        if (loop && duration > 0) {
            // With a duration of 1, 0.99 + 0.03 wraps to 0.02. The next step's window begins
            // there, so bursts before 0.02 have to be fired here.
            time_ = std::fmod(time_, duration);
            // Bursts at the start of the next cycle.
            for (const Burst& b : bursts)
                if (b.time < time_) Emit(b.count);
        } else {
            stopped_ = true;
        }
    }
}

void ParticleSystem::Update() {
    // Particles emitted by hand fly on even when the system is not playing.
    if (paused_ || (!playing_ && particles_.empty())) return;
    const Time& t = gameObject().world().time();
    Step(static_cast<float>(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.startColor;
    if (!colorOverLifetime.empty())
        c = c * EvaluateGradient(colorOverLifetime.data(), static_cast<int>(colorOverLifetime.size()), p.age / p.lifetime);
    return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.startSize * Lerp(sizeAtStart, sizeAtEnd, Clamp01(p.age / p.lifetime));
}

namespace {

/// Object::InverseTransformPoint for many points: the same steps, root
/// first, with each level's turn worked out once rather than per point.
class ToLocal {
public:
    explicit ToLocal(const Object& o) {
        for (const Object* at = &o; at; at = at->parent()) {
            // levels_ runs from the object at 0 up to the root, which is why the conversion walks
            // it backwards.
            if (depth_ == kMost) {
                whole_ = &o;  // deeper than kept here: point by point
                return;
            }
            levels_[depth_++] = {at->localPosition(), at->localScale(), -at->localRotation() * kDegToRad};
        }
        for (int i = 0; i < depth_; ++i) {
            Level& l = levels_[i];
            l.c = std::cos(l.radians);
            l.s = std::sin(l.radians);
        }
    }
    Vec2 operator()(Vec2 p) const {
        if (whole_) return whole_->InverseTransformPoint(p);
        // Each level undoes its offset, then its turn, then its scale. With a parent at x 10
        // scaled by 2, world x 14 becomes 4, then 2. An axis scaled by 0 is left undivided.
        for (int i = depth_ - 1; i >= 0; --i) {
            const Level& l = levels_[i];
            const Vec2 v = p - l.position;
            p = {v.x * l.c - v.y * l.s, v.x * l.s + v.y * l.c};
            p = {l.scale.x != 0 ? p.x / l.scale.x : p.x, l.scale.y != 0 ? p.y / l.scale.y : p.y};
        }
        return p;
    }

private:
    struct Level {
        Vec2 position, scale;
        float radians = 0, c = 1, s = 0;
    };
    static constexpr int kMost = 16;
    Level levels_[kMost];
    int depth_ = 0;
    const Object* whole_ = nullptr;
};

}  // namespace

bool ParticleSystem::LocalBounds(Bounds& out) const {
    if (particles_.empty()) return false;
    std::optional<ToLocal> toLocal;
    if (simulateInWorldSpace) toLocal.emplace(gameObject());
    auto local = [&](Vec2 q) { return toLocal ? (*toLocal)(q) : q; };
    Vec2 first = local(particles_[0].position);
    // Started from a particle, not from zero, which would stretch the box to the origin.
    out = {first, first};
    float biggest = 0;
    for (auto& p : particles_) {
        out.Encapsulate(local(p.position));
        biggest = std::max(biggest, SizeOf(p));
    }
    // A square of side s reaches about 0.71 s from its centre when turned, so half the size would
    // be too small a margin.
    out.min -= Vec2{biggest, biggest};
    out.max += Vec2{biggest, biggest};
    return true;
}

void ParticleSystem::Draw(const RenderContext& ctx) {
    if (particles_.empty()) return;
    // World-space particles already carry the object's transform from their birth; objectToScreen
    // would apply it twice.
    const Affine2D m = simulateInWorldSpace ? ctx.worldToScreen : ctx.objectToScreen();
    Material* mat = sharedMaterial().get();
    Color tint = mat ? mat->color() : Color::White();
    if (!sprite.empty()) {
        for (auto& p : particles_) {
            float s = SizeOf(p) * ctx.pixelsPerUnit;
            Vec2 c = m.Apply(p.position);
            SpriteDraw o;
            o.tint = ColorOf(p) * tint;
            o.rotation = p.rotation;
            ctx.graphics.DrawSprite(sprite, {c.x - s / 2, c.y - s / 2, s, s}, o);
        }
        return;
    }
    // Soft dots: a bright centre fading to a clear rim, all in one draw.
    constexpr int kSeg = 10;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(particles_.size() * (kSeg + 1));
    for (auto& p : particles_) {
        float r = SizeOf(p) * ctx.pixelsPerUnit / 2;
        Vec2 c = m.Apply(p.position);
        Color col = ColorOf(p) * tint;
        int base = static_cast<int>(v.size());
        v.push_back({c, col, {}});
        for (int k = 0; k < kSeg; ++k) {
            float a = 2 * kPi * k / kSeg;
            v.push_back({c + Vec2{std::cos(a), std::sin(a)} * r, col.WithAlpha(0), {}});
        }
        // Each dot has its centre at base and ten rim points after it. The remainder closes the
        // fan: for k = 9 the triangle is base, base + 10, base + 1.
        for (int k = 0; k < kSeg; ++k) idx.insert(idx.end(), {base, base + 1 + k, base + 1 + (k + 1) % kSeg});
    }
    ctx.graphics.DrawTriangles(v, idx);
}

}  // namespace engine
