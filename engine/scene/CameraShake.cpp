/*
 * Moves registered cameras by the sum of all running shakes. Shake draws the swing directions in
 * advance; LateUpdate advances each shake, adds up offset and tilt, and lets Apply place the
 * cameras. Apply remembers what it added, so the next pass can take it off again and the offsets
 * do not pile up. Enabled kits share one list, from which instance picks the latest.
 */
#include "engine/scene/CameraShake.h"

#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<Handle<CameraShake>>& Enabled() {
    static std::vector<Handle<CameraShake>> kits;
    return kits;
}
}  // namespace

void CameraShake::RegisterCamera(Object* camera) {
    if (!camera) return;
    for (auto& r : cameras_)
        if (r.camera.Get() == camera) return;
    // A zero offset makes the camera's present place the first centre.
    cameras_.push_back({camera, camera->position(), camera->localRotation(), {}, 0});
}

void CameraShake::UnregisterCamera(Object* camera) {
    for (auto it = cameras_.begin(); it != cameras_.end(); ++it) {
        if (it->camera.Get() != camera) continue;
        // The offset is taken off only if the camera is still where the kit left it; otherwise its
        // mover's placement stands.
        if (camera->position() == it->placed) {
            camera->SetPosition(camera->position() - it->offset);
            camera->SetLocalRotation(camera->localRotation() - it->tilt);
        }
        cameras_.erase(it);
        return;
    }
}

void CameraShake::Shake() { Shake(defaults); }

void CameraShake::Shake(const ShakeSettings& settings) {
    // Also keeps LateUpdate from dividing by a zero rate.
    if (settings.numberOfShakes <= 0 || settings.shakesPerSecond <= 0) return;
    Active a;
    a.settings = settings;
    for (int i = 0; i < settings.numberOfShakes; ++i) {
        // Alternate sides so the swings read as a shake, not a drift.
        Vec2 d = random_.OnUnitCircle();
        // A positive dot product means the same side: after (1, 0), a draw of (0.6, 0.8) becomes
        // (-0.6, -0.8).
        if (i > 0 && Vec2::Dot(d, a.directions.back()) > 0) d = -d;
        a.directions.push_back(d);
        a.tiltSigns.push_back(i % 2 == 0 ? 1.0f : -1.0f);
    }
    shakes_.push_back(std::move(a));
}

void CameraShake::CancelShake() {
    shakes_.clear();
    offset_ = {};
    tilt_ = 0;
    // Puts the cameras back at once, without waiting for the next LateUpdate.
    Apply();
}

CameraShake* CameraShake::instance() {
    auto& kits = Enabled();
    for (auto it = kits.rbegin(); it != kits.rend(); ++it)
        if (CameraShake* k = it->Get()) return k;
    return nullptr;
}

void CameraShake::ShakeCurrent() {
    if (CameraShake* k = instance()) k->Shake();
}

void CameraShake::OnEnable() { Enabled().emplace_back(this); }

void CameraShake::OnDisable() {
    auto& kits = Enabled();
    kits.erase(std::remove_if(kits.begin(), kits.end(), [this](auto& h) { return !h || h.Get() == this; }), kits.end());
    CancelShake();
}

void CameraShake::LateUpdate() {
    const double dt = world().time().deltaTime;
    offset_ = {};
    tilt_ = 0;
    for (auto it = shakes_.begin(); it != shakes_.end();) {
        it->elapsed += dt;
        const ShakeSettings& s = it->settings;
        const double swing = 1.0 / s.shakesPerSecond;
        const int k = static_cast<int>(it->elapsed / swing);
        // Ends the shake, and keeps k inside the per-swing vectors read below.
        if (k >= s.numberOfShakes) {
            it = shakes_.erase(it);
            continue;
        }
        const float phase = static_cast<float>((it->elapsed - k * swing) / swing);
        // The sine is zero at both ends of a swing, so each starts and ends at the centre. With
        // the default settings, 0.1 s in gives k = 1 and phase 0.2: 0.7 * sin(0.2 pi), about 0.41
        // of the amplitude.
        const float strength = std::pow(1.0f - Clamp01(s.decay), static_cast<float>(k)) * std::sin(kPi * phase);
        const Vec2 d = it->directions[static_cast<std::size_t>(k)];
        offset_ += Vec2{d.x * s.amplitude.x, d.y * s.amplitude.y} * strength;
        tilt_ += s.rotation * strength * it->tiltSigns[static_cast<std::size_t>(k)];
        ++it;
    }
    Apply();
}

void CameraShake::Apply() {
    for (auto it = cameras_.begin(); it != cameras_.end();) {
        Object* cam = it->camera.Get();
        if (!cam) {
            it = cameras_.erase(it);
            continue;
        }
        // Unmoved since our last frame: take our offset off. Moved by someone
        // else: where they put it is the new centre.
        Vec2 base = cam->position() == it->placed ? it->placed - it->offset : cam->position();
        float baseRot = cam->localRotation() == it->placedRotation ? it->placedRotation - it->tilt : cam->localRotation();
        cam->SetPosition(base + offset_);
        cam->SetLocalRotation(baseRot + tilt_);
        // Read back from the camera, not computed, because the next pass compares for exact
        // equality. A camera left at 5.1 with offset 0.1 has centre 5; if a follower puts it at 6,
        // the centre is 6.
        it->placed = cam->position();
        it->placedRotation = cam->localRotation();
        it->offset = cam->position() - base;
        it->tilt = tilt_;
        ++it;
    }
}

}  // namespace engine
