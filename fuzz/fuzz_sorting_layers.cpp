// The sorting layer list, sprites/sorting_layers.txt: any text gives a list
// of distinct names, each found again at its place.
#include "engine/render/SortingLayers.h"
#include "fuzz/FuzzSupport.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Expect;
    const auto names = engine::SortingLayers::Parse(fuzz_support::Text(data, size));
    std::set<std::string> seen;
    for (const auto& n : names) {
        Expect(!n.empty() && n[0] != '#', "a name is not blank and not a comment");
        // back() is undefined on an empty string, so the blank check has to come before this one.
        Expect(n.back() != ' ' && n.back() != '\r', "a name ends with no space");
        Expect(n.find('\n') == std::string::npos, "a name is one line");
        // A repeated name would have two places while IndexOf gives one, so the place check below
        // depends on this.
        Expect(seen.insert(n).second, "each name once");
    }
    // The loop below walks Names(), not the parsed list, because the installed list must hold
    // Default even when the text names no layer.
    engine::SortingLayers::Set(names);
    const auto& listed = engine::SortingLayers::Names();
    for (std::size_t i = 0; i < listed.size(); ++i)
        Expect(engine::SortingLayers::IndexOf(listed[i]) == static_cast<int>(i), "a name sorts at its place");
    Expect(engine::SortingLayers::IndexOf("Default") >= 0, "Default is always there");
    return 0;
}
