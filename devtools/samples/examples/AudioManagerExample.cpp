/*
 * Fills a list of clip names from the audio catalogue and offers them to a debug panel whose
 * buttons call static shortcuts onto the one sound service. Start sets both volumes and loads the
 * names; each GUI pass that has names picks one at random and hands it to the panel with a table
 * of calls. The panel writes the id of the clip it started back into this component, so a later
 * pass can stop that clip. The shortcuts hold no state: shorter overloads fill in defaults and end
 * in the service.
 */
#include "devtools/samples/examples/AudioManagerExample.h"

#include "core/audio/AudioSerialization.h"
#include "engine/imgui/Gui.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "devtools/samples/testkit/AudioPanel.h"

namespace {

PLDR::AudioManager& Service() { return PLDR::AudioManager::instance(); }

// The list must not be empty, as it then has no valid index; callers check first. The result
// refers into the list and lasts only while the list is unchanged.
const std::string& Pick(const std::vector<std::string>& names) {
    return names[engine::Random::Shared().Index(names.size())];
}

}  // namespace

void AudioManagerExample::Start() {
    musicVolume(1);
    soundVolume(1);
    getAllFiles();
}

// The list is cleared first, so a second call does not double the names. A catalogue that is
// absent or does not parse leaves it empty, and OnGUI then shows a label instead of the panel.
void AudioManagerExample::getAllFiles() {
    fileNames.clear();
    auto text = engine::Resources::LoadText(PLDR::AudioManager::kCatalogue);
    if (!text) return;
    if (auto catalogue = Deserialize<PLDR::AudioSerialization>(*text))
        for (const auto& file : catalogue->files) fileNames.push_back(file.fileName);
}

void AudioManagerExample::OnGUI() {
    if (fileNames.empty()) {
        engine::GUI::Label({10, 10, 250, 250}, kNoAudioFiles);
        return;
    }
    // Built on the first pass that has names and then kept: the lambdas capture nothing, so one
    // table serves every instance.
    static const AudioPanelCalls calls{
        [](const std::string& n) { return Play(n); },
        [](const std::string& n) { return PlayAsync(n); },
        [](const std::string& n) { PlayBackgroundMusic(n); },
        [] { StopBackgroundMusic(); },
        [] { PauseBackgroundMusic(); },
        [] { ResumeBackgroundMusic(); },
        [] { return pausedBackground(); },
        [](const std::optional<std::string>& clip) { Stop(clip); },
        [] { Pause(); },
        [] { Resume(); },
        [] { return paused(); },
    };
    // A new pick is made on every pass, so the clip that plays is the one picked in the pass that
    // reports the click. The sound and music buttons get the same name.
    const std::string& picked = Pick(fileNames);
    DrawAudioPanel(calls, picked, picked, id);
}

float AudioManagerExample::musicVolume() { return Service().musicVolume(); }
void AudioManagerExample::musicVolume(float v) { Service().musicVolume(v); }
float AudioManagerExample::soundVolume() { return Service().soundVolume(); }
void AudioManagerExample::soundVolume(float v) { Service().soundVolume(v); }
bool AudioManagerExample::pausedBackground() { return Service().pausedBackground(); }
bool AudioManagerExample::paused() { return Service().paused(); }
bool AudioManagerExample::soundEnabled() { return Service().soundEnabled(); }
void AudioManagerExample::soundEnabled(bool on) { Service().soundEnabled(on); }
bool AudioManagerExample::musicEnabled() { return Service().musicEnabled(); }
void AudioManagerExample::musicEnabled(bool on) { Service().musicEnabled(on); }
bool AudioManagerExample::isBackgroundMusicPlaying() { return Service().isBackgroundMusicPlaying(); }

// The service's sound volume is read at the call and passed on as the clip's own volume.
std::string AudioManagerExample::Play(std::string_view fileName) { return Play(fileName, soundVolume(), false, false); }
std::string AudioManagerExample::Play(std::string_view fileName, float volume) {
    return Play(fileName, volume, false, false);
}
std::string AudioManagerExample::Play(std::string_view fileName, float volume, bool loop, bool async) {
    return Service().Play(fileName, volume, loop, async);
}
std::string AudioManagerExample::PlayAsync(std::string_view fileName) { return Play(fileName, soundVolume(), false, true); }
std::string AudioManagerExample::PlayAsync(std::string_view fileName, float volume) {
    return Play(fileName, volume, false, true);
}
std::string AudioManagerExample::PlayAsync(std::string_view fileName, float volume, bool loop) {
    return Play(fileName, volume, loop, true);
}
// An empty list plays nothing and gives an empty string, which also keeps Pick from being called
// without names.
std::string AudioManagerExample::PlayRandom(const std::vector<std::string>& names) {
    return names.empty() ? std::string() : Play(Pick(names));
}
std::string AudioManagerExample::PlayAsyncRandom(const std::vector<std::string>& names) {
    return names.empty() ? std::string() : PlayAsync(Pick(names));
}
void AudioManagerExample::PlayBackgroundMusicRandom(const std::vector<std::string>& names) {
    if (!names.empty()) PlayBackgroundMusic(Pick(names));
}
void AudioManagerExample::PlayBackgroundMusic(std::string_view fileName) {
    PlayBackgroundMusic(fileName, musicVolume());
}
void AudioManagerExample::PlayBackgroundMusic(std::string_view fileName, float volume) {
    Service().PlayBackgroundMusic(fileName, volume);
}
void AudioManagerExample::Stop(const std::optional<std::string>& id) {
    if (id) Service().Stop(*id);
    else Service().StopAll();
}
void AudioManagerExample::StopBackgroundMusic() { Service().StopBackgroundMusic(); }
void AudioManagerExample::Pause() { Service().Pause(); }
void AudioManagerExample::Resume() { Service().Resume(); }
void AudioManagerExample::PauseBackgroundMusic() { Service().PauseBackgroundMusic(); }
void AudioManagerExample::ResumeBackgroundMusic() { Service().ResumeBackgroundMusic(); }
bool AudioManagerExample::IsSoundPlaying(std::string_view id) { return Service().IsSoundPlaying(id); }
