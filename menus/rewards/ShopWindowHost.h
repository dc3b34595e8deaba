#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "menus/rewards/ShopWindowModel.h"

#include <memory>

/// What every host screen of the shop window does: on first need it loads
/// the scene "ShopCanvasWindow" additively, one frame later builds the model
/// over the view found there, and keeps it for the host's life. A request to
/// show made while that is under way is served once the model is there.
class ShopWindowHost {
public:
    static constexpr const char* kSceneName = "ShopCanvasWindow";

    /// Starts loading the window on the owner (its routine) if not done yet.
    void Load(engine::Component& owner);
    /// Opens the window on a tab with the progress store's Game record.
    void Show(engine::Component& owner, bool isCoins, ShopWindowModel::Callback callback);
    /// The model once the window has loaded.
    ShopWindowModel* model() const { return model_.get(); }

private:
    struct Pending {
        bool isCoins = true;
        ShopWindowModel::Callback callback;
    };
    engine::Routine LoadWindow();

    std::unique_ptr<ShopWindowModel> model_;
    bool loading_ = false;
    std::unique_ptr<Pending> pending_;
};
