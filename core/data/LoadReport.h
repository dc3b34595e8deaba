#pragma once
#include <string>
#include <vector>

namespace SerializableClasses {

/// What a loader found wrong in a data file and how it was mended; the
/// loader logs each line under the file's name.
using LoadReport = std::vector<std::string>;

}  // namespace SerializableClasses
