#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animation;
}

/// Shared small services: displayed level numbers, real-time waits that run
/// while the game is paused, delayed calls, widget animations with a finish
/// callback. The component lives on "_utilities" in the current scene.
class Utilities : public engine::Component {
public:
    static Utilities* instance();

    /// level + pack * 9 - 9.
    static int LevelNumberGlobal(int level, int pack);
    /// "27" for pack 3 level 9; "C3" for pack 3 level 12.
    static std::string ActiveLevelNumberGlobalString();
    /// The displayed number of the furthest open level.
    static std::string LastAvailableLevelGlobalString();

    /// A routine that ends once `seconds` real seconds have passed; await it.
    static engine::Routine WaitForRealSeconds(float seconds);
    /// Calls back once after `seconds` of game time.
    static void RunAfterTime(float seconds, std::function<void()> callback);
    /// Plays the widget animation forwards or backwards; the callback runs
    /// once, when that playback ends.
    static void RunActor(engine::Animation* animation, bool forward, std::function<void()> callback);
    static void RunActor(const std::vector<engine::Animation*>& animations, bool forward,
                         const std::function<void()>& callback);

    void OnDestroy() override;

private:
    static engine::Handle<Utilities> p_instance;
};

/// Delayed calls, one-shot persistent flags and preference accessors.
namespace TaskUtil {
void Schedule(engine::Component& host, std::function<void()> callback, float delay);
void ScheduleWithTimeScale(engine::Component& host, std::function<void()> callback, float delay);
/// A fair coin.
bool Tdz();
/// True the first time for a key (which it then marks and flushes), false after.
bool CheckKeyOne(const std::string& key);
std::string Convert(int value);
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key);
std::string GetString(const std::string& key);
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
}  // namespace TaskUtil

namespace ExtensionUtil {
/// World position zero, scale one, no rotation.
void ResetTransform(engine::Component& component);
/// An element drawn uniformly; throws std::out_of_range for an empty list.
template <class T>
const T& PickARandom(const std::vector<T>& list);
}  // namespace ExtensionUtil
