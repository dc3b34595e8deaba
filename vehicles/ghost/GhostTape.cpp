#include "vehicles/ghost/GhostTape.h"

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace grumbold {

namespace {
/// The highest car number a race builds a ghost from.
constexpr int kLastGhostCar = 3;
}  // namespace

std::string GhostTape::KeyFor(int d) const {
    if (_recordName.empty()) return {};
    return _recordName.substr(0, _recordName.size() - 1) + std::to_string(d);
}

void GhostTape::SetUp(const std::vector<engine::Object*>& wheels, engine::Object& body,
                      const std::string& recordName, const GhostRecord& look) {
    Wheels.clear();
    for (auto* w : wheels)
        if (w) Wheels.emplace_back(w);
    Body = &body;
    _recordName = recordName;
    tempShadowCar = look.Header();
}

std::string GhostTape::Store() {
    if (shadowList.empty() || _recordName.empty()) return {};
    auto& store = engine::Prefs::Current();
    const char car = _recordName.back();
    if (car >= '0' && car <= '0' + kLastGhostCar) {
        for (int d = 0; d <= 9; ++d) {
            const std::string key = KeyFor(d);
            if (store.HasKey(key)) store.DeleteKey(key);
        }
    }
    // Stored again and again once the car is gone: only frames recorded
    // since the last time are written out.
    if (textsMade_ > shadowList.size()) {
        frameTexts_.clear();
        textsMade_ = 0;
    }
    for (; textsMade_ < shadowList.size(); ++textsMade_) {
        const GhostRecord::Frame& f = shadowList[textsMade_];
        frameTexts_ += GhostRecord::FrameText(f.x, f.y, f.angle);
    }
    std::string value = tempShadowCar + _separator;
    value += frameTexts_;
    store.SetString(_recordName, value);
    return value;
}

bool GhostTape::Load() {
    auto& store = engine::Prefs::Current();
    std::string key;
    for (int d = 0; d <= 9 && key.empty(); ++d)
        if (store.HasKey(KeyFor(d))) key = KeyFor(d);
    if (key.empty()) return false;
    _recordName = key;

    const std::string text = store.GetString(key);
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), _separatorS)) > kMaxFrames) {
        engine::Log::Warning("ghost: the record \"" + key + "\" holds more than " + std::to_string(kMaxFrames) +
                             " frames; no ghost is replayed");
        return false;
    }
    std::string why;
    auto record = GhostRecord::Parse(text, &why);
    if (!record) {
        engine::Log::Warning("ghost: the record \"" + key + "\" is damaged (" + why + "); no ghost is replayed");
        return false;
    }
    // The replay index is left where it stands: a second replay on the same
    // module goes on from where the first one stopped.
    replay = std::move(record->frames);
    if (GhostSkinEvent.HasSubscribers() && key.back() == '0') {
        std::vector<int> tuning;
        for (char c : record->tuning) tuning.push_back(c - '0' - 1);
        GhostSkinEvent.Invoke(record->body, record->wheels, record->turbo, record->engine, record->absorbers, tuning,
                              record->paint, record->color);
    }
    return true;
}

void GhostTape::RecordFrame(const engine::Object& body) {
    if (full_) return;
    if (shadowList.size() >= maxFrames) {
        full_ = true;
        engine::Log::Warning("ghost: the record \"" + _recordName + "\" is full at " + std::to_string(maxFrames) +
                             " frames; the rest of the drive is not recorded");
        return;
    }
    const engine::Vec2 at = body.position();
    shadowList.push_back({at.x, at.y, body.rotation()});
}

std::string GhostTape::tempShadow() const {
    if (shadowList.empty()) return {};
    const GhostRecord::Frame& f = shadowList.back();
    return GhostRecord::FrameText(f.x, f.y, f.angle);
}

void GhostTape::ReplayFrame(engine::Object& body) {
    if (replay.empty()) return;
    // Elements are the frames and the empty one after the last terminator.
    const std::size_t elements = replay.size() + 1;
    const std::size_t last = elements > kUnshownElements ? elements - kUnshownElements : 0;
    // An index carried over from a longer record stands on this one's last
    // shown element.
    const auto& f = replay[std::min({i, last, replay.size() - 1})];
    body.SetPosition({f.x, f.y});
    body.SetRotation(f.angle);
    for (auto& h : Wheels)
        if (auto* w = h.Get()) w->SetRotation(rotZ * static_cast<float>(i));
    if (i < last) ++i;
}

}  // namespace grumbold
