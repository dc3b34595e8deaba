#include "engine/app/ExitCode.h"

#include <iostream>

namespace engine {

int BadUsage(std::string_view text) {
    std::cerr << "grumbold: " << text << "\nRun grumbold --help for the flags and what they accept.\n";
    return kExitBadUsage;
}

}  // namespace engine
