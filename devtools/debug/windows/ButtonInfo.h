#pragma once
#include <functional>
#include <string>
#include <utility>

namespace Plonkar::DebugModule::DebugWindows {

/// One button of a debug dialog: its caption, what a press runs (before the
/// dialog closes), and its key in the dialog's button map.
struct ButtonInfo {
    std::string Name;
    std::function<void()> OnClickEvent;
    int ID = -1;

    ButtonInfo(std::string name, std::function<void()> onClickEvent, int id)
        : Name(std::move(name)), OnClickEvent(std::move(onClickEvent)), ID(id) {}
};

}  // namespace Plonkar::DebugModule::DebugWindows
