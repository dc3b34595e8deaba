// The debug module's openers in a build without the debug tools: nothing
// opens, whatever the store says.
#include "devtools/debug/DebugTools.h"

#include "devtools/debug/DebugFacade.h"

namespace Plonkar::DebugModule {

bool OpenDebugWithCheats() { return DebugFacade::Init(); }

void OpenDebugFromStore() {}

}  // namespace Plonkar::DebugModule
