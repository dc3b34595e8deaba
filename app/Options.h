#pragma once
#include "engine/app/AppOptions.h"

#include <string>

namespace grumbold {

/// Parses the command line. Returns -1 to go on, else the exit code
/// (0 after --help, 2 for a bad command line, with the reason on stderr).
int ParseOptions(int argc, char** argv, engine::AppOptions& out);

}  // namespace grumbold
