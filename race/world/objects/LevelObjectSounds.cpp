/*
 * Turns a sound enum into a clip name by using its value as a table index, then plays the clip
 * unless the name is empty. Both enums go through the same lookup and play step.
 */
#include "race/world/objects/LevelObjectSounds.h"

#include "core/audio/Audio.h"

namespace grumbold {

namespace {

// Same order as enCollSound: col_metal is 2 there and sits at index 2 here.
constexpr const char* kCollision[] = {"", "col_cars", "col_metal", "col_stone", "col_wood"};
// Same order as enCrashSound, so a new value needs its name at the same index.
constexpr const char* kCrash[] = {"",           "crash_barrel", "crash_bones", "crash_box",  "crash_box2",
                                  "crash_brick", "crash_car1",  "crash_car2",  "crash_car3", "crash_coffin",
                                  "crash_glass", "crash_ice",   "crash_ice2",  "crash_stone", "crash_wood",
                                  "game_egg"};

template <std::size_t N>
std::string Lookup(const char* const (&names)[N], int value) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[value] : "";
}

void Play(const std::string& name) {
    if (!name.empty()) Audio::PlayAsync(name);
}

}  // namespace

std::string SoundName(enCollSound sound) { return Lookup(kCollision, static_cast<int>(sound)); }
std::string SoundName(enCrashSound sound) { return Lookup(kCrash, static_cast<int>(sound)); }
void PlayLevelSound(enCollSound sound) { Play(SoundName(sound)); }
void PlayLevelSound(enCrashSound sound) { Play(SoundName(sound)); }

}  // namespace grumbold
