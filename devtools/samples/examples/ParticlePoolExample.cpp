/*
 * Runs a pool kept on a persistent object and flies thrown pieces with its own routine. Scrup
 * takes a pooled object by name, _animateScrap records its flight in activeScraps and switches it
 * on, and updateScraps steps the whole list once per physics step until it is empty. isUpdate
 * tells whether that routine is running, so later throws join it instead of starting another. The
 * call component fills the pool at its start and offers two buttons to try it.
 */
#include "devtools/samples/examples/ParticlePoolExample.h"

#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/world/objects/ScrapCommonLogic.h"

ParticlePoolExample* ParticlePoolExample::instance() {
    if (auto* live = _instance.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    auto* root = world->CreateObject("ParticlePoolExample");
    world->DontDestroyOnLoad(root);
    auto* pool = root->AddComponent<ParticlePoolExample>();
    // CreatePool runs before the pool is registered and returned, so a caller can add objects to
    // it at once.
    pool->CreatePool(root);
    _instance = pool;
    return pool;
}

void ParticlePoolExample::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void ParticlePoolExample::Init() { Add(kParticle, 5); }

std::string ParticlePoolExample::getParticleName(Explosion kind) {
    switch (kind) {
        case Explosion::exp1: return kParticle;
        case Explosion::exp2: return "TurboParticle";
    }
    // Reached only by a value outside the enum.
    return "";
}

std::string ParticlePoolExample::getScrapName(Scrups kind) {
    switch (kind) {
        case Scrups::scrup1: return kParticle;
        case Scrups::scrup2: return "effect1_4";
        case Scrups::scrup3: return "Spark";
        case Scrups::scrup4: return "effect3_2";
        case Scrups::scrup5: return "Sprite0";
        case Scrups::scrup6: return "playrturbo";
        case Scrups::scrup7: return "enemyturbo";
    }
    return "";
}

engine::Object* ParticlePoolExample::Animate(Explosion kind, engine::Vec2 point) {
    return spawnAtPoint(getParticleName(kind), point);
}

engine::Object* ParticlePoolExample::Animate(Scrups kind, engine::Vec2 point) {
    return spawnAtPoint(getScrapName(kind), point);
}

engine::Object* ParticlePoolExample::Scrup(Scrups kind, engine::Vec2 start, float angle, float force, float lifeTime,
                                           bool rotate, float gravity, int) {
    return _animateScrap(GetObject(getScrapName(kind)), start, angle, force, lifeTime, rotate, gravity);
}

engine::Object* ParticlePoolExample::_animateScrap(engine::Object* object, engine::Vec2 start, float angle,
                                                   float force, float lifeTime, bool rotate, float gravity) {
    if (!object) return nullptr;
    // An inactive object is free to launch; skipping an active one keeps a piece in flight from
    // being listed twice and moved twice per step.
    if (!object->activeSelf()) {
        ScrapObject s;
        s.transform = object;
        s.gravity = gravity;
        s.lifeTime = lifeTime;
        s.time = 0;
        s.rotate = rotate;
        s.force = grumbold::ScrapCommonLogic::LaunchVelocity(angle, force);
        s.iter = gravity * 0.1f;
        object->SetLocalPosition(start);
        object->SetActive(true);
        activeScraps.push_back(s);
    }
    if (!isUpdate) StartRoutine(updateScraps());
    return object;
}

void ParticlePoolExample::StepScraps(float dt) {
    for (std::size_t i = 0; i < activeScraps.size();) {
        ScrapObject& s = activeScraps[i];
        engine::Object* o = s.transform.Get();
        if (o) {
            o->SetPosition(o->position() + s.force * dt);
            // The turn is per step and not scaled by dt: a sideways speed of 2 turns the piece 2
            // degrees each step.
            if (s.rotate) o->SetRotation(o->rotation() + s.force.x);
        }
        // The amount taken off grows as well: with gravity 0.1, iter starts at 0.01, so the first
        // step takes 0.06 off the upward speed, the second 0.07 and the third 0.08.
        s.force.y -= s.iter + 0.05f;
        s.iter += s.gravity * 0.1f;
        s.time += dt;
        if (!o || s.time >= s.lifeTime) {
            if (o) o->SetActive(false);
            // The next piece moves into slot i, so the index stays as it is; s must not be used
            // after the erase.
            activeScraps.erase(activeScraps.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

engine::Routine ParticlePoolExample::updateScraps() {
    isUpdate = true;
    while (!activeScraps.empty()) {
        // The wait comes before the step and the list is checked again after it, so pieces thrown
        // meanwhile are carried by this same routine.
        co_await engine::NextFixedStep();
        StepScraps(static_cast<float>(world().time().fixedDeltaTime));
    }
    isUpdate = false;
}

void ParticlePoolExampleCall::Start() {
    if (auto* pool = ParticlePoolExample::instance()) pool->Init();
}

void ParticlePoolExampleCall::OnGUI() {
    auto* pool = ParticlePoolExample::instance();
    if (!pool) return;
    auto said = [](const char* what, engine::Object* o) {
        engine::Log::Info(std::string("ParticlePoolExample: ") + what + (o ? " " + o->name() : std::string(" nothing")));
    };
    if (engine::GUI::Button({0, 0, 100, 75}, "Animate"))
        said("burst", pool->Animate(ParticlePoolExample::Explosion::exp1, {0, 0}));
    if (engine::GUI::Button({0, 100, 100, 75}, "Animate"))
        said("thrown", pool->Scrup(ParticlePoolExample::Scrups::scrup1, {0, 0}, 90, 5, 2, true, 0.1f));
}
