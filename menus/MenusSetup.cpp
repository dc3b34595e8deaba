#include "menus/MenusSetup.h"

#include "menus/framework/FrameworkTemplates.h"

void RegisterMenus(engine::World& world) { RegisterFrameworkTemplates(world); }
