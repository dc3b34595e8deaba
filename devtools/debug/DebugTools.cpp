// The debug module's openers in a build with the debug tools (a build
// without them links DebugToolsRelease.cpp in its place).
#include "devtools/debug/DebugTools.h"

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "devtools/debug/DebugFacade.h"
#include "devtools/debug/cheats/GameCheats.h"

namespace Plonkar::DebugModule {

bool OpenDebugWithCheats() {
    if (!DebugFacade::Init()) return false;
    DebugFacade::CustomAction(GameCheats::Create);
    return true;
}

void OpenDebugFromStore() {
    if (engine::Prefs::Current().GetInt(kDebugModuleKey, 0) != 1) return;
    if (OpenDebugWithCheats()) engine::Log::Info("the store's \"DebugModule\" opened the debug module");
}

}  // namespace Plonkar::DebugModule
