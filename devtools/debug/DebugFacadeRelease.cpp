// The debug module's facade in a build without the debug tools (the CMake
// option GRUMBOLD_DEBUG_TOOLS off): there is never a panel, so no bar, no
// gesture and no custom action; callers that ask `isDebug` build and run the
// same. Nothing makes a DebugFacade component here, so the bar's buttons
// and handlers below can never run; they exist for the callers to link.
#include "devtools/debug/DebugFacade.h"

#include "engine/log/Log.h"

namespace Plonkar::DebugModule {

DebugFacade* DebugFacade::instance() { return nullptr; }

bool DebugFacade::isDebug() { return false; }

void DebugFacade::isDebug(bool) {}

std::function<void()> DebugFacade::CustomAction() { return [] {}; }

void DebugFacade::CustomAction(std::function<void()>) {}

bool DebugFacade::Init() {
    engine::Log::Info("this build has no debug tools; the debug panel stays closed");
    return false;
}

void DebugFacade::RegisterTemplates(engine::World&) {}

void DebugFacade::OnFPS() {}
void DebugFacade::OnConsole() {}
void DebugFacade::OnCustom() {}
void DebugFacade::OnShow() {}
void DebugFacade::OnHide() {}
// The class is whole, as in a debug build, so that code that looks for a
// panel by its type (and finds none) links too.
void DebugFacade::OnEnable() {}
void DebugFacade::OnGUI() {}
void DebugFacade::OnDestroy() {}

}  // namespace Plonkar::DebugModule
