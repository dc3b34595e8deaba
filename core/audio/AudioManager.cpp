/*
 * Turns sound names into clips through a catalogue, plays them from sources on scene objects, and
 * clears away finished effects each frame. A request is cut to its bare name, looked up in
 * clipKeys_, and given a source by MakeSource. Effects are recorded in allClips_, and
 * non-overlapping ones also in playList_, which blocks a second start until Update removes the
 * entry. Music uses neither list and is held by one handle. Handles can come back null, so sources
 * are tested at each use.
 */
#include "core/audio/AudioManager.h"

#include "core/config/Config.h"

#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/log/Trace.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace PLDR {

engine::Handle<AudioManager> AudioManager::_instance;

AudioManager& AudioManager::instance() {
    if (auto* m = _instance.Get()) return *m;
    return Create();
}

bool AudioManager::HasInstance() { return _instance.Get() != nullptr; }

// Needs a current world. The children and the catalogue are set up before the manager is returned,
// because Play needs the parents for its sources and the name table.
AudioManager& AudioManager::Create() {
    engine::World* world = engine::World::Current();
    engine::Object* root = world->CreateObject(kObjectName);
    auto* manager = root->AddComponent<AudioManager>();
    _instance = engine::Handle<AudioManager>(manager);
    world->DontDestroyOnLoad(root);
    root->AddComponent<engine::AudioListener>();
    manager->p_go_music = engine::Handle<engine::Object>(world->CreateObject("_music", root));
    manager->p_go_sound = engine::Handle<engine::Object>(world->CreateObject("_sounds", root));
    manager->LoadAudioFiles();
    return *manager;
}

void AudioManager::OnDestroy() {
    // A manager that is not the registered one must leave the handle alone, or its end would cut
    // off the one in use.
    if (_instance.Get() == this) _instance = {};
}

void AudioManager::LoadAudioFiles() {
    if (catalogueLoaded_) return;
    // Set before reading, so a failed load is not tried again by a later call.
    catalogueLoaded_ = true;
    std::string notRead;
    auto text = engine::Resources::LoadText(kCatalogue, &notRead);
    if (!text) {
        catalogueMissing_ = true;
        engine::Log::Error("the audio catalogue \"audio\" " +
                           (notRead.empty() ? std::string("is missing") : "cannot be read (" + notRead + ")") +
                           "; no sound will play");
        return;
    }
    SerializableClasses::LoadReport problems;
    auto catalogue = Config::Parse<AudioSerialization>(*text, problems);
    if (!catalogue) {
        catalogueMissing_ = true;
        Config::LogNotARecord("the audio catalogue \"audio\"", "AudioSerialization", problems, "; no sound will play");
        return;
    }
    // Every fault in the catalogue, a doubled entry too, is its one line.
    for (const auto& file : catalogue->files) {
        if (file.fileName.empty()) continue;
        // emplace leaves an existing entry untouched and reports false, so both maps keep the
        // first of two equal names. The key is a plain join: fullPath "fx/" and fileName "hit"
        // give "fx/hit", so the folder must bring its own separator.
        if (!fileNames_.emplace(file.fileName, file.fullPath).second)
            problems.push_back("\"" + file.fileName + "\" is listed twice; the first entry is used");
        else
            clipKeys_.emplace(file.fileName, file.fullPath + file.fileName);
    }
    Config::LogReport("audio catalogue", problems);
}

// Cuts after the last slash of either kind, then at the last dot: "fx/a.b.wav" gives "a.b". A dot
// in first place is kept, so ".wav" stays whole instead of becoming empty.
std::string AudioManager::BareName(std::string_view name) {
    auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    auto dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

// Hands back a source that is set up but not started, since music may have to wait; the caller
// plays it. Null means nothing was added to the scene.
engine::AudioSource* AudioManager::MakeSource(engine::Object* parent, const std::string& name,
                                              const std::string& clipKey, float volume, bool loop) {
    auto* device = world().GetSubsystem<engine::AudioDevice>();
    if (!device) {
        static bool told = false;
        if (!told) engine::Log::Warning("no audio device: sounds are not played");
        told = true;
        return nullptr;
    }
    // Loaded once by the device and kept; a clip that does not load is
    // dropped here (the device has logged why) and the call plays nothing.
    auto clip = device->LoadClip(clipKey);
    if (!clip) return nullptr;
    // Made only once the device and clip are there, so a failure leaves no empty object behind.
    engine::Object* holder = world().CreateObject(name, parent);
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    source->volume = volume;
    source->loop = loop;
    return source;
}

std::string AudioManager::Play(std::string_view requested, float volume, bool loop, bool overlapping) {
    if (!_enabledSound || catalogueMissing_) return {};
    std::string name = BareName(requested);
    auto key = clipKeys_.find(name);
    if (key == clipKeys_.end()) {
        // Asked for at every play: said once a run.
        engine::Log::WriteOnceARun(engine::LogLevel::Warning, "sound " + name,
                                   name + " was not found. Check the file and do  \"Tools/Audio/Generate Audio\" to "
                                          "generate this file.");
        return {};
    }
    // Only non-overlapping plays enter playList_, so an overlapping copy does not block this one.
    // The name stays refused until Update has seen its source finish.
    if (!overlapping && std::find(playList_.begin(), playList_.end(), name) != playList_.end()) return {};
    auto* source = MakeSource(p_go_sound.Get(), name, key->second, volume, loop);
    if (!source) return {};
    // Added after the source exists; a clip that failed to load would otherwise block its name
    // with no effect for Update to clear.
    if (!overlapping) playList_.push_back(name);
    allClips_.push_back({engine::Handle<engine::AudioSource>(source), name});
    source->Play();
    engine::Trace::Emit("sound", name);
    return name;
}

void AudioManager::Update() {
    // Finished means the source is gone, or it neither plays nor is paused and its time is back at
    // zero.
    auto finished = [](const Effect& e) {
        const engine::AudioSource* s = e.source.Get();
        return !(s && (s->isPlaying() || s->isPaused() || s->time() > 0));
    };
    // Most frames every sound still plays: nothing to copy then.
    if (std::none_of(allClips_.begin(), allClips_.end(), finished)) return;
    // The loop erases from allClips_, which would invalidate iterators into it, so it walks a
    // copy.
    auto copy = allClips_;
    for (const auto& effect : copy) {
        engine::AudioSource* s = effect.source.Get();
        if (s && (s->isPlaying() || s->isPaused() || s->time() > 0)) continue;
        auto entry = std::find(playList_.begin(), playList_.end(), effect.name);
        if (entry != playList_.end()) playList_.erase(entry);
        auto it = std::find_if(allClips_.begin(), allClips_.end(),
                               [&](const Effect& e) { return e.source == effect.source; });
        if (it != allClips_.end()) allClips_.erase(it);
        // Each effect has a holder object of its own, so the whole object goes with it. A source
        // already gone still had its records removed above.
        if (s) world().Destroy(&s->gameObject());
    }
}

void AudioManager::PlayBackgroundMusic(std::string_view requested, float volume) {
    p_pausedBackground = false;
    if (catalogueMissing_) return;
    std::string name = BareName(requested);
    auto key = clipKeys_.find(name);
    if (key == clipKeys_.end()) {
        // Asked for at every play: said once a run.
        engine::Log::WriteOnceARun(engine::LogLevel::Warning, "sound " + name,
                                   name + " was not found. Check the file and do  \"Tools/Audio/Generate Audio\" to "
                                          "generate this file.");
        return;
    }
    // Comes after the lookup, so an unknown name leaves the current track playing. A clip that
    // fails to load after this point leaves no music.
    StopBackgroundMusic();
    auto* source = MakeSource(p_go_music.Get(), name, key->second, volume, true);
    if (!source) return;
    backgroundMusic_ = engine::Handle<engine::AudioSource>(source);
    backgroundName_ = name;
    // With music off the track is made but stays silent; ResumeBackgroundMusic later starts it and
    // uses this flag to write the trace line then.
    backgroundStarted_ = false;
    if (_enabledMusic) {
        source->Play();
        backgroundStarted_ = true;
        engine::Trace::Emit("music", name);
    }
}

// Compares with the stored bare name, so pass what Play returned: "a" matches, "fx/a.wav" does
// not. The records stay for Update to remove.
void AudioManager::Stop(std::string_view requested) {
    if (requested.empty()) return;
    for (const auto& e : allClips_)
        if (e.name == requested)
            if (auto* s = e.source.Get()) s->Stop();
}

void AudioManager::StopAll() {
    for (const auto& e : allClips_)
        if (auto* s = e.source.Get()) s->Stop();
    p_paused = false;
}

void AudioManager::Pause() {
    if (!_enabledSound) return;
    p_paused = true;
    for (const auto& e : allClips_)
        if (auto* s = e.source.Get()) s->Pause();
}

void AudioManager::Resume() {
    if (!_enabledSound) return;
    // Touches paused sources only; ones already stopped are left for Update to clear.
    for (const auto& e : allClips_)
        if (auto* s = e.source.Get(); s && s->isPaused()) s->UnPause();
    p_paused = false;
}

void AudioManager::PauseBackgroundMusic() {
    auto* m = backgroundMusic_.Get();
    if (!m) return;
    if (m->isPlaying()) m->Pause();
    p_pausedBackground = true;
}

// A paused track goes on from where it was, one not yet started plays from the beginning, and one
// already playing just has the pause flag cleared. While music is off nothing changes, the flag
// included.
void AudioManager::ResumeBackgroundMusic() {
    auto* m = backgroundMusic_.Get();
    if (!_enabledMusic || !m) return;
    if (!m->isPlaying()) {
        if (m->isPaused()) {
            m->UnPause();
        } else {
            m->Play();
            if (!backgroundStarted_) engine::Trace::Emit("music", backgroundName_);
            backgroundStarted_ = true;
        }
    }
    p_pausedBackground = false;
}

void AudioManager::StopBackgroundMusic() {
    auto* m = backgroundMusic_.Get();
    if (!m) return;
    m->Stop();
    // Removed at once rather than through Destroy as effects are, so the old holder is gone before
    // PlayBackgroundMusic makes the next.
    world().DestroyImmediate(&m->gameObject());
    backgroundMusic_ = {};
    backgroundName_.clear();
    p_pausedBackground = false;
}

// Looks at the records, not at the sources: a paused effect, or one just stopped, still counts
// until Update drops it.
bool AudioManager::IsSoundPlaying(std::string_view name) const {
    if (name.empty()) return false;
    return std::any_of(allClips_.begin(), allClips_.end(), [&](const Effect& e) { return e.name == name; });
}

// Switching off stops the current effects for good; switching on restarts none and merely lets
// later plays through.
void AudioManager::soundEnabled(bool on) {
    _enabledSound = on;
    if (!on) StopAll();
}

void AudioManager::musicEnabled(bool on) {
    // Must be set first, because ResumeBackgroundMusic returns early while it is false. Switching
    // off pauses the track instead of dropping it, so it can go on later.
    _enabledMusic = on;
    if (on) ResumeBackgroundMusic();
    else PauseBackgroundMusic();
}

// Gives all current effects the same volume, replacing one passed to their own Play.
void AudioManager::soundVolume(float v) {
    p_soundVolume = v;
    for (const auto& e : allClips_)
        if (auto* s = e.source.Get()) s->SetVolume(v);
}

void AudioManager::musicVolume(float v) {
    p_musicVolume = v;
    if (auto* m = backgroundMusic_.Get()) m->SetVolume(v);
}

void AudioManager::paused(bool p) {
    // Set here too, because Pause and Resume return before touching the flag while effects are
    // off.
    p_paused = p;
    if (p) Pause();
    else Resume();
}

void AudioManager::pausedBackground(bool p) {
    p_pausedBackground = p;
    if (p) PauseBackgroundMusic();
    else ResumeBackgroundMusic();
}

bool AudioManager::isBackgroundMusicPlaying() const {
    auto* m = backgroundMusic_.Get();
    return m && m->isPlaying();
}

}  // namespace PLDR
