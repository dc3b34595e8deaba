// The level record's rival list ("a:1,b:2"): any text gives a list of
// rivals each with a difficulty 1..3, and the list's own canonical text
// reads back as the same list.
#include "core/data/LevelData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using SerializableClasses::FormatEnemies;
    using SerializableClasses::ParseEnemies;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto enemies = ParseEnemies(text);
    for (const auto& e : enemies)
        if (e.difficulty < 1 || e.difficulty > 3 || e.kind == ',' || e.kind == 0) std::abort();
    if (ParseEnemies(FormatEnemies(enemies)) != enemies) std::abort();
    return 0;
}
