/*
 * Keeps one application manager alive across scene loads, creating it on demand behind a shared
 * handle, and draws buttons that load scenes through it.
 */
#include "devtools/samples/examples/GAMEexample.h"

#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

engine::Handle<GAMEexample> GAMEexample::_instance;

GAMEexample* GAMEexample::instance() {
    if (auto* live = _instance.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    auto* object = world->CreateObject("_gameManager");
    world->DontDestroyOnLoad(object);
    _instance = object->AddComponent<GAMEexample>();
    engine::Log::Info("create _gameManager");
    return _instance.Get();
}

void GAMEexample::OnSceneLoaded(int buildIndex) {
    GameManagerBase::OnSceneLoaded(buildIndex);
    const engine::Scene* active = world().scenes().GetActiveScene();
    engine::Log::Info("scene loaded: " + (active ? active->name : std::string()));
}

void GAMEexample::OnGUI() {
    // Each caption is also the scene name passed to LoadLevel; the number is the button's left
    // edge.
    for (auto [caption, x] : {std::pair{"Shop", 10.0f}, {"Menu", 150.0f}, {"Level", 310.0f}})
        if (engine::GUI::Button({x, 10, 100, 75}, caption))
            if (auto* manager = instance()) manager->LoadLevel(caption, true);
}

void GAMEexample::OnDestroy() {
    GameManagerBase::OnDestroy();
    // Only the registered manager clears the handle; destroying another copy leaves it alone.
    if (_instance.Get() == this) _instance.Reset();
}
