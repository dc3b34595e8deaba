// The lost-level list ("1_1|3_7|..."): whatever the stored text, the list
// read from it holds only well-formed, distinct entries, and writing it
// back gives a text that reads as the same list with nothing dropped.
#include "race/windows/LevelBooster.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using grumbold::LosedLevelsText;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto list = LosedLevelsText::Parse(text);
    std::set<std::string> seen;
    for (const auto& e : list.entries) {
        if (e.empty() || e.find('|') != std::string::npos || !seen.insert(e).second) std::abort();
        const auto at = e.find('_');
        if (at == std::string::npos || at == 0 || at + 1 == e.size()) std::abort();
        if (e[0] == '0' || e[at + 1] == '0') std::abort();
    }
    const auto again = LosedLevelsText::Parse(LosedLevelsText::Join(list.entries));
    if (again.entries != list.entries || again.dropped != 0) std::abort();
    return 0;
}
