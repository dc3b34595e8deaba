/*
 * Builds a demo screen in two steps: a backdrop with a title bar, then one object whose component
 * does the rest when it starts. That start reads the mode from the prefs store, overwrites the
 * shared player profile to suit it, and only then shows the shop window, so the window opens on
 * the prepared values. The window host is a member of the component and lives as long as it does.
 */
#include "app/ShopWindowCheckScene.h"

#include "core/game/GameManager.h"
#include "core/progress/ProgressDates.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DeviceClock.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/gallery/ConfigFormap.h"
#include "menus/gallery/VideoRewards.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/ShopWindowHost.h"

namespace grumbold {
namespace {

class ShopWindowCheck : public engine::Component {
public:
    void Start() override {
        // The manager the start-up makes in the game: its touch guard covers the shop too.
        GameManager::instance();
        const std::string mode = engine::Prefs::Current().GetString("ShopWindowCheck", "coins");
        PrepareProfile(mode);
        // Two modes open the coins tab; any other text, "fuel" or a misspelt word alike, gives
        // false here.
        const bool coins = mode == "coins" || mode == "cooldown";
        host_.Show(*this, coins, [](ProgressManager::Game& game) {
            engine::Trace::Emit("shop", "callback " + std::to_string(game.currency));
        });
    }

private:
    // A player some way into the game; kept in memory, never saved by the scene.
    static void PrepareProfile(const std::string& mode) {
        auto& progress = ProgressManager::instance();
        auto& game = progress.game();
        game.currency = 2450;
        game.isInfinite = mode == "infinite";
        game.energy = 32;
        const double now = DeviceNowUnix();
        // Dated 70 seconds before now, so the refill is already under way when the window opens.
        game.lastAddedDate = ProgressDates::Format(engine::DateTime::FromUnixSeconds(now - 70),
                                                   GameEnergyLogic::dddateFormat);
        progress.levels().Pack(2).isOpen = true;
        if (mode == "cooldown") {
            auto& s = progress.settings();
            // Taken from the config, so this mode follows a change there; the stamp below lies 83
            // seconds back, so the cooldown has already been running.
            s.CollReclamForRuby = ConfigFormap::instance().currency.CollReclamToTimerCoin;
            s.timerForRuby = VideoRewards::StampText(now - 83);
        }
        // Comes last, once the energy and its date are in place.
        GameEnergyLogic::Reset();
    }

    ShopWindowHost host_;
};

void BuildBackdrop(engine::World& w) {
    BuildMenuBackdrop(w);
    // One string serves as both the object's name and its sprite's name.
    auto sprite = [&](const char* name, engine::Vec2 at, engine::Vec2 size) {
        auto* o = w.CreateObject(name);
        o->SetPosition(at);
        o->AddComponent<engine::SpriteRenderer>(name)->SetSize(size);
    };
    sprite("tree", {-4.6f, -1.2f}, {1.6f, 2.4f});
    sprite("rock", {3.8f, -2.4f}, {1.4f, 0.9f});

    // The host screen's own bar, under the shop window.
    auto* canvas = build::Canvas(w, "CanvasHost", 1);
    build::TitleBar(w, canvas, "LEVELS", "Levels");
}

}  // namespace

void BuildShopWindowCheck(engine::World& w) {
    BuildBackdrop(w);
    w.CreateObject("shop host")->AddComponent<ShopWindowCheck>();
}

}  // namespace grumbold
