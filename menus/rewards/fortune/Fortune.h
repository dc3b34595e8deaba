#pragma once
#include <functional>

class Fortune {
public:
    static void Show(std::function<void()> callbackSpinEnded = nullptr);
};
