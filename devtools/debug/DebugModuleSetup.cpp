/*
 * Gathers the debug module's template registration into one call: the dialogs' first, then the
 * facade's.
 */
#include "devtools/debug/DebugModuleSetup.h"

#include "devtools/debug/DebugFacade.h"
#include "devtools/debug/windows/DialogTemplates.h"

namespace Plonkar::DebugModule {

void RegisterDebugModule(engine::World& world) {
    DebugWindows::RegisterDialogTemplates(world);
    DebugFacade::RegisterTemplates(world);
}

}  // namespace Plonkar::DebugModule
