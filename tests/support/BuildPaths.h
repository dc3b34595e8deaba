// Where the tests find the game's program, the build tree, their fixtures
// and the game's data. Only tests/support/BuildPaths.cpp is compiled with
// this checkout's paths, so every test source compiles to the same object
// in any checkout and comes from the compiler cache.
#pragma once

namespace testing_support {

const char* GameBinaryPath();
const char* BuildDirPath();
const char* FixturesPath();
const char* DataPath();

}  // namespace testing_support

#define GRUMBOLD_BINARY (::testing_support::GameBinaryPath())
#define GRUMBOLD_BUILD_DIR (::testing_support::BuildDirPath())
#define GRUMBOLD_FIXTURES (::testing_support::FixturesPath())
#define GRUMBOLD_DATA (::testing_support::DataPath())
