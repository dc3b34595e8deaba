#include "menus/MenusSetup.h"

#include "engine/scene/World.h"
#include "menus/framework/FrameworkTemplates.h"
#include "menus/rewards/ShopCanvasWindowScene.h"
#include "menus/rewards/ShopWindowHost.h"

void RegisterMenus(engine::World& world) {
    RegisterFrameworkTemplates(world);
    world.scenes().Register(ShopWindowHost::kSceneName, BuildShopCanvasWindow);
}
