// The wheel's entry points while this build has no wheel: opening it says so
// once, and a spin always counts as due.
#include "engine/log/Log.h"
#include "menus/rewards/fortune/Fortune.h"
#include "menus/rewards/fortune/FortuneView.h"

void Fortune::Show(std::function<void()>) {
    static bool told = false;
    if (told) return;
    told = true;
    engine::Log::Info("the wheel of fortune is not available");
}

void Fortune::CloseAndDestroy() {}

int FortuneView::minTimeToFreeOrVideoSpin() { return -1; }
