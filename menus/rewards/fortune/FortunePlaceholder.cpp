// Until the wheel of fortune is in the game, its button opens nothing and
// its countdown counts every spin as due.
#include "engine/log/Log.h"
#include "menus/rewards/fortune/Fortune.h"
#include "menus/rewards/fortune/FortuneView.h"

void Fortune::Show(std::function<void()>) {
    static bool logged = false;
    if (logged) return;
    logged = true;
    engine::Log::Info("the wheel of fortune is not available");
}

int FortuneView::minTimeToFreeOrVideoSpin() { return -1; }
