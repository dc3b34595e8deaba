/*
 * Asks the prefs store each frame whether a save has failed and, at the first failure, puts up a
 * banner that a routine takes down again. The watcher and the banner's canvas both sit on objects
 * kept through scene loads, so a scene change neither ends the watch nor cuts the notice short.
 */
#include "core/game/SaveFailedNotice.h"

#include "core/language/LanguageRuntime.h"
#include "core/startup/StartupUi.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"

namespace {
constexpr const char* kEnglish = "YOUR PROGRESS CANNOT BE SAVED";
}

void SaveFailedNotice::Install(engine::World& world) {
    auto* o = world.CreateObject("_save failed notice");
    world.DontDestroyOnLoad(o);
    o->AddComponent<SaveFailedNotice>();
}

void SaveFailedNotice::Update() {
    // The flag is tested first and set before the window opens, so later failures stay silent.
    if (told_ || engine::Prefs::Current().FailedSaves() == 0) return;
    told_ = true;
    Open();
}

void SaveFailedNotice::Open() {
    auto& w = world();
    auto* canvas = startup_ui::Canvas(w, "SaveFailed canvas", 1000);
    w.DontDestroyOnLoad(canvas);
    canvas_ = canvas;
    auto* panel = startup_ui::Rect(w, canvas, kWindowName, {0.5f, 1.0f}, {760, 64}, {0, -44});
    startup_ui::Image(panel, "white", engine::Color{0.55f, 0.06f, 0.04f, 0.9f})->raycastTarget = false;
    // The constant serves while no language is loaded or when its table lacks the key.
    const std::string text = LanguageRuntime::Current().Text(kTextKey).value_or(kEnglish);
    startup_ui::Text(startup_ui::Stretch(w, panel, "text"), text, 30, engine::Color::White(), kTextKey);
    engine::Trace::Emit("window", std::string(kWindowName) + " open");
    StartRoutine(CloseLater());
}

engine::Routine SaveFailedNotice::CloseLater() {
    // Real seconds, so that the banner also goes while the game is paused at time scale 0.
    co_await engine::WaitRealSeconds(kShownSeconds);
    if (auto* c = canvas_.Get()) {
        engine::Trace::Emit("window", std::string(kWindowName) + " close");
        world().Destroy(c);
    }
    canvas_.Reset();
}

