#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

/// One row of the config-cache screen: a file's name, the date of its
/// cached copy, and a load button captioned with the server's newer date
/// (green and pressable only when there is one).
class DebugSceneConfigNode : public engine::Component {
public:
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> cacheDateText;
    engine::Handle<engine::Button> loadButton;
    engine::Handle<engine::Text> loadButtonText;
    std::string _name, _cacheDate, _serverDate;
    std::function<void(const std::string&)> load;

    void Init(std::function<void(const std::string&)> loadCallback, const std::string& name,
              const std::string& cacheDate, const std::string& serverDate);
    /// The button takes presses exactly when `text` is not empty; green
    /// then, grey otherwise; its caption shows `text`.
    void buttonEnable(const std::string& text);
    /// Greys the button and loads the row's file; the result comes back
    /// through Loaded.
    void onLoadPressed();
    /// The row's download ended: a stored file shows the server's date as
    /// its cache date and keeps the button grey; a refused one shows what it
    /// showed before (the copy before stays) and can be pressed again.
    void Loaded(bool stored);
};

/// The row template "DebugSceneConfigNode", 1180 x 44 canvas units, anchored
/// at the top middle of its parent.
void RegisterDebugSceneConfigNodeTemplate(engine::World& world);
