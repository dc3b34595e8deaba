#pragma once
// The notice that the player's progress cannot be saved: a full disk, a
// prefs folder that cannot be written, a file-size limit. It comes once per
// run, at the first save that fails, over whatever screen is up, in the
// player's language, and goes after a few seconds.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class World;
class Object;
}  // namespace engine

class SaveFailedNotice : public engine::Component {
public:
    /// Traced as `window SaveFailed open|close`.
    static constexpr const char* kWindowName = "SaveFailed";
    /// The word of the language files.
    static constexpr const char* kTextKey = "ProgressNotSaved";
    static constexpr double kShownSeconds = 6;

    /// The world's one watcher; it outlives every scene load.
    static void Install(engine::World& world);

    void Update() override;

private:
    void Open();
    engine::Routine CloseLater();

    bool told_ = false;
    engine::Handle<engine::Object> canvas_;
};
