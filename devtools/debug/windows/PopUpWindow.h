#pragma once
#include "devtools/debug/windows/DialogLayer.h"

#include <string>

namespace Plonkar::DebugModule::DebugWindows {

/// One message of the pop-up layer.
struct PopUpDialogObject {
    DialogType Type = DialogType::DialogBox;
    float DuringTime = 0;  ///< seconds of game time on screen
    engine::Handle<engine::Object> Object;
};

/// The modal layer's twin for timed messages: a text that closes by itself
/// after its time, one at a time, later ones queued; taps go through it.
class PopUpWindow : public DialogLayer<PopUpDialogObject> {
public:
    using DialogObject = PopUpDialogObject;
    using DialogType = DebugWindows::DialogType;
    static constexpr const char* kLayerName = "Canvas Debug 2";
    static constexpr const char* kTemplate = "PopUpTemplate";
    static constexpr int kSortingOrder = 1100;

    std::string QuestionDialogTemplate = kTemplate;

    /// The layer of the current scene, built when it has none.
    static PopUpWindow* instance();

    /// Builds a hidden message shown for `during` seconds: its id, or -1
    /// (logged) without the template.
    int CreateDialogBox(const std::string& question, float during);
    /// Builds a message and shows (or queues) it.
    int Show(const std::string& question, float delay);
    using DialogLayer::Show;

    void UpdateInputHandler(int resID) override;

protected:
    std::string TraceName(int id) const override;
    void OnShown(int id) override;

private:
    engine::Routine hideGOAfter(int _dialogID);
    static engine::Handle<PopUpWindow> _instance;
};

}  // namespace Plonkar::DebugModule::DebugWindows
