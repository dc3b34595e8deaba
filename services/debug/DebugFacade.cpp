/*
 * Keeps one debug panel behind a static handle and gives static access to its open flag and custom
 * action. Calls through instance make the panel when a world exists, while both isDebug forms read
 * the handle directly and so never create one.
 */
#include "services/debug/DebugFacade.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace Plonkar::DebugModule {

engine::Handle<DebugFacade> DebugFacade::p_instance;

DebugFacade* DebugFacade::instance() {
    if (auto* live = p_instance.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    auto* object = world->CreateObject(kObjectName);
    world->DontDestroyOnLoad(object);
    p_instance = object->AddComponent<DebugFacade>();
    return p_instance.Get();
}

bool DebugFacade::isDebug() {
    auto* live = p_instance.Get();
    return live && live->pIsDebug;
}

void DebugFacade::isDebug(bool open) {
    auto* live = p_instance.Get();
    if (!live) {
        engine::Log::Warning("the debug panel does not exist; its bar cannot be opened");
        return;
    }
    live->pIsDebug = open;
}

std::function<void()> DebugFacade::CustomAction() {
    auto* panel = instance();
    return panel ? panel->customAction : [] {};
}

void DebugFacade::CustomAction(std::function<void()> action) {
    // An empty function is replaced by one that does nothing, so the stored action can be run
    // without a check.
    if (auto* panel = instance()) panel->customAction = action ? std::move(action) : [] {};
}

bool DebugFacade::Init() {
    instance();
    return true;
}

void DebugFacade::OnDestroy() {
    if (p_instance.Get() == this) p_instance.Reset();
}

}  // namespace Plonkar::DebugModule
