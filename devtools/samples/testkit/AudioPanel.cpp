/*
 * Draws the sound panel and turns each click into one of the given calls. The caller's id carries
 * over between passes: while it is set, the first button stops that clip, otherwise it plays the
 * picked one.
 */
#include "devtools/samples/testkit/AudioPanel.h"

#include "engine/imgui/Gui.h"

void DrawAudioPanel(const AudioPanelCalls& calls, const std::string& picked, const std::string& music,
                    std::optional<std::string>& id) {
    using engine::GUI::Button;
    if (id) {
        if (Button({10, 10, 150, 75}, "Stop " + *id)) {
            // The call gets the id before it is cleared, since an empty one stands for every
            // sound.
            calls.stop(id);
            id.reset();
        }
    } else if (Button({10, 10, 150, 75}, "Play random sound")) {
        std::string started = calls.play(picked);
        // An empty result leaves no clip to track, so the button stays on play.
        if (!started.empty()) id = started;
    }
    if (Button({180, 10, 150, 75}, "PlayAsync random sound")) calls.playAsync(picked);
    if (Button({350, 10, 150, 75}, "PlayBackgroundMusic")) calls.playMusic(music);
    if (Button({350, 100, 150, 75}, "StopBackgroundMusic")) calls.stopMusic();
    if (calls.musicPaused()) {
        if (Button({350, 200, 150, 75}, "ResumeBackground")) calls.resumeMusic();
    } else if (Button({350, 200, 150, 75}, "PauseBackgoundMusic")) {
        calls.pauseMusic();
    }
    if (Button({10, 100, 150, 75}, "Stop all sounds")) {
        calls.stop(std::nullopt);
        // The remembered clip is stopped as well, so the first button goes back to play.
        id.reset();
    }
    if (calls.paused()) {
        if (Button({10, 200, 150, 75}, "Resume all sounds")) calls.resume();
    } else if (Button({10, 200, 150, 75}, "Pause all sounds")) {
        calls.pause();
    }
}
