/*
 * Passes static calls on to the one AudioManager and keeps no state of its own. Overloads without
 * a volume read the manager's sound or music volume at the moment of the call, while a volume that
 * is passed goes through unchanged. The random forms draw a name first and then take the matching
 * single-name call, so they follow the same rules on volume and overlap.
 */
#include "core/audio/Audio.h"

#include "core/audio/AudioManager.h"
#include "engine/math/Random.h"

using PLDR::AudioManager;

namespace {
// Resolved again at each call, so even a query such as paused() can create the manager and load
// its catalogue.
AudioManager& M() { return AudioManager::instance(); }

// The result points into the caller's list and holds only while that list lives unchanged. Null
// stands for an empty list, which has no index to draw.
const std::string* Pick(const std::vector<std::string>& names) {
    if (names.empty()) return nullptr;
    return &names[engine::Random::Shared().Index(names.size())];
}
}  // namespace

std::string Audio::Play(std::string_view name) { return M().Play(name, M().soundVolume(), false, false); }
std::string Audio::Play(std::string_view name, float volume) { return M().Play(name, volume, false, false); }
std::string Audio::Play(std::string_view name, float volume, bool loop, bool overlapping) {
    return M().Play(name, volume, loop, overlapping);
}
// The final true is the overlapping flag: the name is neither checked against the manager's
// playList_ nor added to it.
std::string Audio::PlayAsync(std::string_view name) { return M().Play(name, M().soundVolume(), false, true); }
std::string Audio::PlayAsync(std::string_view name, float volume) { return M().Play(name, volume, false, true); }
std::string Audio::PlayAsync(std::string_view name, float volume, bool loop) {
    return M().Play(name, volume, loop, true);
}

std::string Audio::PlayRandom(const std::vector<std::string>& names) {
    const std::string* name = Pick(names);
    return name ? Play(*name) : std::string();
}

std::string Audio::PlayAsyncRandom(const std::vector<std::string>& names) {
    const std::string* name = Pick(names);
    return name ? PlayAsync(*name) : std::string();
}

void Audio::PlayBackgroundMusic(std::string_view name) { M().PlayBackgroundMusic(name, M().musicVolume()); }
void Audio::PlayBackgroundMusic(std::string_view name, float volume) { M().PlayBackgroundMusic(name, volume); }
void Audio::PlayBackgroundMusicRandom(const std::vector<std::string>& names) {
    if (const std::string* name = Pick(names)) PlayBackgroundMusic(*name);
}

void Audio::Pause() { M().Pause(); }
void Audio::Resume() { M().Resume(); }
void Audio::Stop() { M().StopAll(); }
void Audio::Stop(std::string_view name) { M().Stop(name); }
void Audio::PauseBackgroundMusic() { M().PauseBackgroundMusic(); }
void Audio::ResumeBackgroundMusic() { M().ResumeBackgroundMusic(); }
void Audio::StopBackgroundMusic() { M().StopBackgroundMusic(); }
bool Audio::IsSoundPlaying(std::string_view name) { return M().IsSoundPlaying(name); }

bool Audio::soundEnabled() { return M().soundEnabled(); }
void Audio::soundEnabled(bool on) { M().soundEnabled(on); }
bool Audio::musicEnabled() { return M().musicEnabled(); }
void Audio::musicEnabled(bool on) { M().musicEnabled(on); }
bool Audio::paused() { return M().paused(); }
bool Audio::pausedBackground() { return M().pausedBackground(); }
bool Audio::isBackgroundMusicPlaying() { return M().isBackgroundMusicPlaying(); }
