/*
 * Fills the world's scene registry with the menu screens, after handing the world to the template
 * registrations. Each scene is a name paired with a builder function; the builders are passed
 * here, not called, so no screen is built by this code itself. A scene's name is the key it is
 * later asked for by.
 */
#include "menus/MenusSetup.h"

#include "engine/scene/World.h"
#include "menus/framework/FrameworkTemplates.h"
#include "menus/gallery/LevelGalleryModel.h"
#include "menus/gallery/map/LevelsViewCanvasScene.h"
#include "menus/gallery/LevelsScene.h"
#include "menus/gallery/windows/LevelsViewCanvasWindowsScene.h"
#include "menus/gallery/locations/LocationsScene.h"
#include "menus/gallery/MenuModel.h"
#include "menus/garage/CarSelectModel.h"
#include "menus/garage/CarSelectScene.h"
#include "menus/garage/ShopNewScene.h"
#include "menus/garage/UIShopModel.h"
#include "menus/rewards/ShopCanvasWindowScene.h"
#include "menus/rewards/ShopWindowHost.h"
#include "menus/rewards/dailybonus/DailyBonusViewTemplate.h"
#include "menus/rewards/fortune/FortuneTemplate.h"

void RegisterMenus(engine::World& world) {
    RegisterFrameworkTemplates(world);
    RegisterFortuneTemplate(world);
    RegisterDailyBonusViewTemplate(world);
    world.scenes().Register(ShopWindowHost::kSceneName, BuildShopCanvasWindow);
    // EscQuitGame leaves for "Locations" and "Levels" by the same literals, so renaming either
    // scene here means changing the back key's code too.
    world.scenes().Register("Locations", BuildLocations);
    world.scenes().Register("Levels", BuildLevels);
    world.scenes().Register("Menu", BuildMenu);
    world.scenes().Register(LevelGalleryModel::kMapScene, BuildLevelsViewCanvas);
    world.scenes().Register(LevelGalleryModel::kWindowsScene, BuildLevelsViewCanvasWindows);
    world.scenes().Register(UIShopModel::kSceneName, BuildShopNew);
    world.scenes().Register(CarSelectModel::kSceneName, BuildCarSelect);
}
