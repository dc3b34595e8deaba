/*
 * Saves the rendered frame to the data folder while Space is held or after `action` is set. Awake
 * keeps the object across scene loads, Start makes the folder, and Update asks the renderer for a
 * capture whose callback writes the PNG. A failed folder or write sets `stopped_`, which ends the
 * recording.
 */
#include "devtools/samples/testkit/chupscreen.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/Picture.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cstdio>

std::string chupscreen::ShotName(const std::string& folder, std::int64_t frame) {
    char number[32];
    // Four digits is the least width: 42 gives "0042", while 12345 stays "12345".
    std::snprintf(number, sizeof number, "%04lld", static_cast<long long>(frame));
    return folder + "/" + number + " shot.png";
}

void chupscreen::Awake() { world().DontDestroyOnLoad(&gameObject()); }

void chupscreen::Start() {
    if (!engine::DataFolder::Current().MakeFolder(folder)) {
        engine::Log::Error("chupscreen: the folder \"" + folder + "\" cannot be made; no screenshots are taken");
        stopped_ = true;
    }
}

void chupscreen::Update() {
    if (stopped_) return;
    auto* input = world().GetSubsystem<engine::Input>();
    if (input && input->GetKey("Space")) action = true;
    if (!action) return;
    // Cleared before the capture, so setting `action` from outside asks for one picture.
    action = false;
    auto* render = world().GetSubsystem<engine::RenderSystem>();
    if (!render) return;
    const std::string name = ShotName(folder, world().time().frameCount);
    // The callback may find this component gone, so it holds a handle and checks it; the name is
    // fixed now, with this frame's number.
    engine::Handle<chupscreen> self(this);
    render->CaptureFrame([self, name](const engine::Picture& picture) {
        chupscreen* recorder = self.Get();
        if (!recorder || recorder->stopped_) return;
        if (engine::DataFolder::Current().WriteBytes(name, picture.EncodePng())) {
            engine::Trace::Emit("screenshot", name);
            return;
        }
        recorder->stopped_ = true;
        engine::Log::Error("chupscreen: " + name + " could not be written; no more screenshots are taken");
    });
}
