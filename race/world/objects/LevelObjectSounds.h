#pragma once
#include <string>

namespace grumbold {

/// A level object's sound of a hard knock by the player's car; each name is
/// the clip's in the audio catalogue.
enum class enCollSound { none = 0, col_cars, col_metal, col_stone, col_wood };

/// A level object's sound of breaking.
enum class enCrashSound {
    none = 0, crash_barrel, crash_bones, crash_box, crash_box2, crash_brick, crash_car1, crash_car2, crash_car3,
    crash_coffin, crash_glass, crash_ice, crash_ice2, crash_stone, crash_wood, game_egg,
};

/// The clip's name; "" for none or a value outside the list.
std::string SoundName(enCollSound sound);
std::string SoundName(enCrashSound sound);

/// Plays the clip, overlapping any copy already sounding; none plays nothing.
void PlayLevelSound(enCollSound sound);
void PlayLevelSound(enCrashSound sound);

}  // namespace grumbold
