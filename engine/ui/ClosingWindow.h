#pragma once
#include "engine/scene/Component.h"

namespace engine {

class Object;

/// A window on its way out. A window whose close takes a while (an exit
/// animation) is marked on its root from the moment the close begins; until
/// it is switched off at the close's end, or opened again, nothing in it
/// takes a tap: a press on it goes to nothing (the window still covers what
/// lies behind it), and a press made on it before the close began gets no
/// click when it lifts. The widget system (UISystem) keeps to it, so every
/// window that marks its close has it.
class ClosingWindow : public Component {
public:
    /// Marks a window's root as closing, or as open again.
    static void Set(Object& window, bool closing);
    /// The object lies in a window that is closing.
    static bool At(const Object& o);

    /// Switched off, the window has closed: it opens again unmarked.
    void OnDisable() override { closing_ = false; }

private:
    bool closing_ = false;
};

}  // namespace engine
