/*
 * Reports a refused command line and hands back its exit code.
 */
#include "engine/app/ExitCode.h"

#include <iostream>

namespace engine {

int BadUsage(std::string_view text) {
    std::cerr << "grumbold: " << text << "\n";
    return kExitBadUsage;
}

}  // namespace engine
