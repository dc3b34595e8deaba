#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>

/// The pop-up that tells the player no rewarded video can be shown now. At
/// most one is open; it is built from the template "CanvasNoVideo" and keeps
/// the callback of the last Show, run when the player closes it.
class NoVideoAvailable : public engine::Component {
public:
    static constexpr const char* kTemplateName = "CanvasNoVideo";

    /// The visible content, switched on one frame after the window starts.
    engine::Handle<engine::Object> content;

    /// The open window, or none.
    static NoVideoAvailable* window() { return window_.Get(); }
    /// Opens the window (or keeps the open one) and sets the time scale to 1,
    /// so a paused game runs again while it is up. The callback replaces any
    /// earlier one; the form without one forgets it.
    static void Show(std::function<void()> callback);
    static void Show() { Show(nullptr); }
    /// Runs the callback, if any, and destroys the window.
    static void Close();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowContent();

    static inline engine::Handle<NoVideoAvailable> window_;
    static inline std::function<void()> Callback;
};
