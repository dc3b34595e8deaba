/*
 * Turns an engine world into the running game: subsystems, language, stored progress, services,
 * then every scene and template. SetUpGame does this for a world that may already have some
 * subsystems, and RegisterGameContent is its final step, usable alone because it touches no
 * progress. SetUpHeadlessWorld adds the engine's subsystems itself and then goes through the same
 * SetUpGame, so both kinds of run share one setup path.
 */
#include "app/GameSetup.h"

#include "app/DevScenes.h"
#include "app/FlagChecks.h"
#include "app/RaceCheckScene.h"
#include "core/game/SaveFailedNotice.h"
#include "core/game/ServiceWiring.h"
#include "core/startup/StartupScenes.h"
#include "core/language/LanguageRuntime.h"
#include "core/progress/ProgressManager.h"
#include "engine/app/PreferredLanguage.h"
#include "engine/audio/AudioDevice.h"
#include "engine/imgui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/scene/World.h"
#include "engine/ui/UIRenderBridge.h"
#include "engine/ui/UISystem.h"
#include "menus/MenusSetup.h"
#include "menus/rewards/fortune/FortuneUnpaidPrize.h"
#include "race/pickups/PickupTemplates.h"
#include "race/rockets/RocketTemplates.h"
#include "race/RaceSettings.h"
#include "race/comix/ComixScene.h"
#include "race/hud/HudTemplates.h"
#include "race/pools/EffectTemplates.h"
#include "race/scenes/RaceScenes.h"
#include "race/world/LevelWorldTemplates.h"
#include "devtools/debug/DebugModuleSetup.h"
#include "devtools/samples/SampleScenes.h"
#include "menus/framework/dialogs/CloudProgressTemplate.h"
#include "menus/framework/dialogs/GoldPanel.h"
#include "vehicles/sim/VehicleSim.h"
#include "vehicles/templates/PlayerCarTemplates.h"
#include "vehicles/templates/RivalCarTemplates.h"

namespace grumbold {

void SetUpGame(engine::World& world, const engine::AppOptions& options) {
    // The sprites are read while the rest is set up and the first scenes run.
    engine::SpriteCatalogue::Preload();
    // Adds the audio device only when there is none. SetUpHeadlessWorld has added its own by now,
    // and that one is kept; the UI system below is treated the same way.
    if (!world.GetSubsystem<engine::AudioDevice>())
        world.AddSubsystem<engine::AudioDevice>(engine::AudioDevice::OpenBackend(options.headless));
    auto* ui = world.GetSubsystem<engine::UISystem>();
    if (!ui) ui = world.AddSubsystem<engine::UISystem>();
    // Labels with a localisation key show the loaded language's text.
    ui->SetTextSource([](const std::string& key) { return LanguageRuntime::Current().Text(key); });
    // Headless runs answer the same on every machine: no device language.
    LanguageRuntime::Current().SetDeviceLanguage(options.headless ? "" : engine::PreferredLanguage());
    // The player's progress is read once, before the first scene runs.
    auto& progress = ProgressManager::instance();
    // A level given in the options replaces the stored choice: "2:7" makes pack 2, level 7 active.
    // Text that ReadLevel rejects falls back to pack 1, level 1. ReadLevel allows at most 5 and
    // 12, so the casts to a byte lose nothing.
    if (!options.level.empty()) {
        const auto [pack, level] = FlagChecks::ReadLevel(options.level).value_or(std::pair{1, 1});
        progress.levels().activePack = static_cast<std::uint8_t>(pack);
        progress.levels().activeLevel = static_cast<std::uint8_t>(level);
        // Saves the choice with the rest of the progress, so it outlasts this run.
        ProgressManager::SaveAll();
    }
    // A wheel's prize the last run stored and did not live to pay.
    FortuneUnpaidPrize::PayAtStart();
    RaceSettings::Of(world).autopilot = options.autopilot;
    // The services get a callback to report paid coins, so the wiring needs no knowledge of the
    // panel that shows them.
    WireServicesToProgress([](int coins) { GoldPanel::ShowPaid(static_cast<float>(coins), 0); });
    SaveFailedNotice::Install(world);
    RegisterGameContent(world, options);
}

void RegisterGameContent(engine::World& world, const engine::AppOptions& options) {
    RegisterStartupScenes(world);
    RegisterMenus(world);
    RegisterDevScenes(world);
    RegisterRaceScenes(world);
    RegisterComixScene(world);
    RegisterPlayerCarTemplates(world.templates());
    RegisterCarEffectTemplates(world.templates());
    RegisterLevelWorldTemplates(world.templates());
    RegisterRivalCarTemplates(world.templates());
    // Autopilot comes from the options here, because RaceSettings is filled only by SetUpGame and
    // this function can also run without it.
    RegisterVehicleTestScene(world, options.autopilot);
    RegisterRaceHudTemplates(world);
    RegisterRaceEffectTemplates(world);
    RegisterPickupTemplates(world);
    RegisterRocketTemplates(world);
    RegisterRaceCheckScene(world);
    RegisterLevelStartScene(world);
    RegisterSampleScenes(world);
    RegisterCloudProgressTemplate(world);
    Plonkar::DebugModule::RegisterDebugModule(world);
}

void SetUpHeadlessWorld(engine::World& world, engine::AppOptions options, engine::Graphics* window) {
    // `options` is a copy, so forcing the flag leaves the caller's options alone. It must be set
    // before SetUpGame, which then leaves the device language empty.
    options.headless = true;
    world.AddSubsystem<engine::Input>();
    world.AddSubsystem<engine::AudioDevice>(engine::AudioDevice::OpenBackend(true));
    // In the order of a headless run of the game.
    world.AddSubsystem<engine::UISystem>();
    world.AddSubsystem<engine::GuiSystem>();
    world.AddSubsystem<engine::UIRenderBridge>();
    // A null `window`, the default, is passed on as it is; the other subsystems are the same with
    // or without one.
    world.AddSubsystem<engine::RenderSystem>(window);
    world.AddSubsystem<engine::Physics>();
    // Comes last so that SetUpGame finds the audio device and UI system added above instead of
    // making its own.
    SetUpGame(world, options);
}

}  // namespace grumbold
