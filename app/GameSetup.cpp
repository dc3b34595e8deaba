#include "app/GameSetup.h"

#include "app/DevScenes.h"
#include "core/game/ServiceWiring.h"
#include "core/startup/StartupScenes.h"
#include "core/language/LanguageRuntime.h"
#include "core/progress/ProgressManager.h"
#include "engine/app/PreferredLanguage.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "menus/MenusSetup.h"
#include "vehicles/sim/VehicleSim.h"
#include "vehicles/templates/PlayerCarTemplates.h"
#include "vehicles/templates/RivalCarTemplates.h"

namespace grumbold {

void SetUpGame(engine::World& world, const engine::AppOptions& options) {
    if (!world.GetSubsystem<engine::AudioDevice>())
        world.AddSubsystem<engine::AudioDevice>(engine::AudioDevice::OpenBackend(options.headless));
    auto* ui = world.GetSubsystem<engine::UISystem>();
    if (!ui) ui = world.AddSubsystem<engine::UISystem>();
    // Labels with a localisation key show the loaded language's text.
    ui->SetTextSource([](const std::string& key) { return LanguageRuntime::Current().Text(key); });
    // Headless runs answer the same on every machine: no device language.
    LanguageRuntime::Current().SetDeviceLanguage(options.headless ? "" : engine::PreferredLanguage());
    // The player's progress is read once, before the first scene runs.
    ProgressManager::instance();
    WireServicesToProgress();
    RegisterStartupScenes(world);
    RegisterMenus(world);
    RegisterDevScenes(world);
    RegisterPlayerCarTemplates(world.templates());
    RegisterCarEffectTemplates(world.templates());
    RegisterRivalCarTemplates(world.templates());
    RegisterVehicleTestScene(world, options.autopilot);
}

}  // namespace grumbold
