/*
 * Draws the shared audio panel over the static Audio calls. Start fills in the names. Each
 * interface pass picks one of them at random and hands it to DrawAudioPanel with the table of
 * calls, while `id` carries the kept clip from one pass to the next.
 */
#include "devtools/samples/testkit/AudioTest.h"

#include "core/audio/Audio.h"
#include "engine/imgui/Gui.h"
#include "engine/math/Random.h"
#include "devtools/samples/testkit/AudioPanel.h"

void AudioTest::Start() {
    backGroundName = "music_interface";
    fileNames.push_back("btn_push");
    fileNames.push_back("car_gas");
}

void AudioTest::OnGUI() {
    if (fileNames.empty()) {
        engine::GUI::Label({10, 10, 250, 250}, kNoAudioFiles);
        return;
    }
    // Built once and shared by every instance, which works because no lambda captures anything.
    static const AudioPanelCalls calls{
        [](const std::string& n) { return Audio::Play(n); },
        [](const std::string& n) { return Audio::PlayAsync(n); },
        [](const std::string& n) { Audio::PlayBackgroundMusic(n); },
        [] { Audio::StopBackgroundMusic(); },
        [] { Audio::PauseBackgroundMusic(); },
        [] { Audio::ResumeBackgroundMusic(); },
        [] { return Audio::pausedBackground(); },
        [](const std::optional<std::string>& clip) {
            if (clip) Audio::Stop(*clip);
            else Audio::Stop();
        },
        [] { Audio::Pause(); },
        [] { Audio::Resume(); },
        [] { return Audio::paused(); },
    };
    const std::string& picked = fileNames[engine::Random::Shared().Index(fileNames.size())];
    DrawAudioPanel(calls, picked, backGroundName, id);
}
