/*
 * Gathers small helpers for level labels, delayed calls, animation callbacks, preferences and
 * random picks. The static calls that need a routine host share one component, found through a
 * handle and created on demand, while the TaskUtil schedulers run on the component the caller
 * passes. The preference setters save on every call.
 */
#include "core/game/Utilities.h"

#include "core/progress/ProgressManager.h"
#include "engine/math/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"

#include <stdexcept>

engine::Handle<Utilities> Utilities::p_instance;

Utilities* Utilities::instance() {
    // A handle whose component is gone yields null, so the next call builds a new one. That needs
    // a current world.
    if (auto* live = p_instance.Get()) return live;
    auto* world = engine::World::Current();
    p_instance = world->CreateObject("_utilities")->AddComponent<Utilities>();
    return p_instance.Get();
}

void Utilities::OnDestroy() {
    // Only the registered component clears the handle; the end of another one must not unregister
    // it.
    if (p_instance.Get() == this) p_instance.Reset();
}

// Levels and packs both count from 1, nine levels to a pack: level 1 of pack 2 is 1 + 18 - 9 = 10.
int Utilities::LevelNumberGlobal(int level, int pack) { return level + pack * 9 - 9; }

std::string Utilities::ActiveLevelNumberGlobalString() {
    const auto& levels = ProgressManager::instance().levels();
    int pack = levels.activePack, level = levels.activeLevel;
    // The first nine levels of a pack are numbered straight through: pack 2 level 4 gives 18 + 4 -
    // 9 = 13. Later ones start again at 1 behind the pack's letter.
    if (level <= 9) return std::to_string(pack * 9 + level - 9);
    static const char kLetters[] = {'A', 'B', 'C', 'D', 'E'};
    // A pack without a letter shows its number instead, so pack 6 level 11 reads "62".
    std::string letter = pack >= 1 && pack <= 5 ? std::string(1, kLetters[pack - 1]) : std::to_string(pack);
    return letter + std::to_string(level - 9);
}

std::string Utilities::LastAvailableLevelGlobalString() {
    return std::to_string(ProgressManager::instance().levels().LastAvailableLevelNumber());
}

engine::Routine Utilities::WaitForRealSeconds(float seconds) { co_await engine::WaitRealSeconds(seconds); }

namespace {
// The callback is taken by value, so the coroutine keeps its own copy while it is suspended.
engine::Routine AfterScaled(float seconds, std::function<void()> callback) {
    co_await engine::WaitSeconds(seconds);
    if (callback) callback();
}
engine::Routine AfterReal(float seconds, std::function<void()> callback) {
    co_await engine::WaitRealSeconds(seconds);
    if (callback) callback();
}
}  // namespace

void Utilities::RunAfterTime(float seconds, std::function<void()> callback) {
    instance()->StartRoutine(AfterScaled(seconds, std::move(callback)));
}

void Utilities::RunActor(engine::Animation* animation, bool forward, std::function<void()> callback) {
    // Without an animation nothing plays, and the callback is not called either.
    if (!animation) return;
    animation->Play(animation->defaultClip, forward);
    if (!callback) return;
    // A one-shot handler: it takes itself off the event when it has run.
    auto id = std::make_shared<engine::UIEvent<const std::string&>::Id>(0);
    // The id is shared because AddListener returns it only after the lambda has captured it. The
    // handle lets the listener skip the removal when the animation no longer exists.
    engine::Handle<engine::Animation> handle(animation);
    *id = animation->onFinished.AddListener([handle, id, callback](const std::string&) {
        if (auto* a = handle.Get()) a->onFinished.RemoveListener(*id);
        callback();
    });
}

void Utilities::RunActor(const std::vector<engine::Animation*>& animations, bool forward,
                         const std::function<void()>& callback) {
    // Each animation gets the callback for itself: three that finish call it three times, and an
    // empty list never calls it.
    for (auto* a : animations) RunActor(a, forward, callback);
}

namespace TaskUtil {

// Counts real time, so the call also comes while the game is paused; ScheduleWithTimeScale waits
// for game time instead.
void Schedule(engine::Component& host, std::function<void()> callback, float delay) {
    host.StartRoutine(AfterReal(delay, std::move(callback)));
}

void ScheduleWithTimeScale(engine::Component& host, std::function<void()> callback, float delay) {
    host.StartRoutine(AfterScaled(delay, std::move(callback)));
}

// The upper bound is exclusive, as in PickARandom: of the draws 1 to 10, the five from 1 to 5 give
// true.
bool Tdz() { return engine::Random::Shared().Range(1, 11) < 6; }

bool CheckKeyOne(const std::string& key) {
    auto& prefs = engine::Prefs::Current();
    // Any value other than 0 counts as already marked, so a key used here should not hold other
    // data.
    if (prefs.GetInt(key) != 0) return false;
    prefs.SetInt(key, 1);
    prefs.Save();
    return true;
}

std::string Convert(int value) { return std::to_string(value); }
int GetInt(const std::string& key, int defaultValue) { return engine::Prefs::Current().GetInt(key, defaultValue); }
float GetFloat(const std::string& key) { return engine::Prefs::Current().GetFloat(key); }
std::string GetString(const std::string& key) { return engine::Prefs::Current().GetString(key); }
void SetInt(const std::string& key, int value) {
    engine::Prefs::Current().SetInt(key, value);
    engine::Prefs::Current().Save();
}
void SetFloat(const std::string& key, float value) {
    engine::Prefs::Current().SetFloat(key, value);
    engine::Prefs::Current().Save();
}
void SetString(const std::string& key, const std::string& value) {
    engine::Prefs::Current().SetString(key, value);
    engine::Prefs::Current().Save();
}

}  // namespace TaskUtil

namespace ExtensionUtil {

void ResetTransform(engine::Component& component) {
    auto& t = component.transform();
    // Position is set in world space but scale is local, so a scaled parent still affects the
    // size.
    t.SetPosition({0, 0});
    t.SetLocalScale({1, 1});
    t.SetRotation(0);
}

template <class T>
const T& PickARandom(const std::vector<T>& list) {
    // An empty list has no valid index, so it is refused before the draw.
    if (list.empty()) throw std::out_of_range("The list get random need count > 0");
    // The result refers into the caller's list and holds only while that element stays in place.
    return list[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(list.size())))];
}

// The template's body is visible only in this source file, so another element type needs its own
// instantiation here.
template const std::string& PickARandom(const std::vector<std::string>&);
template const int& PickARandom(const std::vector<int>&);

}  // namespace ExtensionUtil
