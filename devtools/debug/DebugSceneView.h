#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "devtools/debug/DebugConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Object;
class RectTransform;
class Toggle;
}  // namespace engine

class DebugSceneConfigNode;
class DebugSceneModel;

/// The config-cache screen: one row per data file the config server holds
/// in a newer version (or that is cached already), a button per row and one
/// for all of them to download, a toggle for `ConfigSettings::useCache` (for
/// the running process) and a button that clears the cache and builds the
/// screen again. The back button destroys the model's object: the screen.
class DebugSceneView : public engine::Component {
public:
    static constexpr float kRowPitch = 47;

    engine::Handle<DebugSceneModel> model;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::Button> loadAllButton;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Button> clearButton;
    engine::Handle<engine::Object> loader;
    engine::Handle<DebugSceneConfigNode> configNodeView;
    engine::Handle<engine::RectTransform> rectScroll;
    std::unique_ptr<DebugConfig> config;
    std::vector<engine::Handle<DebugSceneConfigNode>> allNodes;
    /// Shown when there is no row, with a text that says why: nothing
    /// newer, or the server's list could not be had (no network included).
    engine::Handle<engine::Object> emptyNote;
    static constexpr const char* kNothingNewer = "NO NEWER FILES ON THE CONFIG SERVER";
    static constexpr const char* kNotReached = "THE CONFIG SERVER COULD NOT BE REACHED";

    /// Builds the rows.
    void Init(const DebugConfig::AvailableConfigs& configs);
    engine::Routine Initialize();
    void LoadFromServer(const std::string& fileName);
    engine::Routine LoadAllFromServer();
    void updateCallback(bool result);
    void updated();

    void Start() override;

private:
    engine::Routine ScreenStart();
    void ShowLoader(bool on);
    bool serverReached_ = false;  ///< the last reading of the server's list was had
};

/// The scene "DebugSceneView": the screen over the menus' backdrop, and, once
/// its back button has closed it, a button that opens it again.
void BuildDebugSceneView(engine::World& w);
