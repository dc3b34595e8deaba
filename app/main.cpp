#include "app/FlagChecks.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/app/Application.h"
#include "engine/app/ExitCode.h"
#include "engine/app/SdlPlatform.h"
#include "engine/net/Http.h"
#include "engine/resources/Resources.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    engine::AppOptions options;
    if (int code = grumbold::ParseOptions(argc, argv, options); code >= 0) return code;
    if (options.dataDir.empty()) {
        // Without its data the game would only draw placeholders.
        if (auto why = grumbold::FlagChecks::DataFolder(engine::Resources::DataDir().string()); !why.empty()) {
            std::cerr << "grumbold: no game data beside the program or in its share folder: " << why << "\n";
            return engine::kExitRunFailed;
        }
    }
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    engine::Application app(options);
    app.SetWindowedPlatform([] { return std::make_unique<engine::SdlPlatform>(); });
    app.SetGameSetup(grumbold::SetUpGame);
    app.SetContentRegistry(grumbold::RegisterGameContent);
    const int code = app.Run(std::cout);
    // The store is saved and its folder let go by now. A network worker still
    // busy (a server that holds its answer, a picture that does not finish
    // decoding) is not waited for, nor left to run while the exit's
    // clean-ups take down what it may still use.
    if (engine::Http::WorkersRunning() > 0) {
        std::cout.flush();
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
