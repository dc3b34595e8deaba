/*
 * Registers the debug module's templates in the given world, the dialog templates first and then
 * the panel's.
 */
#include "services/debug/DebugModuleSetup.h"

#include "services/debug/DebugFacade.h"
#include "services/debug/windows/DialogTemplates.h"

namespace Plonkar::DebugModule {

void RegisterDebugModule(engine::World& world) {
    DebugWindows::RegisterDialogTemplates(world);
    DebugFacade::RegisterTemplates(world);
}

}  // namespace Plonkar::DebugModule
