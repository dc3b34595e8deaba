/*
 * Loads the shop window once and opens it as soon as it can. Load starts the LoadWindow routine on
 * the owner; Show either opens the finished model at once or parks the request in pending_, and
 * LoadWindow serves that request as its last step.
 */
#include "menus/rewards/ShopWindowHost.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "menus/rewards/ShopWindowView.h"

void ShopWindowHost::Load(engine::Component& owner) {
    if (model_ || loading_) return;
    loading_ = true;
    owner.StartRoutine(LoadWindow());
}

void ShopWindowHost::Show(engine::Component& owner, bool isCoins, ShopWindowModel::Callback callback) {
    if (model_) {
        model_->ShowMainPanel(isCoins, ProgressManager::instance().game(), std::move(callback));
        return;
    }
    // A newer request replaces the parked one, so only the last caller's tab and callback are
    // used.
    pending_ = std::make_unique<Pending>(Pending{isCoins, std::move(callback)});
    Load(owner);
}

engine::Routine ShopWindowHost::LoadWindow() {
    auto* world = engine::World::Current();
    if (!world) co_return;
    auto* view = world->FindObjectOfType<ShopWindowView>(true);
    if (!view) {
        world->scenes().LoadScene(kSceneName, engine::LoadSceneMode::Additive);
        // Loads are done at the end of a frame: one frame when asked from a
        // frame's update, two when asked between frames.
        for (int frames = 0; frames < 2 && !view; ++frames) {
            co_await engine::NextFrame();
            view = world->FindObjectOfType<ShopWindowView>(true);
        }
    }
    // Cleared before the check below, so that after a load without a view the next Load or Show
    // tries again.
    loading_ = false;
    if (!view) {
        engine::Log::Error(std::string("no shop window view after loading \"") + kSceneName + "\"");
        co_return;
    }
    model_ = std::make_unique<ShopWindowModel>(view);
    if (auto pending = std::move(pending_))
        model_->ShowMainPanel(pending->isCoins, ProgressManager::instance().game(), std::move(pending->callback));
}
