/*
 * Returns the paths that the build passes in as GRUMBOLD_PATH_ macros, each expanding to a C
 * string.
 */
#include "tests/support/BuildPaths.h"

namespace testing_support {

const char* GameBinaryPath() { return GRUMBOLD_PATH_BINARY; }
const char* BuildDirPath() { return GRUMBOLD_PATH_BUILD_DIR; }
const char* FixturesPath() { return GRUMBOLD_PATH_FIXTURES; }
const char* DataPath() { return GRUMBOLD_PATH_DATA; }

}  // namespace testing_support
