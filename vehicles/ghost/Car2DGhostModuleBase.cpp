#include "vehicles/ghost/Car2DGhostModuleBase.h"

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace grumbold {

namespace {
/// The highest car number a race builds a ghost from.
constexpr int kLastGhostCar = 3;
}  // namespace

void Car2DGhostModuleBase::Init(const std::vector<engine::Object*>& wheels, engine::Object& car,
                                const std::string& recordName, const GhostCarLook& look) {
    Wheels.clear();
    for (auto* w : wheels) Wheels.emplace_back(w);
    Body = &car;
    _recordName = recordName;
    GhostRecord header;
    header.engine = look.engineActLev;
    header.turbo = look.nitroActLev;
    header.body = look.armorActLev;
    header.wheels = look.activeWheel;
    header.absorbers = look.activeAbsorber;
    header.tuning = GhostRecord::TuningDigits(look.ramSkiner);
    header.paint = look.activeDecal + 1;
    header.color = look.activeColor;
    tempShadowCar = header.Header();
    Inited = true;
}

std::string Car2DGhostModuleBase::KeyFor(int d) const {
    if (_recordName.empty()) return {};
    return _recordName.substr(0, _recordName.size() - 1) + std::to_string(d);
}

void Car2DGhostModuleBase::StartRecording() {
    Enabled = true;
    if (_recordName.empty()) return;
    isWrite_ = true;
    if (!routine_.Running()) routine_ = StartCourotine(UpdateModule());
}

void Car2DGhostModuleBase::SaveRecord() {
    if (shadowList.empty() || _recordName.empty()) return;
    auto& store = engine::Prefs::Current();
    const char car = _recordName.back();
    if (car >= '0' && car <= '0' + kLastGhostCar) {
        for (int d = 0; d <= 9; ++d) {
            const std::string key = KeyFor(d);
            if (store.HasKey(key)) store.DeleteKey(key);
        }
    }
    std::string value = tempShadowCar + _separator;
    for (const auto& frame : shadowList) value += frame;
    store.SetString(_recordName, value);
    engine::Trace::Emit("ghost", "saved " + _recordName + " " + std::to_string(value.size()));
}

void Car2DGhostModuleBase::StartPlay() {
    Enabled = true;
    auto& store = engine::Prefs::Current();
    std::string key;
    for (int d = 0; d <= 9 && key.empty(); ++d)
        if (store.HasKey(KeyFor(d))) key = KeyFor(d);
    if (key.empty()) return;
    _recordName = key;

    std::string why;
    auto record = GhostRecord::Parse(store.GetString(key), &why);
    if (!record) {
        engine::Log::Warning("ghost: the record \"" + key + "\" is damaged (" + why + "); no ghost is replayed");
        return;
    }
    replay = std::move(record->frames);
    if (GhostSkinEvent.HasSubscribers() && key.back() == '0') {
        std::vector<int> tuning;
        for (char c : record->tuning) tuning.push_back(c - '0' - 1);
        GhostSkinEvent.Invoke(record->body, record->wheels, record->turbo, record->engine, record->absorbers, tuning,
                              record->paint, record->color);
    }
    engine::Trace::Emit("ghost", "replay " + key);
    isWrite_ = false;
    i = 0;
    if (!routine_.Running()) routine_ = StartCourotine(UpdateModule());
}

void Car2DGhostModuleBase::Step() {
    if (!Enabled) return;
    auto* world = engine::World::Current();
    if (!world || world->time().timeScale == 0) return;
    engine::Object* body = Body.Get();
    if (!body) return;
    if (isWrite_) {
        if (full_) return;
        if (shadowList.size() >= maxFrames) {
            full_ = true;
            engine::Log::Warning("ghost: the record \"" + _recordName + "\" is full at " +
                                 std::to_string(maxFrames) + " frames; the rest of the drive is not recorded");
            return;
        }
        tempShadow = GhostRecord::FrameText(body->position().x, body->position().y, body->rotation());
        shadowList.push_back(tempShadow);
        return;
    }
    if (replay.empty()) return;
    const auto& f = replay[std::min(i, replay.size() - 1)];
    body->SetPosition({f.x, f.y});
    body->SetRotation(f.angle);
    for (auto& h : Wheels)
        if (auto* w = h.Get()) w->SetRotation(rotZ * static_cast<float>(i));
    // Elements are the frames and the empty one after the last terminator.
    const std::size_t elements = replay.size() + 1;
    if (elements > kUnshownElements && i < elements - kUnshownElements) ++i;
}

engine::Routine Car2DGhostModuleBase::UpdateModule() {
    while (Inited) {
        Step();
        co_await engine::EndOfFrame();
    }
}

}  // namespace grumbold
