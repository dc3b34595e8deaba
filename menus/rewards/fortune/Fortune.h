#pragma once
#include <functional>

/// The wheel of fortune's window, opened over any screen.
class Fortune {
public:
    /// Opens the wheel; the callback runs once a spin has ended.
    static void Show(std::function<void()> callbackSpinEnded = nullptr);
    /// Closes the wheel if it is open.
    static void CloseAndDestroy();
};
